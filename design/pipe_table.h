// What the pipe design window asks of the pipe table window, which answers it: the design
// window sees the table only through this face, so that the table, which opens the design
// window, is the one that includes the other.
#pragma once

namespace gw::design {

class PipeTable {
 public:
  // The pipes read afresh (after a save): the grid's query is run again and the pipe list,
  // when it is open, requeried. Loads the table window when it is not loaded.
  virtual void reread_pipes() = 0;

 protected:
  ~PipeTable() = default;
};

}  // namespace gw::design

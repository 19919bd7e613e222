// The transitions of the pipe design window's state that take more than one step.
#include "design/pipe_window_state.h"

#include <utility>

namespace gw::design {

bool PipeWindowState::write_if_pending(Group g) {
  GroupState& s = at(g);
  if (s != GroupState::pending) return false;
  s = GroupState::written;
  return true;
}

bool PipeWindowState::touched_pending_again() {
  for (Group g : {Group::slope, Group::flow})
    if (touched(g)) at(g) = GroupState::pending;
  return touched(Group::slope) || touched(Group::flow);
}

void PipeWindowState::record_read() {
  slope_ = GroupState::untouched;
  flow_ = GroupState::untouched;
  deferred_ = false;
  slope_refused_ = false;
}

bool PipeWindowState::take_focus_pass() { return std::exchange(pass_focus_, false); }

}  // namespace gw::design

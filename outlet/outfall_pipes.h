// Which pipe is the outlet pipe of each outfall node, read once from table PIPE when the outfall
// window loads, so that picking or typing a node finds its pipe without a pass over the table.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace gw::outlet {

// A stored design discharge as a number: a real or integer value as it is, a text when it reads
// as a number; none otherwise (such a pipe is no outlet pipe).
std::optional<double> discharge_of(const db::Value& stored);

// The outlet pipe among the pipes ending at one node: the one with the largest design discharge,
// compared as a number; of equal ones the one stored first. Pipes without a discharge do not
// count.
class OutletChoice {
 public:
  // Offers one pipe (its row id); call in the order the pipes were stored.
  void offer(long long row, std::optional<double> discharge);
  // The row of the outlet pipe; none when no pipe offered had a discharge.
  const std::optional<long long>& row() const { return row_; }

 private:
  std::optional<long long> row_;
  double largest_ = 0;
};

// The outlet pipe of every node that pipes end at. Node numbers compare as the table's
// NODEOUT_NO column compares them (its own collation: "L1" and "l1" are one node in a project
// made from the template): the database groups them when the table is read. The project file is
// only read, never given an index.
class OutfallPipes {
 public:
  // Reads every pipe's node out, row id and design discharge in one pass; what was read before
  // is forgotten first. Raises gw::Error with the database's description when the table cannot
  // be read (the look-ups then ask the table).
  void read(db::Connection& connection);
  void clear();
  bool is_read() const { return read_; }

  // The row id of the outlet pipe of `node`, none when no pipe with a design discharge ends
  // there. From what was read: a node typed in another letter case is found where the column
  // ignores ASCII letter case, and a text found nowhere is a node no pipe ends at, since the read
  // covered every pipe. The table itself answers only what the read cannot decide: nothing read,
  // a text standing for two groups, a column holding other values than texts (a typed text may
  // then equal a stored number) or comparing by another collation than BINARY or NOCASE.
  std::optional<long long> outlet_row(db::Connection& connection, const std::string& node) const;

  // The same answer from the table alone: one pass over the pipes ending at `node`.
  static std::optional<long long> outlet_row_in_table(db::Connection& connection, const std::string& node);

 private:
  // The key a node text is kept and looked up by: the text with its ASCII letters in lower case
  // where the column compares as NOCASE does, the text itself otherwise.
  std::string key_of(const std::string& node) const;

  bool read_ = false;
  bool folds_case_ = false;       // the column compares as NOCASE
  bool misses_are_none_ = false;  // a text not read is one no pipe ends at
  // Each stored node's key with the group of texts the column counts as one node (-1: the key
  // stands for more than one group, and the table is asked).
  std::unordered_map<std::string, long long> group_of_;
  std::vector<OutletChoice> outlets_;  // by group
};

}  // namespace gw::outlet

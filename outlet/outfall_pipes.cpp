// The outlet pipe of each outfall node, read once from table PIPE.
#include "outlet/outfall_pipes.h"

#include "platform/db/recordset.h"
#include "platform/text/ascii_case.h"
#include "platform/text/parse.h"

namespace gw::outlet {

namespace {

// Every pipe that ends at a node, in the order the pipes were stored, with the group of node
// texts that the column's own comparison counts as one node (numbered from 1).
constexpr const char* kOutfallPipesQuery =
    "SELECT NODEOUT_NO, DENSE_RANK() OVER (ORDER BY NODEOUT_NO), rowid, PIPE_DISCHARGE FROM PIPE "
    "WHERE NODEOUT_NO IS NOT NULL ORDER BY rowid";

// The pipes into one outfall in the order they were stored, with their design discharges. The
// node goes in as a bound value: any text, apostrophes included, is a node number.
constexpr const char* kDischargesQuery =
    "SELECT rowid, PIPE_DISCHARGE FROM PIPE WHERE NODEOUT_NO = ? ORDER BY rowid";

}  // namespace

std::optional<double> discharge_of(const db::Value& stored) {
  switch (stored.kind()) {
    case db::Value::Kind::integer:
    case db::Value::Kind::real:
      return stored.real();
    case db::Value::Kind::text:
      return text::try_number(stored.text());
    default:
      return std::nullopt;
  }
}

void OutletChoice::offer(long long row, std::optional<double> discharge) {
  if (!discharge || (row_ && !(*discharge > largest_))) return;
  largest_ = *discharge;
  row_ = row;
}

void OutfallPipes::clear() {
  read_ = false;
  folds_case_ = false;
  misses_are_none_ = false;
  group_of_.clear();
  outlets_.clear();
}

std::string OutfallPipes::key_of(const std::string& node) const {
  if (!folds_case_) return node;
  std::string key = node;
  for (char& c : key) c = text::ascii_lower(c);
  return key;
}

void OutfallPipes::read(db::Connection& connection) {
  clear();
  // NOCASE folds the ASCII letters alone and BINARY folds nothing, so a look-up by key answers
  // as the column does; what another collation counts as equal is left to the table.
  const std::string collation = connection.column_collation("PIPE", "NODEOUT_NO");
  folds_case_ = text::iequals(collation, "NOCASE");
  bool all_texts = true;
  db::Recordset pipes;
  pipes.open(connection, kOutfallPipesQuery);
  if (pipes.record_count() > 0)
    for (pipes.move_first(); !pipes.eof(); pipes.move_next()) {
      const long long group = pipes.value(1).integer();
      if (group < 1) continue;
      if (pipes.value(0).kind() != db::Value::Kind::text) all_texts = false;
      const auto [it, added] = group_of_.emplace(key_of(pipes.field(0)), group);
      // One key in two groups (a number and a text that read alike in a column without a
      // type): the index cannot tell which the user means.
      if (!added && it->second != group) it->second = -1;
      if (outlets_.size() < static_cast<std::size_t>(group)) outlets_.resize(static_cast<std::size_t>(group));
      outlets_[static_cast<std::size_t>(group - 1)].offer(pipes.value(2).integer(),
                                                          discharge_of(pipes.value(3)));
    }
  misses_are_none_ = all_texts && (folds_case_ || text::iequals(collation, "BINARY"));
  read_ = true;
}

std::optional<long long> OutfallPipes::outlet_row(db::Connection& connection, const std::string& node) const {
  if (read_) {
    const auto it = group_of_.find(key_of(node));
    if (it == group_of_.end()) {
      if (misses_are_none_) return std::nullopt;
    } else if (it->second >= 1) {
      return outlets_[static_cast<std::size_t>(it->second - 1)].row();
    }
  }
  return outlet_row_in_table(connection, node);
}

std::optional<long long> OutfallPipes::outlet_row_in_table(db::Connection& connection,
                                                           const std::string& node) {
  db::Recordset pipes;
  pipes.open(connection, kDischargesQuery, {node});
  OutletChoice choice;
  if (pipes.record_count() > 0)
    for (pipes.move_first(); !pipes.eof(); pipes.move_next())
      choice.offer(pipes.value(0).integer(), discharge_of(pipes.value(1)));
  return choice.row();
}

}  // namespace gw::outlet

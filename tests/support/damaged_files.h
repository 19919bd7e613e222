// Damage a project file may take outside the program (a copy gone wrong): every page stays
// well formed, so the engine's quick check passes, while the pipe number's index no longer
// matches table PIPE. Made byte by byte on a copy of the fixture project release2_1.gwp, whose
// PIPE table and index each fit one page, with the pipe numbers "1", "10" and "2".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/db/connection.h"
#include "tests/support/interrupted_save.h"

namespace gw::testing {

enum class Damage {
  index_key_changed,   // the index's "10" reads "11": a row missing from the index
  index_out_of_order,  // the index's "2" reads "0": its keys out of order
  table_key_changed,   // PIPE's "10" reads "11", its index entry unchanged
};

namespace detail {

// A big-endian variable-length integer of the engine's record format at `at`; moves `at` on.
inline std::uint64_t varint(const std::string& b, std::size_t& at) {
  std::uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    const auto c = static_cast<unsigned char>(b[at++]);
    if (i == 8) return (v << 8) | c;
    v = (v << 7) | (c & 0x7f);
    if ((c & 0x80) == 0) break;
  }
  return v;
}

inline long root_page(const std::string& path, const char* name) {
  db::Connection c;
  c.open(path, db::Connection::Access::read_only);
  return static_cast<long>(c.query_value("SELECT rootpage FROM sqlite_master WHERE name = ?", {name}).integer());
}

// In the one-page tree at `page`, the first column of the record whose first column is `key`
// (a text) rewritten as `to`, of the same length.
inline void rewrite_key(std::string& bytes, long page, bool table, const std::string& key, const std::string& to) {
  constexpr std::size_t kPage = 4096;
  const std::size_t base = static_cast<std::size_t>(page - 1) * kPage;
  ASSERT_EQ(static_cast<unsigned char>(bytes[base]), table ? 0x0d : 0x0a) << "page " << page << " is no leaf";
  const int cells = (static_cast<unsigned char>(bytes[base + 3]) << 8) | static_cast<unsigned char>(bytes[base + 4]);
  for (int i = 0; i < cells; ++i) {
    std::size_t at = base + ((static_cast<unsigned char>(bytes[base + 8 + 2 * i]) << 8) |
                             static_cast<unsigned char>(bytes[base + 9 + 2 * i]));
    varint(bytes, at);  // the payload's size
    if (table) varint(bytes, at);  // the row id
    const std::size_t header = at;
    const std::uint64_t header_size = varint(bytes, at);
    const std::uint64_t type = varint(bytes, at);
    const std::size_t body = header + header_size;
    if (type < 13 || type % 2 == 0 || (type - 13) / 2 != key.size()) continue;
    if (bytes.compare(body, key.size(), key) != 0) continue;
    bytes.replace(body, to.size(), to);
    return;
  }
  ADD_FAILURE() << "no record " << key << " on page " << page;
}

}  // namespace detail

inline void damage(const std::string& path, Damage d) {
  const long index = detail::root_page(path, "PIPE_NUMBER_KEY"), table = detail::root_page(path, "PIPE");
  std::string bytes = file_bytes(path);
  switch (d) {
    case Damage::index_key_changed:
      detail::rewrite_key(bytes, index, false, "10", "11");
      break;
    case Damage::index_out_of_order:
      detail::rewrite_key(bytes, index, false, "2", "0");
      break;
    case Damage::table_key_changed:
      detail::rewrite_key(bytes, table, true, "10", "11");
      break;
  }
  write_bytes(path, bytes);
}

}  // namespace gw::testing

// One worksheet part: cells by (row, column), written and read in place; rows the part did not
// have kept compact and streamed out as text on saving.
#include "platform/workbook/worksheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

#include "platform/error/error.h"
#include "platform/workbook/cell_ref.h"
#include "platform/workbook/cell_text.h"
#include "platform/workbook/xml_node.h"

namespace gw::wb {

namespace {

// Strips leading spaces and plus signs and trailing spaces, then accepts the text only if
// std::from_chars reads all of what is left. For example, " +12.5 " gives 12.5, while "12abc" and
// the empty text give nullopt. The plus signs are removed because from_chars does not accept a
// leading '+'.
std::optional<double> read_double(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '+')) s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string number_text(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return std::string(buf, p);
}

// The text of an <is> or <si> element: its <t>, or its runs' <t> joined.
std::string rich_text(pugi::xml_node n) {
  // A direct <t> child wins. Otherwise every <r> run's <t> is appended in order, and a run without
  // a <t> adds nothing.
  if (pugi::xml_node t = xml::child(n, "t")) return decode_cell_text(t.child_value());
  std::string s;
  for (pugi::xml_node r = n.first_child(); r; r = r.next_sibling())
    if (xml::local_name(r.name()) == "r") s += decode_cell_text(xml::child(r, "t").child_value());
  return s;
}

// Elements of a worksheet that come after <sheetViews>, in schema order.
constexpr const char* kAfterSheetViews[] = {"sheetFormatPr", "cols", "sheetData"};

// Stands in the serialized part where added rows go; no part of a workbook uses it.
constexpr const char* kAddedRowsMark = "gw-added-rows";

// Drops every processing instruction named as the added-rows mark from a loaded part: the
// mark is this layer's own, and one already in a file would take the added rows elsewhere.
// The walk goes down and back up through the tree without recursion, so that a part nested
// however deep cannot exhaust the stack.
void drop_marks(pugi::xml_node root) {
  // Pre-order walk: an element with children is entered first; otherwise the walk climbs to the
  // nearest ancestor, below root, that has a next sibling.
  pugi::xml_node n = root.first_child();
  while (n) {
    pugi::xml_node next;
    // Only elements are entered. A processing instruction has no children, so it always reaches
    // the branch below, where it can be removed.
    if (n.type() == pugi::node_element && n.first_child()) {
      next = n.first_child();
    } else {
      // The next node in document order after n and its children: its next sibling, else the
      // next sibling of the nearest parent that has one.
      for (pugi::xml_node up = n; up && up != root; up = up.parent())
        if (up.next_sibling()) {
          next = up.next_sibling();
          break;
        }
      // Removal happens only after `next` is found, so taking n out of the tree never loses the
      // walk's place.
      if (n.type() == pugi::node_pi && std::strcmp(n.name(), kAddedRowsMark) == 0) n.parent().remove_child(n);
    }
    n = next;
  }
}

// True when the stored text starts or ends with whitespace, which is when <t> needs
// xml:space="preserve" so readers keep those spaces. The empty text gives false.
bool edge_space(std::string_view stored) {
  return !stored.empty() && (std::isspace(static_cast<unsigned char>(stored.front())) ||
                             std::isspace(static_cast<unsigned char>(stored.back())));
}

// Character data escaped as the XML writer of the other parts escapes it.
void append_escaped(std::string& out, std::string_view text) {
  // Escapes only &, < and >. A control byte below 32, other than tab, newline and carriage return,
  // becomes a two-digit decimal reference, so byte 1 becomes "&#01;" and byte 31 becomes "&#31;".
  // Quotes are left as they are, since the text is character data, not an attribute value.
  for (char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        if (u < 32 && ch != '\t' && ch != '\n' && ch != '\r') {
          out += "&#";
          out += static_cast<char>('0' + u / 10);
          out += static_cast<char>('0' + u % 10);
          out += ';';
        } else {
          out += ch;
        }
    }
  }
}

// Any int takes at most 11 characters, so the 16-byte buffer always holds it.
void append_int(std::string& out, int v) {
  char buf[16];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  out.append(buf, p);
}

// Collects a serialized part into one text.
struct StringWriter : pugi::xml_writer {
  // The string is owned by the caller; each chunk pugixml writes is appended to it.
  std::string& out;
  explicit StringWriter(std::string& o) : out(o) {}
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Hands a serialized part to a sink.
struct SinkWriter : pugi::xml_writer {
  // Each chunk goes straight to the sink without being collected first.
  ByteSink& sink;
  explicit SinkWriter(ByteSink& s) : sink(s) {}
  void write(const void* data, size_t size) override {
    sink.write(std::string_view(static_cast<const char*>(data), size));
  }
};

// Pieces handed on once they reach this size.
constexpr std::size_t kChunk = 1 << 20;

}  // namespace

// Parses the part and removes stray marks. It then checks for a <worksheet> root with <sheetData>,
// records the styled column ranges, and indexes every row and cell by number, giving explicit
// references to rows and cells that lack them.
Worksheet::Worksheet(const std::string& data, const std::string& part) {
  xml::parse(doc_, data, part);
  drop_marks(doc_);
  pugi::xml_node ws = doc_.document_element();
  sheet_data_ = xml::child(ws, "sheetData");
  if (xml::local_name(ws.name()) != "worksheet" || !sheet_data_)
    throw gw::Error("The workbook part '" + part + "' is no worksheet.");
  // Only ranges with a nonzero style are kept, in file order; column_style lets a later range
  // override an earlier one.
  for (pugi::xml_node c = xml::child(xml::child(ws, "cols"), "col"); c; c = c.next_sibling())
    if (xml::local_name(c.name()) == "col" && c.attribute("style").as_int(0) != 0)
      column_styles_.push_back(
          {c.attribute("min").as_int(0), c.attribute("max").as_int(0), c.attribute("style").as_int(0)});
  // A row without "r" takes the previous row's number plus one, so rows 3, (none), (none) are
  // numbered 3, 4, 5.
  int row_no = 0;
  for (pugi::xml_node r = sheet_data_.first_child(); r; r = r.next_sibling()) {
    if (r.type() != pugi::node_element || xml::local_name(r.name()) != "row") continue;
    // A row number is read whole: one beyond the sheet's rows (or the integer range) is
    // refused rather than wrapped around.
    if (pugi::xml_attribute a = r.attribute("r")) {
      // The row number is checked by parsing it as a reference in column A, which applies the same
      // bounds as cell references.
      auto n = parse_cell("A" + std::string(a.value()));
      if (!n)
        throw gw::Error("The workbook part '" + part + "' has a row numbered '" + a.value() +
                        "', beyond its rows.");
      row_no = n->row;
    } else if (++row_no > kMaxRow) {
      throw gw::Error("The workbook part '" + part + "' has more rows than a worksheet holds.");
    }
    // Rows numbered by position get that number written out, so the saved part states it
    // explicitly.
    if (!r.attribute("r")) xml::set_attr(r, "r", std::to_string(row_no));
    // When a number repeats, emplace keeps the row already indexed.
    Row& row = rows_.emplace(row_no, Row{r, {}}).first->second;
    int col_no = 0;
    for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || xml::local_name(c.name()) != "c") continue;
      auto pos = parse_cell(c.attribute("r").value());
      // A cell without a readable reference takes the column after the previous cell, as with
      // rows.
      col_no = pos ? pos->col : col_no + 1;
      if (col_no > kMaxCol)
        throw gw::Error("The workbook part '" + part + "' has more columns than a worksheet holds.");
      if (!pos) xml::set_attr(c, "r", cell_name(row_no, col_no));
      row.cells.emplace(col_no, c);
    }
  }
}

// Looks only at the rows and cells the part had or that make created. It returns a null node when
// the row or the cell is missing; added rows are not searched.
pugi::xml_node Worksheet::find(int row, int col) const {
  auto r = rows_.find(row);
  if (r == rows_.end()) return {};
  auto c = r->second.cells.find(col);
  return c == r->second.cells.end() ? pugi::xml_node() : c->second;
}

// Keeps document order: upper_bound finds the first row or cell with a higher number, and the new
// node goes before it. For example, with rows 2 and 5 present, row 3 is inserted before row 5;
// with no higher row it is appended.
pugi::xml_node Worksheet::make(int row, int col) {
  auto r = rows_.find(row);
  if (r == rows_.end()) {
    auto next = rows_.upper_bound(row);
    pugi::xml_node node = next == rows_.end() ? xml::append(sheet_data_, "row")
                                              : xml::insert_before(sheet_data_, "row", next->second.node);
    xml::set_attr(node, "r", std::to_string(row));
    r = rows_.emplace(row, Row{node, {}}).first;
  }
  Row& rw = r->second;
  auto c = rw.cells.find(col);
  if (c != rw.cells.end()) return c->second;
  auto next = rw.cells.upper_bound(col);
  pugi::xml_node node =
      next == rw.cells.end() ? xml::append(rw.node, "c") : xml::insert_before(rw.node, "c", next->second);
  xml::set_attr(node, "r", cell_name(row, col));
  rw.node.remove_attribute("spans");  // the row's span hint no longer covers its cells
  // A new cell takes the style of its row, else that of its column, as a typed entry does.
  if (rw.node.attribute("customFormat").as_bool() && rw.node.attribute("s")) {
    xml::set_attr(node, "s", rw.node.attribute("s").value());
  } else {
    for (const ColumnStyle& cs : column_styles_)
      if (col >= cs.min && col <= cs.max) xml::set_attr(node, "s", std::to_string(cs.style));
  }
  // Marks the part so that the dimension is recomputed on saving.
  changed_ = true;
  return rw.cells.emplace(col, node).first->second;
}

// ---- rows the part did not have ------------------------------------------------------------

int Worksheet::column_style(int col) const {
  // The last matching range wins, and 0 is returned when none covers the column. With {1–5: 3}
  // followed by {2–2: 7}, column 2 gets 7 and column 4 gets 3.
  int style = 0;
  for (const ColumnStyle& cs : column_styles_)
    if (col >= cs.min && col <= cs.max) style = cs.style;
  return style;
}

// Only cells created after this call are affected: make and make_added read the ranges when a cell
// is created, so existing cells keep their style.
void Worksheet::set_column_style(int col, int xf) {
  // The last entry for a column decides (column_style and make read them all in order).
  column_styles_.push_back({col, col, xf});
}

// The const lookup does the work. Casting away const is sound here because this object is not
// const.
Worksheet::AddedCell* Worksheet::find_added(int row, int col) {
  return const_cast<AddedCell*>(static_cast<const Worksheet*>(this)->find_added(row, col));
}

// Rows are searched by number, with a fast path for the row last written. Cells are found by
// binary search, which relies on make_added keeping each row's cells sorted by column.
const Worksheet::AddedCell* Worksheet::find_added(int row, int col) const {
  const AddedRow* r = nullptr;
  if (row == last_added_row_) {
    r = last_added_;
  } else {
    auto it = added_.find(row);
    if (it == added_.end()) return nullptr;
    r = &it->second;
  }
  auto c = std::lower_bound(r->cells.begin(), r->cells.end(), col,
                            [](const AddedCell& a, int k) { return a.col < k; });
  return c != r->cells.end() && c->col == col ? &*c : nullptr;
}

// Reuses the cached row when the number matches; otherwise it finds or creates the row and caches
// it. The pointer stays valid because std::map never moves its elements on insertion.
Worksheet::AddedRow& Worksheet::added_row(int row) {
  if (row != last_added_row_ || !last_added_) {
    auto [it, made] = added_.try_emplace(row);
    // A report's rows are alike: a new row gets room for as much as the row written before.
    if (made && last_added_) {
      it->second.cells.reserve(last_added_->cells.size());
      it->second.pool.reserve(last_added_->pool.size());
    }
    last_added_ = &it->second;
    last_added_row_ = row;
  }
  return *last_added_;
}

// Returns the existing cell for the column if there is one. A new cell starts empty, with offset
// and length 0 and its column's style.
Worksheet::AddedCell& Worksheet::make_added(int row, int col) {
  AddedRow& r = added_row(row);
  changed_ = true;
  // Cells mostly come column by column.
  if (r.cells.empty() || r.cells.back().col < col) {
    r.cells.push_back({col, column_style(col), 0, 0, AddedKind::empty});
    return r.cells.back();
  }
  auto c = std::lower_bound(r.cells.begin(), r.cells.end(), col,
                            [](const AddedCell& a, int k) { return a.col < k; });
  if (c != r.cells.end() && c->col == col) return *c;
  // A new cell takes the style of its column, as a typed entry does.
  return *r.cells.insert(c, {col, column_style(col), 0, 0, AddedKind::empty});
}

// Each added row keeps its cells' values in one string, the pool; a cell records its slice as
// offset and length. Example: with pool "12abc", rewriting the cell at offset 2, length 3 with
// "xy" first truncates the pool to "12", then appends "xy", leaving offset 2, length 2. When the
// old slice is not at the end of the pool, it stays in the pool unused.
void Worksheet::put_added(AddedRow& row, AddedCell& cell, AddedKind kind, std::string_view text) {
  cell.kind = kind;
  // A value that replaces one at the end of the pool takes its place.
  if (cell.length != 0 && cell.offset + cell.length == row.pool.size()) row.pool.resize(cell.offset);
  // The check runs before appending, so offset and length always fit in 32 bits.
  if (row.pool.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
    throw gw::Error("A row of the worksheet holds too much text.");
  cell.offset = static_cast<std::uint32_t>(row.pool.size());
  cell.length = static_cast<std::uint32_t>(text.size());
  row.pool.append(text);
}

// Empties the cell's value and formula, but keeps its style and any other children, such as
// extLst.
void Worksheet::clear_content(pugi::xml_node c) {
  if (pugi::xml_node f = xml::child(c, "f")) {
    // Only the master of a shared formula carries "ref". Its dependents get formulas of their own
    // before the master's formula is removed.
    if (std::strcmp(f.attribute("t").value(), "shared") == 0 && f.attribute("ref")) unshare_formula(c, f);
    c.remove_child(f);
  }
  while (pugi::xml_node v = xml::child(c, "v")) c.remove_child(v);
  while (pugi::xml_node is = xml::child(c, "is")) c.remove_child(is);
  c.remove_attribute("t");
  c.remove_attribute("cm");
  c.remove_attribute("vm");
  changed_ = true;
}

// Each other cell that shares this formula's "si" gets the master's text, moved by its offset from
// the master, as an ordinary formula. For example, a dependent at B4 of a master at B2 gets the
// move by rows 2, columns 0. If the master's reference cannot be read, the dependents are left
// unchanged.
void Worksheet::unshare_formula(pugi::xml_node master, pugi::xml_node f) {
  std::string si = f.attribute("si").value();
  std::string text = f.child_value();
  auto from = parse_cell(master.attribute("r").value());
  if (!from) return;
  for (auto& [row_no, row] : rows_) {
    for (auto& [col_no, cell] : row.cells) {
      if (cell == master) continue;
      pugi::xml_node g = xml::child(cell, "f");
      if (!g || std::strcmp(g.attribute("t").value(), "shared") != 0 || si != g.attribute("si").value())
        continue;
      std::string moved = move_formula(text, row_no - from->row, col_no - from->col);
      g.remove_attribute("t");
      g.remove_attribute("si");
      g.remove_attribute("ref");
      g.text().set(moved.c_str());
    }
  }
}

// Rows the part did not have go to the compact added store; rows it had are edited in the tree.
void Worksheet::set_number(int row, int col, double v) {
  if (!rows_.count(row)) {
    AddedCell& c = make_added(row, col);
    // make_added has just set last_added_ to this row through added_row, so this is the row that
    // holds c.
    put_added(*last_added_, c, AddedKind::number, number_text(v));
    return;
  }
  pugi::xml_node c = make(row, col);
  clear_content(c);
  pugi::xml_node ext = xml::child(c, "extLst");
  // The value is placed ahead of any extLst, so that element stays last in the cell.
  xml::insert_before(c, "v", ext).text().set(number_text(v).c_str());
}

void Worksheet::set_text(int row, int col, const std::string& text) {
  if (!rows_.count(row)) {
    AddedCell& c = make_added(row, col);
    // The pool holds the text already encoded. value decodes it, and write_added_rows escapes it.
    put_added(*last_added_, c, AddedKind::text, encode_cell_text(text));
    return;
  }
  pugi::xml_node c = make(row, col);
  clear_content(c);
  xml::set_attr(c, "t", "inlineStr");
  pugi::xml_node is = xml::insert_before(c, "is", xml::child(c, "extLst"));
  pugi::xml_node t = xml::append(is, "t");
  std::string stored = encode_cell_text(text);
  // Without this attribute, leading or trailing spaces in the stored text could be dropped by
  // readers.
  if (edge_space(stored)) t.append_attribute("xml:space") = "preserve";
  t.text().set(stored.c_str());
}

// A cell is cleared wherever it exists. An added cell keeps its place and style and is written as
// an empty <c/>; its old text stays in the pool.
void Worksheet::set_blank(int row, int col) {
  if (pugi::xml_node c = find(row, col)) clear_content(c);
  if (AddedCell* c = find_added(row, col)) {
    c->kind = AddedKind::empty;
    changed_ = true;
  }
}

// The added store is checked first. A cell in neither store has style 0.
int Worksheet::style(int row, int col) const {
  if (const AddedCell* a = find_added(row, col)) return a->style;
  pugi::xml_node c = find(row, col);
  return c ? c.attribute("s").as_int(0) : 0;
}

void Worksheet::set_style(int row, int col, int xf) {
  if (!rows_.count(row)) {
    make_added(row, col).style = xf;
    return;
  }
  pugi::xml_node c = make(row, col);
  // Style 0 is what a cell without "s" has, so the attribute is removed rather than set to 0.
  if (xf == 0)
    c.remove_attribute("s");
  else
    xml::set_attr(c, "s", std::to_string(xf));
  changed_ = true;
}

CellValue Worksheet::value(int row, int col, const std::vector<std::string>& shared) const {
  CellValue out;
  if (const AddedCell* a = find_added(row, col)) {
    // The row is found again: the cached one if it matches, else the map entry, which must exist
    // since find_added just succeeded.
    const AddedRow& r = row == last_added_row_ ? *last_added_ : added_.at(row);
    const std::string_view raw(r.pool.data() + a->offset, a->length);
    // Numbers are stored as text from number_text and read back. An empty added cell returns `out`
    // as constructed.
    if (a->kind == AddedKind::number) {
      out.kind = CellValue::Kind::Number;
      out.number = read_double(raw).value_or(0);
    } else if (a->kind == AddedKind::text) {
      out.kind = CellValue::Kind::Text;
      out.text = decode_cell_text(raw);
    }
    return out;
  }
  pugi::xml_node c = find(row, col);
  if (!c) return out;
  std::string_view type = c.attribute("t").value();
  pugi::xml_node v = xml::child(c, "v");
  // An inline string is read from <is>, or from <v> when <is> is absent.
  if (type == "inlineStr") {
    pugi::xml_node is = xml::child(c, "is");
    if (!is && !v) return out;
    out.kind = CellValue::Kind::Text;
    out.text = is ? rich_text(is) : decode_cell_text(v.child_value());
    return out;
  }
  if (!v) return out;
  std::string_view raw = v.child_value();
  if (type == "s") {
    auto idx = read_double(raw);
    out.kind = CellValue::Kind::Text;
    // An index that cannot be read or is out of range still gives kind Text, with the empty text.
    if (idx && *idx >= 0 && *idx < static_cast<double>(shared.size()))
      out.text = shared[static_cast<size_t>(*idx)];
  } else if (type == "str") {
    out.kind = CellValue::Kind::Text;
    out.text = decode_cell_text(raw);
  } else if (type == "b") {
    out.kind = CellValue::Kind::Boolean;
    // Only "1" and "true" count as true.
    out.number = raw == "1" || raw == "true" ? 1 : 0;
  } else if (type == "e") {
    out.kind = CellValue::Kind::Error;
    out.text = std::string(raw);
  } else if (auto d = read_double(raw)) {
    out.kind = CellValue::Kind::Number;
    out.number = *d;
  } else {
    out.kind = CellValue::Kind::Text;  // an unreadable number: its text as it stands
    out.text = std::string(raw);
  }
  return out;
}

// <sheetViews> and <sheetView> are created only when selecting, since deselecting a sheet without
// views has nothing to remove.
void Worksheet::set_tab_selected(bool selected) {
  pugi::xml_node ws = doc_.document_element();
  pugi::xml_node views = xml::child(ws, "sheetViews");
  if (!views) {
    if (!selected) return;
    pugi::xml_node before;
    // <sheetViews> goes before the first of these elements present, keeping schema order; if none
    // is present, before is null.
    for (const char* name : kAfterSheetViews)
      if ((before = xml::child(ws, name))) break;
    views = xml::insert_before(ws, "sheetViews", before);
  }
  pugi::xml_node view = xml::child(views, "sheetView");
  if (!view) {
    if (!selected) return;
    view = xml::append(views, "sheetView");
    // Each sheet view names the workbook view it belongs to, and view 0 is the first one.
    xml::set_attr(view, "workbookViewId", "0");
  }
  bool was = view.attribute("tabSelected").as_bool();
  // Nothing changes when the state is already right, so changed_ stays as it is.
  if (was == selected) return;
  if (selected)
    xml::set_attr(view, "tabSelected", "1");
  else
    view.remove_attribute("tabSelected");
  changed_ = true;
}

// Updates only a <dimension> the part already has, setting it to the bounding box of the cells in
// both stores. For example, cells at B3 and D7 give "B3:D7", a lone cell C2 gives "C2", and no
// cells give "A1". Cleared cells still count, since their entries remain.
void Worksheet::update_dimension() {
  pugi::xml_node dim = xml::child(doc_.document_element(), "dimension");
  if (!dim) return;
  int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
  auto span = [&](int row_no, int lo, int hi) {
    if (r0 == 0 || row_no < r0) r0 = row_no;
    if (row_no > r1) r1 = row_no;
    if (c0 == 0 || lo < c0) c0 = lo;
    if (hi > c1) c1 = hi;
  };
  for (const auto& [row_no, row] : rows_)
    if (!row.cells.empty()) span(row_no, row.cells.begin()->first, row.cells.rbegin()->first);
  for (const auto& [row_no, row] : added_)
    if (!row.cells.empty()) span(row_no, row.cells.front().col, row.cells.back().col);
  std::string ref = r0 == 0 ? "A1" : cell_name(r0, c0);
  if (r0 != 0 && (r1 != r0 || c1 != c0)) {
    ref += ':';
    ref += cell_name(r1, c1);
  }
  xml::set_attr(dim, "ref", ref);
}

void Worksheet::write_added_rows(std::string& out, std::map<int, AddedRow>::const_iterator from,
                                 std::map<int, AddedRow>::const_iterator to, ByteSink& sink) const {
  // The tags use the same namespace prefix as <sheetData>, so the text fits into the serialized
  // part.
  const std::string prefix = xml::prefix_of(sheet_data_);
  const std::string row_open = "<" + prefix + "row r=\"", row_close = "</" + prefix + "row>";
  const std::string cell_open = "<" + prefix + "c r=\"", cell_close = "</" + prefix + "c>";
  const std::string v_open = "<" + prefix + "v>", v_close = "</" + prefix + "v>";
  const std::string is_open = "<" + prefix + "is>", is_close = "</" + prefix + "is>";
  const std::string t_open = "<" + prefix + "t>", t_close = "</" + prefix + "t>";
  const std::string t_space = "<" + prefix + "t xml:space=\"preserve\">";
  // Column letters are computed at most once per column index and reused for every row.
  std::vector<std::string> columns;  // column letters, made once each
  for (auto it = from; it != to; ++it) {
    const int row_no = it->first;
    const AddedRow& row = it->second;
    if (row.cells.empty()) continue;
    char row_text[16];
    const auto row_end = std::to_chars(row_text, row_text + sizeof row_text, row_no).ptr;
    const std::string_view row_digits(row_text, static_cast<std::size_t>(row_end - row_text));
    out += row_open;
    out += row_digits;
    out += "\">";
    for (const AddedCell& c : row.cells) {
      if (static_cast<std::size_t>(c.col) >= columns.size())
        columns.resize(static_cast<std::size_t>(c.col) + 1);
      std::string& letters = columns[static_cast<std::size_t>(c.col)];
      if (letters.empty()) letters = column_name(c.col);
      out += cell_open;
      out += letters;
      out += row_digits;
      out += '"';
      if (c.style != 0) {
        out += " s=\"";
        append_int(out, c.style);
        out += '"';
      }
      const std::string_view value(row.pool.data() + c.offset, c.length);
      switch (c.kind) {
        // An empty cell closes itself; continue skips the closing tag added below.
        case AddedKind::empty:
          out += "/>";
          continue;
        case AddedKind::number:
          out += '>';
          out += v_open;
          out += value;
          out += v_close;
          break;
        case AddedKind::text:
          out += " t=\"inlineStr\">";
          out += is_open;
          // Empty text is written as a self-closing <t/>.
          if (value.empty()) {
            out += "<" + prefix + "t/>";
          } else {
            out += edge_space(value) ? t_space : t_open;
            append_escaped(out, value);
            out += t_close;
          }
          out += is_close;
          break;
      }
      out += cell_close;
    }
    out += row_close;
    // Output goes to the sink only after a whole row, once it reaches kChunk, so memory stays
    // bounded without splitting a row.
    if (out.size() >= kChunk) {
      sink.write(out);
      out.clear();
    }
  }
}

// With no added rows, the tree is serialized straight to the sink. Otherwise a
// processing-instruction mark is put where each run of added rows belongs. The tree is then
// serialized to a string and the marks removed. Finally the added rows' text is spliced in at each
// mark.
void Worksheet::write_xml(ByteSink& sink) {
  if (changed_) update_dimension();
  const unsigned flags = pugi::format_raw;
  if (added_.empty()) {
    SinkWriter w(sink);
    doc_.save(w, "", flags, pugi::encoding_utf8);
    return;
  }

  // One mark where each run of added rows goes: before the part's next own row, or at the end
  // of the sheet data.
  std::vector<pugi::xml_node> marks;
  std::vector<std::pair<std::map<int, AddedRow>::const_iterator, std::map<int, AddedRow>::const_iterator>>
      runs;
  // Example: with own rows 1 and 5 and added rows 2, 3 and 7, run {2, 3} is marked before row 5,
  // and run {7} is marked at the end of the sheet data.
  auto own = rows_.begin();
  for (auto it = added_.cbegin(); it != added_.cend();) {
    while (own != rows_.end() && own->first < it->first) ++own;
    // The run covers the added rows numbered below the next own row, or all of the remaining added
    // rows when no own row follows.
    auto end = own == rows_.end() ? added_.cend() : added_.lower_bound(own->first);
    pugi::xml_node mark = own == rows_.end()
                              ? sheet_data_.append_child(pugi::node_pi)
                              : sheet_data_.insert_child_before(pugi::node_pi, own->second.node);
    mark.set_name(kAddedRowsMark);
    marks.push_back(mark);
    runs.emplace_back(it, end);
    it = end;
  }
  std::string head;
  StringWriter w(head);
  doc_.save(w, "", flags, pugi::encoding_utf8);
  // Removing the marks leaves the tree as it was, so the part can be edited and saved again.
  for (pugi::xml_node m : marks) sheet_data_.remove_child(m);

  // A processing instruction with a name and no value is written as "<?name?>". drop_marks ensures
  // that only the marks placed here appear in head.
  const std::string mark_text = std::string("<?") + kAddedRowsMark + "?>";
  std::string out;
  out.reserve(kChunk + kChunk / 4);
  std::size_t at = 0;
  for (const auto& [from, to] : runs) {
    // Each search starts after the previous mark, so the marks pair with the runs in order.
    const std::size_t m = head.find(mark_text, at);
    if (m == std::string::npos) break;  // cannot happen: each run has its mark
    out.append(head, at, m - at);
    write_added_rows(out, from, to, sink);
    at = m + mark_text.size();
  }
  out.append(head, at, std::string::npos);
  // Sends what remains: any added rows not yet sent, followed by the rest of the part.
  sink.write(out);
}

}  // namespace gw::wb

// The workbook's cell formats: finding or adding the date format of a cell's format.
#include "platform/workbook/cell_styles.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/error/error.h"
#include "platform/workbook/xml_node.h"

namespace gw::wb {

namespace {

// The id of the built-in short date format that copies made by date_format_of are given.
constexpr int kShortDate = 14;  // built-in "m/d/yyyy"

// Built-in number formats that a code may stand for.
constexpr std::pair<const char*, int> kBuiltinCodes[] = {
    {"General", 0}, {"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}, {"0%", 9}, {"0.00%", 10}};

}  // namespace

// Scans the code once from left to right and stops at the first date or time letter. For example,
// "yyyy-mm-dd" is true at 'y', "[Red]0.00" is false because the bracket is skipped whole, and
// "[h]:mm" is true at the bracket.
bool is_date_code(const std::string& code) {
  bool in_quote = false;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (in_quote) {
      if (c == '"') in_quote = false;
      continue;
    }
    if (c == '"') {
      in_quote = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      // Together with the loop's own step this passes over two characters, so an escaped "\d"
      // never counts; a code that ends in a backslash just ends the loop.
      ++i;  // the next character is literal (or a fill or a space width)
    } else if (c == '[') {
      size_t end = code.find(']', i);
      // A bracket that is never closed makes the whole code count as no date.
      if (end == std::string::npos) return false;
      std::string inside = code.substr(i + 1, end - i - 1);
      // Elapsed time [h], [mm], [ss] counts as a time; colours and conditions do not.
      if (!inside.empty() &&
          (std::tolower(static_cast<unsigned char>(inside[0])) == 'h' ||
           std::tolower(static_cast<unsigned char>(inside[0])) == 'm' ||
           std::tolower(static_cast<unsigned char>(inside[0])) == 's') &&
          inside.find_first_not_of("hHmMsS") == std::string::npos)
        return true;
      // Jumps to the ']' so that the loop's step resumes right after the bracket.
      i = end;
    } else {
      char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // 'm' counts whether it means month or minute, since either one makes the format a date or a
      // time.
      if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 's') return true;
    }
  }
  return false;
}

// A style sheet with one font, the two fills, one border and a single cell format on number format
// 0, so that cell format index 0 always exists in a workbook given this part.
const char* CellStyles::minimal_xml() {
  return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
         R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
         R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
         R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
         R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
         R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
         R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
         R"(</styleSheet>)";
}

// Throws when there is no cellXfs element, so every other method may use `cell_xfs_` without
// checking it.
CellStyles::CellStyles(const std::string& data, const std::string& part) {
  xml::parse(doc_, data, part);
  pugi::xml_node sheet = doc_.document_element();
  cell_xfs_ = xml::child(sheet, "cellXfs");
  if (!cell_xfs_) throw gw::Error("The workbook part '" + part + "' has no cell formats.");
}

// Ids 14 to 22 and 45 to 47 are the built-in date and time formats. Ids from 164 up are looked up
// among the workbook's own numFmt elements. An id that is not found gives false.
bool CellStyles::is_date_format(int id) const {
  if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) return true;
  if (id < 164) return false;  // the other built-in formats show no dates
  pugi::xml_node fmts = xml::child(doc_.document_element(), "numFmts");
  for (pugi::xml_node f = fmts.first_child(); f; f = f.next_sibling())
    if (xml::local_name(f.name()) == "numFmt" && f.attribute("numFmtId").as_int(-1) == id)
      return is_date_code(f.attribute("formatCode").value());
  return false;
}

// Results are cached per requested index, so repeated calls add no more copies. For example, with
// three cell formats where index 1 has numFmtId 0, the first call appends a copy at index 3 and
// sets the count to 4; later calls give 3 at once.
int CellStyles::date_format_of(int xf) {
  auto known = date_copy_.find(xf);
  if (known != date_copy_.end()) return known->second;
  int count = 0;
  int source_index = xf;
  pugi::xml_node source;
  for (pugi::xml_node x = cell_xfs_.first_child(); x; x = x.next_sibling()) {
    if (x.type() != pugi::node_element) continue;
    // The loop keeps counting after the match, because the full count is the index the next
    // appended copy will take.
    if (count == xf) source = x;
    ++count;
  }
  // An index past the end falls back to format 0. If cellXfs is empty, a default format with every
  // id at 0 is appended first, and it is counted.
  if (!source) {  // no such format: start from the workbook's default one
    source_index = 0;
    source = xml::child(cell_xfs_, "xf");
    if (!source) {
      source = xml::append(cell_xfs_, "xf");
      for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
        xml::set_attr(source, a, "0");
      ++count;
      changed_ = true;
    }
  }
  int result;
  // A missing numFmtId reads as 0 (General), which is no date, so a copy is made.
  if (is_date_format(source.attribute("numFmtId").as_int(0))) {
    result = source_index;
  } else {
    pugi::xml_node copy = cell_xfs_.append_copy(source);
    xml::set_attr(copy, "numFmtId", std::to_string(kShortDate));
    xml::set_attr(copy, "applyNumberFormat", "1");
    // Copies are appended last, so the copy's index is the old count.
    result = count++;
    changed_ = true;
  }
  // Rewritten whenever anything has changed, even from an earlier call, so the count attribute
  // always matches the elements counted.
  if (changed_) xml::set_attr(cell_xfs_, "count", std::to_string(count));
  // The key is the requested index, so an out-of-range `xf` maps to the same result every time.
  date_copy_[xf] = result;
  return result;
}

// Only element children are counted, so text or comment nodes between the xf elements do not shift
// the indices.
pugi::xml_node CellStyles::cell_format(int xf, int& count) const {
  count = 0;
  pugi::xml_node found;
  for (pugi::xml_node x = cell_xfs_.first_child(); x; x = x.next_sibling()) {
    if (x.type() != pugi::node_element) continue;
    if (count == xf) found = x;
    ++count;
  }
  return found;
}

// A missing cell format reads as id 0. The workbook's own codes are checked first, then the table
// above. Any other built-in id, a date such as 14 among them, gives "General".
std::string CellStyles::format_code(int xf) const {
  int count = 0;
  pugi::xml_node x = cell_format(xf, count);
  const int id = x ? x.attribute("numFmtId").as_int(0) : 0;
  pugi::xml_node fmts = xml::child(doc_.document_element(), "numFmts");
  for (pugi::xml_node f = fmts.first_child(); f; f = f.next_sibling())
    if (xml::local_name(f.name()) == "numFmt" && f.attribute("numFmtId").as_int(-1) == id)
      return f.attribute("formatCode").value();
  for (const auto& [code, builtin] : kBuiltinCodes)
    if (builtin == id) return code;
  return "General";
}

// A new id is one past the largest id the workbook already has, and at least 164. For example,
// existing ids 164 and 170 give 171; no numFmts element gives 164.
int CellStyles::format_id(const std::string& code) {
  pugi::xml_node sheet = doc_.document_element();
  pugi::xml_node fmts = xml::child(sheet, "numFmts");
  int last = 163;  // the workbook's own formats are numbered from 164
  for (pugi::xml_node f = fmts.first_child(); f; f = f.next_sibling()) {
    if (xml::local_name(f.name()) != "numFmt") continue;
    if (code == f.attribute("formatCode").value()) return f.attribute("numFmtId").as_int(0);
    last = std::max(last, f.attribute("numFmtId").as_int(0));
  }
  for (const auto& [builtin_code, id] : kBuiltinCodes)
    if (code == builtin_code) return id;
  // When there is no numFmts element, it is created as the style sheet's first child, ahead of the
  // fonts.
  if (!fmts) fmts = xml::insert_before(sheet, "numFmts", sheet.first_child());
  pugi::xml_node f = xml::append(fmts, "numFmt");
  xml::set_attr(f, "numFmtId", std::to_string(last + 1));
  xml::set_attr(f, "formatCode", code);
  int n = 0;
  // The count attribute is set to the number of element children, the new numFmt included.
  for (pugi::xml_node k = fmts.first_child(); k; k = k.next_sibling()) n += k.type() == pugi::node_element;
  xml::set_attr(fmts, "count", std::to_string(n));
  changed_ = true;
  return last + 1;
}

// Cached per (index, code) pair. `format_id` runs before the cell format is looked at, so a code
// the workbook lacks is added even when the source format is then reused.
int CellStyles::number_format_of(int xf, const std::string& code) {
  auto known = format_copy_.find({xf, code});
  if (known != format_copy_.end()) return known->second;
  const int id = format_id(code);
  int count = 0;
  pugi::xml_node source = cell_format(xf, count);
  int source_index = xf;
  if (!source) {  // no such format: start from the workbook's default one
    source_index = 0;
    // Falls back to format 0. If cellXfs is empty, `source` stays null and a bare xf with zero ids
    // is appended below.
    source = cell_format(0, count);
  }
  int result = source_index;
  // A source whose numFmtId already equals the id is given back unchanged, with nothing added.
  if (!source || source.attribute("numFmtId").as_int(0) != id) {
    pugi::xml_node copy = source ? cell_xfs_.append_copy(source) : xml::append(cell_xfs_, "xf");
    if (!source)
      for (const char* a : {"fontId", "fillId", "borderId", "xfId"}) xml::set_attr(copy, a, "0");
    xml::set_attr(copy, "numFmtId", std::to_string(id));
    xml::set_attr(copy, "applyNumberFormat", "1");
    // Appended last, so the new format's index is the old count.
    result = count++;
    xml::set_attr(cell_xfs_, "count", std::to_string(count));
    changed_ = true;
  }
  // Keyed by the requested index, so a later call with the same pair gives this result without a
  // search.
  format_copy_[{xf, code}] = result;
  return result;
}

std::string CellStyles::xml() const { return xml::write(doc_); }

}  // namespace gw::wb

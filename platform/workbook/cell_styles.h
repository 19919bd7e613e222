// The workbook's cell formats (the styles part): finding or adding the date format of a
// cell's format, so that a day number shows as a date.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>
#include <utility>

namespace gw::wb {

class CellStyles {
 public:
  // Parses the styles part.
  CellStyles(const std::string& xml, const std::string& part);
  // The styles part of a workbook that has none.
  static const char* minimal_xml();

  // Takes a cell format index. Gives it when it already shows a date, else the index of
  // a copy of it (font, fill, border, alignment kept) with the short date format, added
  // on first need.
  int date_format_of(int xf);
  // Takes a cell format index and a number format code ("0.000"). Gives it when it already
  // shows numbers with that code, else the index of a copy of it (font, fill, border,
  // alignment kept) with the code, added on first need, as is the code itself when the
  // workbook has no format of that code yet.
  int number_format_of(int xf, const std::string& code);
  // The number format code of a cell format: "General" for the general format.
  std::string format_code(int xf) const;

  bool changed() const { return changed_; }
  std::string xml() const;

 private:
  bool is_date_format(int num_fmt_id) const;
  // The cell format at `xf` (none when there is no such format) and the number of formats.
  pugi::xml_node cell_format(int xf, int& count) const;
  // The id of the number format of `code`: the workbook's own of that code, else a built-in
  // one, else a new one of the workbook.
  int format_id(const std::string& code);

  pugi::xml_document doc_;
  pugi::xml_node cell_xfs_;
  std::map<int, int> date_copy_;
  std::map<std::pair<int, std::string>, int> format_copy_;
  bool changed_ = false;
};

// True when a number format's code shows a date or a time: a day, month, year, hour or
// second part outside quoted text, brackets and escaped characters.
bool is_date_code(const std::string& code);

}  // namespace gw::wb

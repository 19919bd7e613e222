// The rows a form may fill on one worksheet.
#include "reports/sheet_rows.h"

#include "platform/workbook/cell_ref.h"

namespace gw::reports {

std::optional<std::string> sheet_rows_refusal(const std::string& what, const std::string& form,
                                              long long last_row) {
  if (last_row <= wb::kMaxRow) return std::nullopt;
  return what + " needs " + std::to_string(last_row) + " rows of " + form + ", more than the " +
         std::to_string(wb::kMaxRow) + " rows a worksheet holds. Nothing has been written.";
}

}  // namespace gw::reports

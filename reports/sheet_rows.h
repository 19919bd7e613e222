// The rows a form may fill on one worksheet, checked before anything of the form is written.
#pragma once

#include <optional>
#include <string>

namespace gw::reports {

// The refusal of a form whose last row lies beyond the last row of a worksheet (wb::kMaxRow),
// said before the save dialog so that nothing is written: `what` (the sentence's subject),
// the rows it needs of `form` and the rows a worksheet holds, "<what> needs 1048577 rows of
// Form LD347, more than the 1048576 rows a worksheet holds. Nothing has been written.".
// Nothing when the form fits.
std::optional<std::string> sheet_rows_refusal(const std::string& what, const std::string& form,
                                              long long last_row);

}  // namespace gw::reports

// The rows a form may fill on one worksheet: up to the sheet's last row, and beyond it a refusal
// naming the form, the rows it needs and the limit.
#include "reports/sheet_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gw::reports {
namespace {

TEST(SheetRows, AFormBeyondTheLastRowOfAWorksheetIsRefusedNamingItsRows) {
  const struct {
    long long last_row;
    const char* refusal;  // nullptr: the form fits
  } cases[] = {
      {11, nullptr},
      {1048575, nullptr},
      {1048576, nullptr},  // the sheet's last row
      {1048577,
       "Route 7 needs 1048577 rows of Form LD229, more than the 1048576 rows a worksheet holds. Nothing has "
       "been "
       "written."},
      {4294967308LL,  // beyond any int
       "Route 7 needs 4294967308 rows of Form LD229, more than the 1048576 rows a worksheet holds. Nothing "
       "has been "
       "written."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_row);
    const std::optional<std::string> refusal = sheet_rows_refusal("Route 7", "Form LD229", c.last_row);
    if (c.refusal == nullptr)
      EXPECT_FALSE(refusal) << *refusal;
    else
      EXPECT_EQ(refusal.value_or("(none)"), c.refusal);
  }
}

}  // namespace
}  // namespace gw::reports

// Tests of the Contra Costa panel's fields: the basin of the current inputs and the end sill's rule.
#include "outlet/contra_costa_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gw::outlet {
namespace {

// English, circular outlet, Q 20 cfs, V 10 ft/s: dE = ((20 / 10) / 2)^0.5 = 1.00 ft,
// Fr = 10 / (32.2 x 1.0)^0.5 = 1.762; W0 2.0 ft.
ContraCostaFieldsInput worked(const char* ratio, const char* sill, bool computed) {
  ContraCostaFieldsInput in;
  in.basin.dE = 1.0;
  in.basin.froude = 10 / std::sqrt(32.2);
  in.basin.width = 2.0;
  in.basin.discharge = 20;
  in.basin.gravity = 32.2;
  in.ratio = ratio;
  in.sill = sill;
  in.sill_computed = computed;
  return in;
}

TEST(ContraCostaFields, TheBasinOfTheWorkedExample) {
  const ContraCostaFields f = derive_contra_costa_fields(worked("3.5", "", false));
  EXPECT_FALSE(f.refused);
  EXPECT_EQ(f.failure, "");
  EXPECT_EQ(f.dE, "1.00");
  EXPECT_EQ(f.froude, "1.76");
  EXPECT_EQ(f.basin_width, "4.00");
  EXPECT_EQ(f.h2, "1.10");
  EXPECT_EQ(f.h1, "0.55");
  EXPECT_EQ(f.L2, "3.86");
  EXPECT_EQ(f.L1, "1.93");
  EXPECT_EQ(f.L3, "6.18");
  EXPECT_EQ(f.LB, "10.04");
  EXPECT_EQ(f.Y2, "2.25");
  EXPECT_EQ(f.exit_depth, "0.87");
  EXPECT_EQ(f.exit_velocity, "4.72");
  // An empty sill field takes the design's own, 0.1 Y2.
  EXPECT_EQ(f.sill, "0.23");
  EXPECT_TRUE(f.sill_computed);
  // An empty ratio counts 3.5.
  EXPECT_EQ(derive_contra_costa_fields(worked("", "", false)).LB, "10.04");
}

TEST(ContraCostaFields, TheEndSillIsKeptWhenTypedAndFollowsTheBasinWhenComputed) {
  // Y2 2.25: the sill's range (0.06 to 0.1)Y2 is 0.14 to 0.23 (0.135 and 0.225 at two decimals).
  struct Case {
    const char* what;
    const char* sill;
    bool computed;
    const char* shown;
    bool shown_computed;
    const char* outside;
  } cases[] = {
      {"typed within its range", "0.20", false, "0.20", false, ""},
      {"typed at the ends", "0.14", false, "0.14", false, ""},
      {"typed above", "0.40", false, "0.40", false,
       "The end sill h3 0.40 lies outside (0.06 to 0.1)Y2 of this basin, 0.14 to 0.23 for Y2 2.25."},
      {"typed below", "0.11", false, "0.11", false,
       "The end sill h3 0.11 lies outside (0.06 to 0.1)Y2 of this basin, 0.14 to 0.23 for Y2 2.25."},
      // The sill another basin gave (0.11 for Y2 1.05) is computed anew for this one.
      {"computed for another basin", "0.11", true, "0.23", true, ""},
  };
  for (const Case& c : cases) {
    const ContraCostaFields f = derive_contra_costa_fields(worked("3.5", c.sill, c.computed));
    EXPECT_EQ(f.sill, c.shown) << c.what;
    EXPECT_EQ(f.sill_computed, c.shown_computed) << c.what;
    EXPECT_EQ(f.sill_outside, c.outside) << c.what;
  }
}

TEST(ContraCostaFields, ARefusalOrAFailureKeepsOnlyWhatTheEngineerTyped) {
  // Fr above 3: only dE and Fr, the floor "NONE"; a computed sill has no basin to follow.
  ContraCostaFieldsInput steep = worked("3.5", "0.11", true);
  steep.basin.froude = 3.2;
  ContraCostaFields f = derive_contra_costa_fields(steep);
  EXPECT_TRUE(f.refused);
  EXPECT_EQ(f.basin_width, "NONE");
  EXPECT_EQ(f.froude, "3.20");
  EXPECT_EQ(f.LB, "");
  EXPECT_EQ(f.sill, "");
  steep.sill_computed = false;
  EXPECT_EQ(derive_contra_costa_fields(steep).sill, "0.11");

  struct Case {
    const char* what;
    ContraCostaFieldsInput in;
    const char* failure;
  } cases[] = {
      {"a lone point for the ratio", worked(".", "0.40", false), "The L2/h2 Ratio \".\" is not a number."},
      {"a ratio beyond the largest double", worked(std::string(310, '9').c_str(), "0.40", false), nullptr},
      {"a ratio above the method's range", worked("8", "0.40", false),
       "The L2/h2 Ratio 8 lies outside 2.5 to 7, the range the method covers."},
      {"a ratio below it", worked("2.49", "0.40", false),
       "The L2/h2 Ratio 2.49 lies outside 2.5 to 7, the range the method covers."},
  };
  for (const Case& c : cases) {
    f = derive_contra_costa_fields(c.in);
    EXPECT_FALSE(f.failure.empty()) << c.what;
    if (c.failure) {
      EXPECT_EQ(f.failure, c.failure) << c.what;
    }
    EXPECT_EQ(f.LB, "") << c.what;
    EXPECT_EQ(f.sill, "0.40") << c.what;
  }
  // The ends of the range are designed.
  for (const char* ratio : {"2.5", "7"}) EXPECT_EQ(derive_contra_costa_fields(worked(ratio, "", true)).failure, "") << ratio;
  // An outfall value that gave no number: nothing designed, named as the outfall named it.
  ContraCostaFieldsInput unread = worked("3.5", "", true);
  unread.failure = "The Outlet Velocity is empty.";
  f = derive_contra_costa_fields(unread);
  EXPECT_EQ(f.failure, "The Outlet Velocity is empty.");
  EXPECT_EQ(f.dE, "");
}

TEST(ContraCostaFields, AHeldSillIsTheDesignsOwnOnlyWhenThisBasinComputesIt) {
  // Y2 2.25: this basin computes 0.23, its range is 0.14 to 0.23. Whether an earlier opening
  // computed the held sill is not known (nor read): only today's basin decides.
  struct Case {
    const char* what;
    const char* held;
    bool computed;
    const char* shown;
    const char* named;
  } cases[] = {
      {"none held", "", false, "", ""},
      {"this basin's own", "0.23", true, "0.23", ""},
      {"this basin's own, written otherwise", "0.230", true, "0.23", ""},
      {"another within the range", "0.2", false, "0.2",
       "The outfall's end sill h3 0.2 is not the 0.23 this basin computes (0.1 Y2 for Y2 2.25)."},
      {"another basin's, below the range", "0.11", false, "0.11",
       "The outfall's end sill h3 0.11 is not the 0.23 this basin computes (0.1 Y2 for Y2 2.25); it lies "
       "outside (0.06 to 0.1)Y2 of this basin, 0.14 to 0.23."},
      {"no number", "abc", false, "abc",
       "The outfall's end sill h3 \"abc\" is not the 0.23 this basin computes (0.1 Y2 for Y2 2.25)."},
  };
  for (bool flagged : {false, true}) {
    for (const Case& c : cases) {
      const HeldSill h = review_held_sill(worked("3.5", c.held, flagged));
      EXPECT_EQ(h.computed, c.computed) << c.what;
      EXPECT_EQ(h.sill, c.shown) << c.what;
      EXPECT_EQ(h.named, c.named) << c.what;
    }
  }
  // The range message the analysis would give is handed over, so that it is said once.
  EXPECT_EQ(review_held_sill(worked("3.5", "0.11", false)).outside,
            derive_contra_costa_fields(worked("3.5", "0.11", false)).sill_outside);
  // No basin from today's inputs: nothing to compare with, the sill stays the engineer's, unnamed.
  ContraCostaFieldsInput steep = worked("3.5", "0.11", false);
  steep.basin.froude = 3.2;
  const HeldSill h = review_held_sill(steep);
  EXPECT_FALSE(h.computed);
  EXPECT_EQ(h.sill, "0.11");
  EXPECT_EQ(h.named, "");
}

}  // namespace
}  // namespace gw::outlet

// Tests of the elementary sections: the circle, ellipse and box flowing full, the box partly full.
#include "hydraulics/elementary_sections.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/error/error.h"

namespace gw::hyd {
namespace {

// Worked by hand with pi = 3.14159265358979, to ten significant digits.
TEST(ElementarySections, GiveTheWorkedAreaPerimeterAndRadius) {
  struct Case {
    const char* what;
    Section (*section)(double, double);
    double a, b;  // diameter (b unused), or span and rise, or span and depth
    double area, perimeter, radius;
  } cases[] = {
      {"circle 2 ft", [](double d, double) { return full_circle(d); }, 2, 0,  //
       3.141592654, 6.283185307, 0.5},
      {"circle 18 in", [](double d, double) { return full_circle(d); }, 1.5, 0,  //
       1.767145868, 4.712388980, 0.375},
      // 38 by 24 in: pi 19 / 12 ft², pi (62 / 12) / 2 ft, 6.333 / 10.333 ft.
      {"ellipse 38 x 24 in", full_ellipse, 38.0 / 12, 2,  //
       4.974188368, 8.115781022, 0.6129032258},
      {"ellipse 1.2 x 0.75 m", full_ellipse, 1.2, 0.75,  //
       0.7068583471, 3.063052837, 0.2307692308},
      {"box 48 x 36 in", full_box, 4, 3,  //
       12, 14, 0.8571428571},
      {"box 2.4 x 1.5 m", full_box, 2.4, 1.5,  //
       3.6, 7.8, 0.4615384615},
      // Open at the top: the floor and both walls are wetted.
      {"box 48 in wide, 1.406 ft deep", box_at_depth, 4, 1.406,  //
       5.624, 6.812, 0.8256018790},
      {"box 0.6 m wide, 0.25 m deep", box_at_depth, 0.6, 0.25,  //
       0.15, 1.1, 0.1363636364},
  };
  for (const Case& c : cases) {
    const Section s = c.section(c.a, c.b);
    EXPECT_NEAR(s.area, c.area, 1e-9 * c.area) << c.what;
    EXPECT_NEAR(s.wetted_perimeter, c.perimeter, 1e-9 * c.perimeter) << c.what;
    EXPECT_NEAR(s.hydraulic_radius, c.radius, 1e-9 * c.radius) << c.what;
  }
}

// A section of no size has no hydraulic radius (0 / 0), and one beyond the double range no
// area: both fail rather than give nan or inf.
TEST(ElementarySections, FailWhereAValueIsNoNumber) {
  const double huge = std::numeric_limits<double>::max() / 2;
  EXPECT_THROW(full_box(0, 0), Error);
  EXPECT_THROW(box_at_depth(0, 0), Error);
  EXPECT_THROW(full_ellipse(0, 0), Error);
  EXPECT_THROW(full_circle(huge), Error);
  EXPECT_THROW(full_box(huge, 4), Error);
  // An empty box is a section of area 0 and radius 0, wetted across its floor.
  const Section empty = box_at_depth(4, 0);
  EXPECT_EQ(empty.area, 0);
  EXPECT_EQ(empty.wetted_perimeter, 4);
  EXPECT_EQ(empty.hydraulic_radius, 0);
}

}  // namespace
}  // namespace gw::hyd

// Tests of the outlet section: shape classes, full-flow area of the barrels, standard diameter.
#include "outlet/outlet_section.h"

#include <gtest/gtest.h>

#include <string>

#include "hydraulics/solve.h"
#include "platform/error/error.h"

namespace gw::outlet {
namespace {

TEST(OutletShape, ClassifiesShapeTextsExactly) {
  struct Case {
    const char* text;
    OutletShape shape;
  } cases[] = {
      {"Circular", OutletShape::circular},
      {"Box", OutletShape::box},
      {"Rectangulr", OutletShape::box},
      {"Elliptical", OutletShape::elliptical},
      {"Arch-Conc", OutletShape::arch},
      {"Arch-S-Cor", OutletShape::arch},
      // The tests are case-sensitive: any other spelling counts as an arch.
      {"circular", OutletShape::arch},
      {"BOX", OutletShape::arch},
      {"", OutletShape::arch},
  };
  for (const Case& c : cases) EXPECT_EQ(outlet_shape_of(c.text), c.shape) << '"' << c.text << '"';
}

TEST(FullFlowArea, OfEveryShape) {
  struct Case {
    OutletShape shape;
    double rise, width, divisor;
    int barrels;
    double area;
  } cases[] = {
      // 18 in circular, two barrels: 2 × π × 1.5² / 4.
      {OutletShape::circular, 18, 1.5, 12, 2, 3.534291735},
      // 48 in rise by 60 in span box: 4 × 5.
      {OutletShape::box, 48, 5, 12, 1, 20.0},
      // Elliptical 14 in rise, 23 in span: π × 14/12 × 23/12 / 4.
      {OutletShape::elliptical, 14, 23.0 / 12, 12, 1, 1.7562376},
      // Arch: 0.781 × (14/12 × 23/12)^1.003, three barrels.
      {OutletShape::arch, 14, 23.0 / 12, 12, 3, 5.2518722},
      // Metric: a 600 mm pipe.
      {OutletShape::circular, 600, 0.6, 1000, 1, 0.282743339},
      {OutletShape::circular, 18, 1.5, 12, 0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(full_flow_area(c.shape, c.rise, c.width, c.divisor, c.barrels), c.area, 1e-5)
        << static_cast<int>(c.shape) << " " << c.rise;
}

// A barrel's full-flow area is the area SOLVE gives the same pipe flowing under pressure, shape
// by shape, in both unit systems.
TEST(FullFlowArea, IsTheAreaSolveGivesThePipeFlowingFull) {
  struct Case {
    const char* shape;
    double rise, span;  // in or mm; a circle's span is its diameter
    UnitSystem units;
  } cases[] = {
      {"Circular", 18, 18, UnitSystem::english},      {"Circular", 1200, 1200, UnitSystem::metric},
      {"Elliptical", 24, 38, UnitSystem::english},    {"Elliptical", 760, 1200, UnitSystem::metric},
      {"Box", 36, 48, UnitSystem::english},           {"Rectangulr", 1500, 2400, UnitSystem::metric},
      {"Arch-S-Cor", 27, 43, UnitSystem::english},    {"Arch-Conc", 700, 1100, UnitSystem::metric},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    hyd::SolveInput in;
    in.pipe_shape = c.shape;
    in.pipe_discharge = 1000;  // far above the capacity: the pipe flows full
    in.pipe_slope = 0.01;
    in.pipe_mann = 0.013;
    in.pipe_length = 100;
    in.pipe_dia = c.span;
    in.span = c.span;
    in.rise = c.rise;
    in.units = units_of(c.units);
    hyd::HydraulicsState state;
    const hyd::SolveResult solved = hyd::solve_pipe(in, state);
    ASSERT_TRUE(solved.ok());
    ASSERT_EQ(solved.values.regime, hyd::FlowRegime::pressure);
    const double divisor = in.units.size_divisor;
    EXPECT_DOUBLE_EQ(full_flow_area(outlet_shape_of(c.shape), c.rise, c.span / divisor, divisor, 1),
                     *solved.values.flow_area);
  }
}

TEST(FullFlowArea, FailsOnAZeroDivisor) {
  EXPECT_THROW(full_flow_area(OutletShape::circular, 18, 1.5, 0, 1), Error);
}

TEST(StandardDiameter, RoundsDownToTheTable) {
  struct Case {
    double size;
    double standard;
  } cases[] = {
      {0, 12},
      {11.9, 12},
      {12, 12},
      {12.5, 12},
      {15, 15},
      {20, 18},
      {33, 30},
      {36, 36},
      {41.99, 36},
      {95, 90},
      {96, 96},
      {120, 96},
      {-4, 12},
      // A metric 450 mm outlet is 17.72 in.
      {450 / 25.4, 15},
  };
  for (const Case& c : cases) EXPECT_EQ(standard_diameter(c.size), c.standard) << c.size;
}

}  // namespace
}  // namespace gw::outlet

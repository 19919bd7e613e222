// The elementary sections of the pipe shapes: the circle, the ellipse and the box flowing full,
// and the box flowing partly full. SOLVE, the hydraulic grade line and the outfall all take their
// sections from here, so that one pipe has one area and one hydraulic radius wherever it is used.
// The pipe arch's full section and the partial-section polynomials are in section_fits.h, the
// circular segment in circular_section.h.
#pragma once

namespace gw::hyd {

// A section of flow, sizes in one length unit (ft or m): area (its square), wetted perimeter
// and hydraulic radius.
struct Section {
  double area;
  double wetted_perimeter;
  double hydraulic_radius;
};

// A circle of diameter D flowing full: A = pi (D / 2)^2, WP = pi D, R = D / 4.
Section full_circle(double diameter);

// An ellipse of span B and rise H flowing full: A = pi B H / 4, WP = pi (B + H) / 2 (the
// perimeter the elliptical fits are scaled with, not the exact one), R = B H / (2 (B + H)),
// which is A / WP.
Section full_ellipse(double span, double rise);

// A box of span B and rise H flowing full, wetted all round: A = B H, WP = 2 (B + H),
// R = A / WP.
Section full_box(double span, double rise);

// A box of span B flowing at depth y, open at the top: A = B y, WP = 2 y + B (the floor and
// both walls), R = A / WP.
Section box_at_depth(double span, double depth);

// Each throws gw::Error where a value is not a finite number (an overflow; a hydraulic radius
// of 0 / 0 for a section of no size) instead of giving inf or nan.

}  // namespace gw::hyd

// The full circle, ellipse and box, and the box flowing partly full.
#include "hydraulics/elementary_sections.h"

#include "platform/math/checked.h"
#include "platform/math/pi.h"

namespace gw::hyd {

using math::checked;
using math::checked_div;
using math::checked_pow;

// For a circle, A / WP = (pi D^2 / 4) / (pi D), which is D / 4.
Section full_circle(double diameter) {
  return {checked(kPi * checked_pow(diameter / 2, 2)), checked(kPi * diameter), checked(diameter / 4)};
}

Section full_ellipse(double span, double rise) {
  return {checked(kPi * span * rise / 4), checked(kPi * (span + rise) / 2),
          checked_div(checked(span * rise), checked(2 * (span + rise)))};
}

// For example, B = 2 and H = 1 give A = 2, WP = 6 and R = 0.333.
Section full_box(double span, double rise) {
  const double area = checked(span * rise);
  const double perimeter = checked(2 * (span + rise));
  return {area, perimeter, checked_div(area, perimeter)};
}

// For example, B = 2 at y = 0.5 gives A = 1, WP = 3 and R = 0.333. At y = 0 the radius is 0 / 2 =
// 0.
Section box_at_depth(double span, double depth) {
  const double area = checked(span * depth);
  const double perimeter = checked(2 * depth + span);
  return {area, perimeter, checked_div(area, perimeter)};
}

}  // namespace gw::hyd

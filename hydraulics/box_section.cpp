// The stepped depth searches of a box barrel.
#include "hydraulics/box_section.h"

#include <algorithm>

#include "hydraulics/elementary_sections.h"
#include "hydraulics/routine_frame.h"
#include "platform/error/error.h"

namespace gw::hyd {

using namespace detail;

BoxFlowDepth box_flow_depth(const TrialDepths& depths, double span, double rise, double q,
                            double conveyance) {
  // Manning discharge at trial depth y: the conveyance (k/n times S^0.5) times A R^(2/3) of the
  // box section open at the top.
  auto manning_q = [&](double y) {
    const Section s = box_at_depth(span, y);
    return checked(conveyance * s.area * checked_pow(s.hydraulic_radius, kTwoThirds));
  };
  auto reached = [&](long k) {
    // A discharge that throws counts as reached, so the search stops there and the recomputation
    // after it rethrows.
    try {
      return q - manning_q(depths.at(k)) <= kSearchTol;
    } catch (const Error&) {
      return true;
    }
  };
  const long last = depths.last();
  const long k = first_reached(1, last - 1, reached);
  const double y = depths.at(k);
  // Recomputed outside the try, so a depth whose discharge failed throws here instead of being
  // returned.
  manning_q(y);
  // When k comes back as last, the depth reported is the rise; the second value keeps the trial
  // depth.
  return {k == last ? rise : y, y};
}

double box_critical_depth(const TrialDepths& depths, double span, double rise, double q, double gravity) {
  auto critical_q = [&](double y) {
    // Q_c = B y (g y)^0.5, Froude number 1 in a rectangle; B = 2, y = 1, g = 32.2 gives about
    // 11.35.
    return checked(checked(span * y) * checked_pow(checked(gravity * y), 0.5));
  };
  auto reached = [&](long k) {
    try {
      return q - critical_q(depths.at(k)) < kSearchTol;
    } catch (const Error&) {
      return true;
    }
  };
  const long last = depths.first_above(0.999 * rise);
  const long k = first_reached(1, last - 1, reached);
  const double y = depths.at(k);
  critical_q(y);
  // The first trial depth above 0.999 H passes the rise itself when H is below 100 steps.
  return std::min(y, rise);
}

}  // namespace gw::hyd

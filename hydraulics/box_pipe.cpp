// The hydraulics of a box barrel.
#include <optional>

#include "hydraulics/box_section.h"
#include "hydraulics/elementary_sections.h"
#include "hydraulics/friction_slope.h"
#include "hydraulics/routine_frame.h"
#include "hydraulics/shape_routines.h"

namespace gw::hyd {

namespace {

using namespace detail;

// Takes Q, S, n, L and B = span, H = rise, both / (12 or 1000); gives, with k the Manning
// factor:
//   full section A_f = B H, WP_f = 2 (B + H), R_f = A_f / WP_f,
//   capacity C = (k / n) S^0.5 A_f R_f^(2/3);
//   C < Q: pressure flow, y = H, V = Q / A_f, area, WP and R of the full section;
//   else partial flow at the normal depth y of box_flow_depth, A = B y, WP = 2 y + B,
//   R = A / WP and Manning's velocity V = (k / n) R^(2/3) S^0.5 (not Q / A);
//   Froude number, summary, energy and flow time of the frame;
//   critical depth of box_critical_depth;
//   friction slope Sf = (n Q / (k A_f R_f^(2/3)))^2, so that Sf = S when Q = C.
void box_body(Frame& f, const SolveInput& in) {
  const FlowInputs flow = f.read_flow();
  const double b = f.read_size(in.span, "span", 0);
  const double h = f.read_size(in.rise, "rise", 0.0001);
  const double q = flow.q;
  const double k_over_n = checked_div(f.units.manning_k, flow.n);
  const double conveyance = checked(k_over_n * checked_pow(flow.s, 0.5));
  HydraulicsState& st = f.state;

  const Section full = full_box(b, h);
  st.flow_area = full.area;
  st.wetted_perimeter = full.wetted_perimeter;
  st.hydraulic_radius = full.hydraulic_radius;
  st.full_capacity = checked(conveyance * full.area * checked_pow(full.hydraulic_radius, kTwoThirds));

  // Both searches step through the same depths: 0.0001 at a time up to 0.9999 H.
  std::optional<TrialDepths> depths;
  auto trial_depths = [&]() -> const TrialDepths& {
    if (!depths) depths.emplace(0.0001, 0.9999 * h);
    return *depths;
  };

  if (st.full_capacity < q) {
    f.results.regime = FlowRegime::pressure;
    st.flow_velocity = checked_div(q, full.area);
    st.flow_depth = h;
  } else {
    f.results.regime = FlowRegime::partial;
    st.flow_depth = box_flow_depth(trial_depths(), b, h, q, conveyance).depth;
    const Section flow_section = box_at_depth(b, st.flow_depth);
    st.flow_area = flow_section.area;
    st.wetted_perimeter = flow_section.wetted_perimeter;
    st.hydraulic_radius = flow_section.hydraulic_radius;
    st.flow_velocity =
        checked(k_over_n * checked_pow(st.hydraulic_radius, kTwoThirds) * checked_pow(flow.s, 0.5));
  }
  f.record_flow();
  f.froude_to_flow_time(st.flow_depth, flow);

  f.results.critical_depth = box_critical_depth(trial_depths(), b, h, q, f.units.gravity);

  st.friction_slope_val = full_section_friction_slope(q, flow.n, full.area, full.hydraulic_radius, f.units.manning_k);
  f.results.friction_slope = st.friction_slope_val;
}

}  // namespace

SolveResult box_pipe_results(const SolveInput& in, HydraulicsState& state) {
  return run_routine(in, state, ShapeRoutine::box, GravityPair::circular_box, box_body);
}

}  // namespace gw::hyd

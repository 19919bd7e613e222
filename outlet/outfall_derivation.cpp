// Every value the outfall window derives from its inputs: the 2-year outlet velocity, the bed's
// permissible velocity, whether the verdict still stands, and the scour hole.
#include "outlet/outfall_derivation.h"

#include "outlet/bed_material.h"
#include "outlet/outlet_section.h"
#include "outlet/outlet_velocity.h"
#include "platform/error/error.h"
#include "platform/math/checked.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"

namespace gw::outlet {

namespace {

// One format for every derived number; check_verdict compares these formatted texts with the texts
// a verdict was reached with, so changing the pattern changes when such a verdict stands.
constexpr const char* kShown = "0.00";

// A field's text as a number; raises naming the field when it is empty or no finite number.
double read(const std::string& caption, const std::string& text) {
  // Returns the number when the text reads as one; otherwise it raises with not_a_number's
  // wording, naming the field by its caption.
  if (const std::optional<double> v = text::try_number(text)) return *v;
  throw Error(not_a_number(caption, text));
}

// With no outlet pipe the text is empty and failed is left alone; any std::exception while sizing
// the barrel or computing the velocity also gives empty text, but sets failed.
std::string outlet_velocity_text(const OutfallInputs& in, bool& failed) {
  if (in.shape.empty()) return {};
  try {
    if (!in.two_year_discharge) throw Error(not_a_number("2-Yr Discharge", in.two_year_text));
    OutletBarrel barrel;
    barrel.shape = outlet_shape_of(in.shape);
    // The rise and span are stored in inches or millimetres and are divided by size_divisor before
    // sizing (e.g. 24 in / 12 = 2 ft); span is read only for non-circular shapes.
    barrel.rise = math::checked_div(text::to_number(in.dia_rise), in.size_divisor);
    if (barrel.shape != OutletShape::circular)
      barrel.span = math::checked_div(text::to_number(in.span), in.size_divisor);
    barrel.slope = text::to_number(in.slope);
    barrel.manning_n = in.manning_n;
    barrel.manning_k = in.manning_k;
    return text::format(outlet_velocity(barrel, *in.two_year_discharge), kShown);
  } catch (const std::exception&) {
    failed = true;
    return {};
  }
}

void derive_bed(const OutfallInputs& in, OutfallDerived& out) {
  const BedMaterial* material = find_bed_material(in.bed);
  if (!material) {
    out.bed_failure = "The Natural Channel Bed Material \"" + in.bed +
                      "\" is none of the list: its Non-Scour Velocity is not known. Choose the bed material.";
    return;
  }
  // The D50 range is set before the velocity is tried, so it still shows when the velocity fails;
  // an unknown bed returns earlier and leaves it empty.
  out.d50_bed = in.english ? material->d50_english : material->d50_metric;
  try {
    // Only a velocity that varies with the depth needs the outlet's flow depth.
    double depth_ft = 0;
    if (!material->constant) {
      const std::optional<double> y = text::try_number(in.depth);
      if (!y)
        throw Error("The permissible velocity of " + in.bed +
                    " needs the Depth of flow at Outlet, which is " +
                    (in.depth.empty() ? std::string("empty.") : "\"" + in.depth + "\", not a number."));
      depth_ft = math::checked(*y * in.to_feet);
    }
    // The velocity comes out in ft/s and is converted only for metric projects.
    // permissible_velocity_value is set only on success, and check_verdict relies on that.
    double v = math::checked(permissible_velocity_fps(*material, depth_ft));
    if (!in.english) v = math::checked(v * in.from_feet);
    out.permissible_velocity_value = v;
    out.permissible_velocity = text::format(v, kShown);
  } catch (const std::exception& e) {
    out.bed_failure = e.what();
  }
}

// Reads out.velocity2 and the permissible velocity, so it must run after outlet_velocity_text and
// derive_bed. An empty verdict always stands.
void check_verdict(const OutfallInputs& in, OutfallDerived& out) {
  if (in.verdict.empty()) return;
  // A verdict is reached with the velocities of an outlet pipe: without one (deleted since the
  // verdict was saved, or unreadable) nothing stands behind it.
  if (in.shape.empty()) {
    out.verdict = VerdictCheck::no_outlet_pipe;
    out.verdict_reason = "the outfall has no outlet pipe whose velocities could give it";
    return;
  }
  const std::optional<double> outlet = text::try_number(out.velocity2);
  if (!outlet) {
    out.verdict = VerdictCheck::velocity_unknown;
    out.verdict_reason = "the 2-Yr Outlet Velocity is not known";
    return;
  }
  if (!out.permissible_velocity_value) {
    out.verdict = VerdictCheck::permissible_unknown;
    out.verdict_reason = "the Non-Scour Velocity for Soil Type is not known";
    return;
  }
  if (in.verdict_basis) {
    // A verdict reached in the window stands only while both shown texts match exactly; a change
    // in the second decimal is enough to set velocity_changed.
    if ((*in.verdict_basis)[0] == out.velocity2 && (*in.verdict_basis)[1] == out.permissible_velocity) return;
    out.verdict = VerdictCheck::velocity_changed;
    out.verdict_reason = "it was reached with the 2-Yr Outlet Velocity " + (*in.verdict_basis)[0] + " " +
                         in.velocity_unit + " and the Non-Scour Velocity for Soil Type " +
                         (*in.verdict_basis)[1] + " " + in.velocity_unit;
    return;
  }
  // Parses the shown text rather than the stored value, so a stored verdict is checked against the
  // rounded number the user sees.
  const double permissible = text::to_number(out.permissible_velocity);
  // Stands when the verdict text's "required" reading agrees with protection_required; any
  // disagreement either way gives does_not_follow.
  if ((in.verdict == kRequired) == protection_required(*outlet, permissible)) return;
  out.verdict = VerdictCheck::does_not_follow;
  out.verdict_reason = "it does not follow from the 2-Yr Outlet Velocity " + out.velocity2 + " " +
                       in.velocity_unit + " and the Non-Scour Velocity for Soil Type " +
                       out.permissible_velocity + " " + in.velocity_unit;
}

// Raises on the first input that fails, in the order read here, so hole_failure names just that
// field. A clay bed needs only the plasticity index; any other bed needs D16 and D84.
ScourHole scour_hole_of(const OutfallInputs& in) {
  if (in.shape.empty()) throw Error("The outfall has no outlet pipe to size a scour hole for.");
  ScourFlow flow;
  if (!in.design_discharge) throw Error(in.design_discharge_failure);
  flow.discharge = *in.design_discharge;
  flow.area = read("Area", in.area);
  flow.hydraulic_radius = read("Hydraulic Radius", in.hydraulic_radius);
  if (in.bed == kClayBed)
    return clay_scour_hole(flow, read("Plasticity Index (PI)", in.plasticity_index), in.to_feet);
  const double d16 = read("(D16) Size", in.d16);
  const double d84 = read("(D84) Size", in.d84);
  return cohesionless_scour_hole(flow, in.gravity, d16, d84);
}

}  // namespace

std::string not_a_number(const std::string& caption, const std::string& text) {
  // E.g. caption "Area" with "" gives "The Area is empty."; with "x" it gives "The Area \"x\" is
  // not a number."
  if (text.empty()) return "The " + caption + " is empty.";
  return "The " + caption + " \"" + text + "\" is not a number.";
}

OutfallDerived derive_outfall_values(const OutfallInputs& in) {
  OutfallDerived out;
  out.velocity2 = outlet_velocity_text(in, out.velocity_failed);
  derive_bed(in, out);
  check_verdict(in, out);
  // The hole is derived only once sized. On failure, hole keeps its empty texts, hole_values stays
  // empty and the reason goes to hole_failure.
  if (in.hole_sized) {
    try {
      const ScourHole h = scour_hole_of(in);
      out.hole = {text::format(h.depth, kShown), text::format(h.width, kShown),
                  text::format(h.length, kShown), text::format(h.location, kShown)};
      out.hole_values = h;
    } catch (const std::exception& e) {
      out.hole_failure = e.what();
    }
  }
  return out;
}

}  // namespace gw::outlet

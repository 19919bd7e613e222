// The Contra Costa panel's computed fields from its inputs, with the end sill's own rule.
#include "outlet/contra_costa_fields.h"

#include "outlet/design_refusal.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"

namespace gw::outlet {

namespace {

constexpr const char* kShown = "0.00";

// The end sill's range, as a share of Y2.
constexpr double kSillLow = 0.06;
constexpr double kSillHigh = 0.1;

std::string shown(double v) { return text::format(v, kShown); }

}  // namespace

ContraCostaFields derive_contra_costa_fields(const ContraCostaFieldsInput& in) {
  ContraCostaFields f;
  // A computed sill that cannot be derived now is not kept; a typed one always is.
  f.sill = in.sill_computed ? std::string() : in.sill;
  if (!in.failure.empty()) {
    f.failure = in.failure;
    return f;
  }
  f.dE = shown(in.basin.dE);
  f.froude = shown(in.basin.froude);
  ContraCostaInput basin = in.basin;
  const std::string ratio = in.ratio.empty() ? std::string(kContraCostaDefaultRatio) : in.ratio;
  const std::optional<double> p = text::try_number(ratio);
  try {
    if (basin.froude <= 3 && !p) throw Error("The L2/h2 Ratio \"" + ratio + "\" is not a number.");
    // A ratio outside the method's range gives no basin, rather than one the method does not cover.
    if (basin.froude <= 3 && !contra_costa_ratio_in_range(*p))
      throw Error("The L2/h2 Ratio " + ratio + " lies outside 2.5 to 7, the range the method covers.");
    basin.ratio = p.value_or(0);
    const ContraCostaBasin b = design_contra_costa_basin(basin);
    f.basin_width = shown(b.basin_width);
    f.LB = shown(b.LB);
    f.L1 = shown(b.L1);
    f.L2 = shown(b.L2);
    f.L3 = shown(b.L3);
    f.h1 = shown(b.h1);
    f.h2 = shown(b.h2);
    f.Y2 = shown(b.Y2);
    f.exit_depth = shown(b.exit_depth);
    f.exit_velocity = shown(b.exit_velocity);
    // Compared as the field shows numbers, to two decimals, so that a sill computed for this
    // very basin always lies within.
    f.sill_low = shown(kSillLow * b.Y2);
    f.sill_high = shown(kSillHigh * b.Y2);
    if (f.sill.empty()) {
      f.sill = shown(b.h3);
      f.sill_computed = true;
    } else if (const std::optional<double> h3 = text::try_number(f.sill)) {
      if (*h3 < text::to_number(f.sill_low) || *h3 > text::to_number(f.sill_high))
        f.sill_outside = "The end sill h3 " + f.sill + " lies outside (0.06 to 0.1)Y2 of this basin, " +
                         f.sill_low + " to " + f.sill_high + " for Y2 " + f.Y2 + ".";
    }
  } catch (const DesignRefused&) {
    f.refused = true;
    f.basin_width = "NONE";
  } catch (const std::exception& e) {
    f.failure = e.what();
    f.dE.clear();
    f.froude.clear();
  }
  return f;
}

HeldSill review_held_sill(const ContraCostaFieldsInput& in) {
  HeldSill held;
  held.sill = in.sill;
  if (in.sill.empty()) return held;
  ContraCostaFieldsInput as_computed = in;
  as_computed.sill_computed = true;
  const ContraCostaFields own = derive_contra_costa_fields(as_computed);
  // No basin from today's inputs: nothing to compare with, the sill stays the engineer's.
  if (!own.sill_computed) return held;
  const std::optional<double> h3 = text::try_number(in.sill);
  if (h3 && shown(*h3) == own.sill) {
    held.computed = true;
    held.sill = own.sill;
    return held;
  }
  ContraCostaFieldsInput as_typed = in;
  as_typed.sill_computed = false;
  held.outside = derive_contra_costa_fields(as_typed).sill_outside;
  held.named = "The outfall's end sill h3 " + (h3 ? in.sill : "\"" + in.sill + "\"") + " is not the " + own.sill +
               " this basin computes (0.1 Y2 for Y2 " + own.Y2 + ")";
  if (!held.outside.empty())
    held.named += "; it lies outside (0.06 to 0.1)Y2 of this basin, " + own.sill_low + " to " + own.sill_high;
  held.named += ".";
  return held;
}

}  // namespace gw::outlet

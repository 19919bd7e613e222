// The Contra Costa panel's computed fields from its inputs: the basin, and the end sill kept when
// the engineer typed it or computed anew when it is the design's own.
#pragma once

#include <optional>
#include <string>

#include "outlet/contra_costa_basin.h"

namespace gw::outlet {

struct ContraCostaFieldsInput {
  // The outlet's values, read from the outfall (dE, Fr, W0, Q, g); `failure` names the outfall
  // field that gave none, and then nothing is designed.
  ContraCostaInput basin;
  std::string failure;
  std::string ratio;           // L2byh2 as the field holds it
  std::string sill;            // txth3 as the field holds it
  bool sill_computed = false;  // that text is the design's own (not typed by the engineer)
};

struct ContraCostaFields {
  // Fr above 3: the design refuses; only dE and Fr are shown, the floor width reads "NONE".
  bool refused = false;
  std::string dE, froude, basin_width, LB, L1, L2, L3, h1, h2, Y2, exit_depth, exit_velocity;
  // The end sill to show, and whether it is the design's own.
  std::string sill;
  bool sill_computed = false;
  // The end sill's range (0.06 to 0.1)Y2 of this basin, "0.00" each; empty when not designed.
  std::string sill_low, sill_high;
  // An end sill the engineer typed that lies outside that range, in words naming it; empty when
  // within (compared at the field's two decimals) or computed.
  std::string sill_outside;
  // Why the basin cannot be designed, naming the input; empty when it is (or is refused).
  std::string failure;
};

// Takes the panel's inputs. Gives every field of the panel formatted "0.00":
// - a ratio that is empty counts 3.5; one that is no finite number, or lies outside 2.5 to 7, fails,
//   naming the field;
// - the end sill: an empty field or a computed one gets 0.1 Y2 of this basin; a typed one is kept,
//   and named when it lies outside 0.06 Y2 .. 0.1 Y2;
// - a refusal (Fr > 3) or a failure leaves the basin fields empty and a computed sill empty too:
//   a computed value that cannot be derived from the current inputs is not kept.
ContraCostaFields derive_contra_costa_fields(const ContraCostaFieldsInput& in);

// An end sill the outfall holds when the energy dissipation window opens: saved with the
// project, or handed back at an earlier opening. Which of them the design computed is not
// stored, so the sill is judged by the basin of today's inputs alone, in every run alike.
struct HeldSill {
  // The basin's own 0.1 Y2 (compared at the field's two decimals): the design's value, which
  // follows the basin from then on. Otherwise the engineer's, kept as held.
  bool computed = false;
  std::string sill;  // the text to show
  // A kept sill that differs from the one this basin computes, in words giving both values and
  // the basin (and its range when it lies outside); empty when there is nothing to name (the
  // design's own, an empty field, or no basin designed from today's inputs).
  std::string named;
  // The range message the analysis would give for the kept sill (ContraCostaFields::sill_outside),
  // so that it is not said twice.
  std::string outside;
};

// Takes the panel's inputs with the held sill in `sill` (`sill_computed` is not read).
HeldSill review_held_sill(const ContraCostaFieldsInput& in);

}  // namespace gw::outlet

// The energy dissipation window's three basin designs: riprap basin, Contra Costa basin and
// USBR Type VI impact basin, with their clear routines and the events of their input fields.
#include "outlet/frmEnergyDissipation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "outlet/contra_costa_basin.h"
#include "outlet/design_refusal.h"
#include "outlet/riprap_basin.h"
#include "outlet/usbr_basin.h"
#include "platform/error/error.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "shell/input_procedures.h"

namespace gw::outlet {

using ui::Buttons;
using ui::Icon;

namespace {

// Most result fields show their values in the "0.00" pattern; the D50 stone sizes use "0.000"
// instead.
std::string two_decimals(double v) { return text::format(v, "0.00"); }

}  // namespace

// ---- riprap basin -----------------------------------------------------------------------

void frmEnergyDissipation::clear_riprap_basin_results() {
  // sizeD50 is not in this list: it follows the riprap class in VDOT_Riprap, through
  // VDOT_Riprap_Click, rather than the outfall.
  for (const char* name :
       {"L_Basin", "L_Pool", "L_Apron", "D_Pool", "T_StoneA", "T_StoneB", "W_Exit", "V_Exit"})
    c(name).set_text("");
}

void frmEnergyDissipation::VDOT_Riprap_Click() {
  // A text that names none of the six classes has no stone size: the field is emptied rather
  // than left showing the size of the class chosen before.
  const std::optional<double> d50 = riprap_class_d50_feet(c("VDOT_Riprap").text());
  // The class's stone size in feet is converted with units().from_feet into the project's length
  // unit and shown to three decimals.
  c("sizeD50").set_text(d50 ? text::format(*d50 * units().from_feet, "0.000") : std::string());
}

// run_design and rederive call this on failure. It also empties element 2 of the shared txtdE and
// txtFRo arrays, which riprap_basin_design fills through outlet_equivalent_depth(2).
void frmEnergyDissipation::clear_riprap_basin_design() {
  clear_riprap_basin_results();
  c("txtdE", 2).set_text("");
  c("txtFRo", 2).set_text("");
}

void frmEnergyDissipation::design_riprap_basin() {
  run_design(design_name::riprap_basin, &frmEnergyDissipation::clear_riprap_basin_design,
             &frmEnergyDissipation::riprap_basin_design);
}

void frmEnergyDissipation::riprap_basin_design() {
  const OutletDepth d = outlet_equivalent_depth(2);
  // The limit applies to the Froude number as shown, to two decimals.
  if (riprap_basin_refuses(d.froude)) {
    clear_riprap_basin_results();
    note_refused(design_name::riprap_basin, kRiprapBasinRefusal);
    if (!quiet_) msg(kRiprapBasinRefusal, Buttons::OK, Icon::Exclamation);
    return;
  }
  clear_riprap_basin_results();
  const Units& u = units();
  RiprapBasinInput in;
  in.dE = d.dE;
  in.froude = d.froude;
  in.tailwater = outfall_number(&OutfallValues::tailwater);
  const std::string cls = c("VDOT_Riprap").text();
  const std::optional<double> d50_feet = riprap_class_d50_feet(cls);
  if (!d50_feet) throw Error("The riprap class \"" + cls + "\" is none of the VDOT standard classes.");
  in.d50 = *d50_feet * u.from_feet;
  in.width = outfall_number(&OutfallValues::basin_width);
  if (!(in.width > 0)) throw Error("The Width of Basin at Outlet must be greater than zero.");
  in.discharge = outlet_discharge();
  // Written as !(x > 0) so that a NaN is refused along with zero and negative numbers.
  if (!(in.discharge > 0)) throw Error("The Discharge must be greater than zero.");
  in.gravity = u.gravity;
  const RiprapBasin b = outlet::design_riprap_basin(in);
  // sizeD50 takes the stone size the design used, to three decimals, replacing the one shown for
  // the class.
  c("sizeD50").set_text(text::format(b.d50, "0.000"));
  c("L_Pool").set_text(two_decimals(b.pool_length));
  c("L_Basin").set_text(two_decimals(b.basin_length));
  c("D_Pool").set_text(two_decimals(b.pool_depth));
  c("L_Apron").set_text(two_decimals(b.apron_length));
  c("T_StoneA").set_text(two_decimals(b.apron_thickness));
  c("T_StoneB").set_text(two_decimals(b.basin_thickness));
  c("W_Exit").set_text(two_decimals(b.exit_width));
  c("V_Exit").set_text(two_decimals(b.exit_velocity));
}

// ---- Contra Costa basin -----------------------------------------------------------------

void frmEnergyDissipation::clear_contra_costa_results() {
  // The engineer's ratio in L2byh2 and sill in txth3 are left as they stand.
  c("txtdE", 1).set_text("");
  c("txtFRo", 1).set_text("");
  for (const char* name :
       {"txtWbasin", "txtLB", "txtL1", "txtL2", "txtL3", "txth1", "txth2", "txtyc", "txtVelocityc"})
    c(name).set_text("");
}

void frmEnergyDissipation::design_contra_costa_basin() {
  run_design(design_name::contra_costa, &frmEnergyDissipation::clear_contra_costa_results,
             &frmEnergyDissipation::contra_costa_design);
}

ContraCostaFields frmEnergyDissipation::contra_costa_fields() {
  return derive_contra_costa_fields(contra_costa_input());
}

ContraCostaFieldsInput frmEnergyDissipation::contra_costa_input() {
  ContraCostaFieldsInput in;
  // A failure of the outfall's inputs is kept as text instead of raised, so the ratio and sill
  // fields can still be derived and shown. contra_costa_design raises it afterwards.
  try {
    const OutletDepth d = outlet_equivalent_depth(1);
    in.basin.dE = d.dE;
    in.basin.froude = d.froude;
    in.basin.width = outfall_number(&OutfallValues::basin_width);
    in.basin.discharge = outlet_discharge();
    in.basin.gravity = units().gravity;
  } catch (const std::exception& e) {
    in.failure = e.what();
  }
  in.ratio = c("L2byh2").text();
  in.sill = c("txth3").text();
  in.sill_computed = sill_computed_;
  return in;
}

void frmEnergyDissipation::show_contra_costa(const ContraCostaFields& f) {
  // With writing_ set, the txth3 observer and rederive both ignore these writes, so showing the
  // fields never starts another derivation.
  writing_ = true;
  c("txtdE", 1).set_text(f.dE);
  c("txtFRo", 1).set_text(f.froude);
  c("txtWbasin").set_text(f.basin_width);
  c("txtLB").set_text(f.LB);
  c("txtL1").set_text(f.L1);
  c("txtL2").set_text(f.L2);
  c("txtL3").set_text(f.L3);
  c("txth1").set_text(f.h1);
  c("txth2").set_text(f.h2);
  c("txtY2").set_text(f.Y2);
  // The engineer's end sill stays; the design's own follows the basin.
  c("txth3").set_text(f.sill);
  // Records whether txth3 now holds the design's own sill. The next contra_costa_input passes this
  // on, so a computed sill follows the basin while a typed one stays.
  sill_computed_ = f.sill_computed;
  c("txtyc").set_text(f.exit_depth);
  c("txtVelocityc").set_text(f.exit_velocity);
  writing_ = false;
}

void frmEnergyDissipation::name_sill(const ContraCostaFields& f) {
  // sill_named_ holds the last message shown, so the same out-of-range sill is named only once,
  // however many times it is derived again; a different message is shown and then remembered.
  if (f.sill_outside.empty() || f.sill_outside == sill_named_) return;
  sill_named_ = f.sill_outside;
  msg("Contra Costa Basin: " + f.sill_outside + " It is kept as typed; empty the field for the computed one.",
      Buttons::OK, Icon::Exclamation);
}

void frmEnergyDissipation::contra_costa_design() {
  Control& ratio = c("L2byh2");
  // An empty ratio gets the default before deriving, so the design always has a ratio to work
  // from.
  if (ratio.text().empty()) ratio.set_text(kContraCostaDefaultRatio);
  const ContraCostaFields f = contra_costa_fields();
  show_contra_costa(f);
  if (f.refused) {
    note_refused(design_name::contra_costa, kContraCostaRefusal);
    if (!quiet_) msg(kContraCostaRefusal);
    return;
  }
  // The failure is raised only after the fields are shown; run_design or rederive then empties the
  // panel through clear_contra_costa_results.
  if (!f.failure.empty()) throw Error(f.failure);
  // The out-of-range sill goes into the note even on a quiet run; only the message waits for a run
  // that is not quiet.
  if (!f.sill_outside.empty()) note(design_name::contra_costa, f.sill_outside + " It is kept as typed.");
  if (!quiet_) name_sill(f);
}

void frmEnergyDissipation::rederive(const char* design, void (frmEnergyDissipation::*body)(),
                                    void (frmEnergyDissipation::*clear)()) {
  // Also keeps one derivation from starting another: a design that writes its own input fields
  // runs with quiet_ set.
  if (!analysed_ || quiet_ || writing_) return;
  quiet_ = true;
  // The old note is emptied first so that only what this run finds reaches the workbook.
  notes_[design].clear();
  try {
    (this->*body)();
  } catch (const std::exception& e) {
    // Nothing designed from other inputs stays on show, nor reaches the workbook.
    try {
      (this->*clear)();
    } catch (const std::exception&) {}
    note_failure(design, e);
  }
  quiet_ = false;
}

void frmEnergyDissipation::wire_derivation() {
  // Each observer derives one design again, quietly, when the text of one of that design's inputs
  // changes; rederive ignores these calls until the first analysis.
  c("L2byh2").observe([this](Control&, ui::Prop p) {
    if (p == ui::Prop::Text)
      rederive(design_name::contra_costa, &frmEnergyDissipation::contra_costa_design, &frmEnergyDissipation::clear_contra_costa_results);
  });
  c("txth3").observe([this](Control&, ui::Prop p) {
    // Writes made by show_contra_costa are skipped here. Without that check, showing the computed
    // sill would mark it as the engineer's own.
    if (p != ui::Prop::Text || writing_) return;
    // What the engineer puts there is theirs.
    sill_computed_ = false;
    rederive(design_name::contra_costa, &frmEnergyDissipation::contra_costa_design, &frmEnergyDissipation::clear_contra_costa_results);
  });
  c("VDOT_Riprap").observe([this](Control&, ui::Prop p) {
    if (p == ui::Prop::Text)
      rederive(design_name::riprap_basin, &frmEnergyDissipation::riprap_basin_design, &frmEnergyDissipation::clear_riprap_basin_design);
  });
}

void frmEnergyDissipation::L2byh2_LostFocus() {
  Control& box = c("L2byh2");
  if (box.text().empty()) box.set_text(kContraCostaDefaultRatio);
  // A text that reads as no number (a pasted word, a lone point) gets the range message too.
  const std::optional<double> x = text::try_number(box.text());
  // A ratio out of range keeps its text; the engineer only gets the range message.
  if (!x || !contra_costa_ratio_in_range(*x)) {
    msg(kContraCostaRatioRange, Buttons::OK, Icon::Exclamation);
    return;
  }
  // A number in range is rewritten to two decimals, "4" becoming "4.00". Writing the text this way
  // is what the L2byh2 observer sees, so it derives the Contra Costa fields again.
  box.set_text(two_decimals(*x));
}

void frmEnergyDissipation::txth3_LostFocus() {
  Control& box = c("txth3");
  const std::string& t = box.text();
  // Leading blanks are dropped. For an all-blank text, find_first_not_of returns npos, the min
  // turns it into the length, and the substring is empty.
  const std::string trimmed = t.substr(std::min(t.find_first_not_of(' '), t.size()));
  box.set_text(text::format_text(trimmed, "0.00"));
  // A sill typed outside its range for the basin designed is named, not used silently.
  if (analysed_ && !sill_computed_) {
    const ContraCostaFields f = contra_costa_fields();
    if (!f.refused && f.failure.empty()) name_sill(f);
  }
}

// ---- USBR Type VI impact basin ----------------------------------------------------------

void frmEnergyDissipation::clear_usbr_results() {
  // USBRsize holds 15 cells: cell 0 takes the basin width and cells 1 to 14 take the fourteen
  // dimensions that usbr_design writes.
  c("txtdE", 0).set_text("");
  c("txtFRo", 0).set_text("");
  for (const char* name : {"txtHo", "txtHL", "txtHe", "txtdB", "txtVB"}) c(name).set_text("");
  for (int k = 0; k < 15; ++k) c("USBRsize", k).set_text("");
}

void frmEnergyDissipation::design_usbr_type6_basin() {
  run_design(design_name::usbr, &frmEnergyDissipation::clear_usbr_results,
             &frmEnergyDissipation::usbr_design);
}

void frmEnergyDissipation::usbr_design() {
  // Clearing first means a design that stops part-way never leaves numbers from an earlier run
  // beside new ones.
  clear_usbr_results();
  const Units& u = units();
  UsbrInput in;
  in.discharge = outlet_discharge();
  in.velocity = outfall_number(&OutfallValues::velocity);
  in.to_feet = u.to_feet;
  in.from_feet = u.from_feet;
  try {
    check_usbr_limits(in.discharge, in.velocity, in.to_feet);
  } catch (const DesignRefused& e) {
    note_refused(design_name::usbr, e.what());
    msg(e.what());
    return;
  }
  // The equivalent depth is taken only once the limits pass, so a refused case leaves txtdE(0) and
  // txtFRo(0) empty from the clearing above.
  const OutletDepth d = outlet_equivalent_depth(0);
  in.dE = d.dE;
  in.froude = d.froude;
  in.gravity = u.gravity;
  const UsbrBasin b = design_usbr_basin(in);
  c("txtHo").set_text(two_decimals(b.Ho));
  c("USBRsize", 0).set_text(two_decimals(b.width));
  for (int k = 0; k < 14; ++k) c("USBRsize", k + 1).set_text(two_decimals(b.dims[k]));
  // The width lies beyond the standard table: the dimensions are still filled, from the widest
  // basin, while the note and a message say so.
  if (b.beyond_table) {
    const std::string wider = "The basin width " + two_decimals(b.width) + " " + std::string(u.length_name) +
                              " is wider than the widest standard basin, " +
                              two_decimals(kUsbrWidestBasinFeet * u.from_feet) + " " + std::string(u.length_name) +
                              "; the dimensions shown are those of the widest basin.";
    note(design_name::usbr, wider);
    // The note's opening capital is swapped for a lower-case letter after the design's name, so
    // "The basin width 12.00 ft ..." becomes "USBR Type VI Basin: the basin width 12.00 ft ...".
    msg("USBR Type VI Basin: t" + wider.substr(1), Buttons::OK, Icon::Exclamation);
  }
  // The head loss and exit energy are shown even when no exit depth follows from them.
  c("txtHL").set_text(two_decimals(b.HL));
  c("txtHe").set_text(two_decimals(b.He));
  // An exit depth is designed only when a depth below the equivalent depth meets the exit energy.
  if (!b.exit_found || !b.exit_velocity) {
    const std::string no_exit = "No exit depth below the equivalent depth " + two_decimals(d.dE) + " " +
                                std::string(u.length_name) + " meets the exit energy He " + two_decimals(b.He) +
                                " " + std::string(u.length_name) + "; dB and VB are not designed.";
    note(design_name::usbr, no_exit);
    msg("USBR Type VI Basin: " + no_exit, Buttons::OK, Icon::Exclamation);
    return;
  }
  c("txtdB").set_text(two_decimals(b.exit_depth));
  c("txtVB").set_text(two_decimals(*b.exit_velocity));
}

// ---- events of the basin panels' input fields ---------------------------------------------

void frmEnergyDissipation::wire_basin_fields() {
  // The click shows the stone size of the chosen class at once, before any analysis has run.
  c("VDOT_Riprap").on_click = [this] { VDOT_Riprap_Click(); };
  for (const char* name : {"L2byh2", "txth3"}) {
    Control& box = c(name);
    // Captures the control by reference, so the handler selects the text of that same field every
    // time it gains focus.
    box.on_got_focus = [&box] { shell::select_all_text(box); };
    shell::numeric_field(box);
  }
  c("L2byh2").on_lost_focus = [this] { L2byh2_LostFocus(); };
  c("txth3").on_lost_focus = [this] { txth3_LostFocus(); };
}

}  // namespace gw::outlet

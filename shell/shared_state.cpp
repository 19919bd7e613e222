// Reading the program-wide variables by name.
#include "shell/shared_state.h"

#include <functional>
#include <map>

#include "platform/text/ascii_case.h"
#include "platform/text/general.h"

namespace gw::shell {

namespace {

// A flag reads "True" or "False", the spelling the scenario checks compare against.
std::string flag(bool b) { return b ? "True" : "False"; }
std::string num(double d) { return gw::text::general(d); }

using Getter = std::function<std::string(const SharedState&)>;

// Keyed by each variable's own name, compared with letter case. The transparent std::less<> lets
// `lookup` find a std::string_view key without building a std::string. The table is built once, on
// the first call.
const std::map<std::string, Getter, std::less<>>& getters() {
  // Each macro turns `#n` into the key and reads member `n` of part `p`. GW_TEXT gives the text as
  // it is, GW_FLAG passes it through `flag` and GW_NUM through `num`. For example,
  // GW_NUM(rainfall, idf_e) becomes {"idf_e", getter returning num(s.rainfall.idf_e)}.
  static const std::map<std::string, Getter, std::less<>> g = {
#define GW_TEXT(p, n)                              \
  {                                                \
#n, [](const SharedState& s) { return s.p.n; } \
  }
#define GW_FLAG(p, n)                                    \
  {                                                      \
#n, [](const SharedState& s) { return flag(s.p.n); } \
  }
#define GW_NUM(p, n)                                    \
  {                                                     \
#n, [](const SharedState& s) { return num(s.p.n); } \
  }
      GW_TEXT(project, current_project_name),
      GW_TEXT(project, current_project_id),
      GW_TEXT(project, project_state),
      GW_TEXT(project, project_county),
      GW_TEXT(project, project_noaa_station),
      GW_TEXT(project, project_location),
      GW_TEXT(project, project_designer),
      GW_TEXT(project, inlet_db_path),
      GW_TEXT(project, project_major_release),
      GW_TEXT(project, product_name),
      {"legacy_project", [](const SharedState& s) { return flag(s.project.legacy_project()); }},
      {"project_kind", [](const SharedState& s) { return std::string(kind_name(s.project.project_kind)); }},
      GW_TEXT(project, project_db_path),
      GW_FLAG(project, project_update_mode),
      GW_TEXT(connections, rainfall_db_path),
      GW_TEXT(rainfall, idf_a),
      GW_TEXT(rainfall, idf_b),
      GW_TEXT(rainfall, idf_d),
      GW_NUM(rainfall, idf_e),
      // The unit system and its constants under the names the program shows them by.
      {"unit_system", [](const SharedState& s) { return s.unit_system(); }},
      {"manning_k",
       [](const SharedState& s) { return gw::text::general_single(s.units().manning_k_single); }},
      {"inch_mm_factor",
       [](const SharedState& s) { return gw::text::general_single(s.units().inch_mm_factor); }},
      {"dia_divisor", [](const SharedState& s) { return num(s.units().size_divisor); }},
      {"rational_divisor", [](const SharedState& s) { return num(s.units().rational_divisor); }},
      {"to_feet_factor", [](const SharedState& s) { return num(s.units().to_feet); }},
      {"from_feet_factor", [](const SharedState& s) { return num(s.units().from_feet); }},
      {"gravity", [](const SharedState& s) { return num(s.units().gravity); }},
      GW_TEXT(discharge, structure_intensity),
      GW_TEXT(discharge, upstream_intensity1),
      GW_TEXT(discharge, upstream_intensity2),
      GW_TEXT(discharge, upstream_intensity3),
      GW_TEXT(discharge, upstream_intensity4),
      GW_TEXT(discharge, upstream_q1),
      GW_TEXT(discharge, upstream_q2),
      GW_TEXT(discharge, upstream_q3),
      GW_TEXT(discharge, upstream_q4),
      GW_TEXT(handover, pipe_form_mode),
      GW_TEXT(handover, pipe_form_id),
      GW_TEXT(handover, old_pipe_number),
      GW_TEXT(handover, new_pipe_number),
      GW_TEXT(handover, found_pipe_number),
      GW_FLAG(handover, pipe_design_done),
      GW_TEXT(handover, last_folder),
      {"area_row_count", [](const SharedState& s) { return std::to_string(s.handover.area_row_count); }},
      GW_TEXT(handover, standard_diameter),
      GW_NUM(handover, full_flow_area),
      {"number_format", [](const SharedState& s) { return s.number_format(); }},
#undef GW_TEXT
#undef GW_FLAG
#undef GW_NUM
  };
  return g;
}

}  // namespace

// `current` breaks out to the final return, so any value outside the three cases also reads
// "current".
const char* kind_name(ProjectKind kind) {
  switch (kind) {
    case ProjectKind::older:
      return "older";
    case ProjectKind::legacy:
      return "legacy";
    case ProjectKind::current:
      break;
  }
  return "current";
}

// Compares the text case-insensitively with each system's name in turn and returns that constant's
// own spelling. For example, "metric" gives kMetricName. No match, the empty text included, gives
// the empty text.
std::string unit_system_of(const std::string& units) {
  for (std::string_view system : {kEnglishName, kMetricName})
    if (text::iequals(units, system)) return std::string(system);
  return {};
}

// Text naming no system is kept as given, and `units_of` derives the constants from that same
// text. `close_project` passes "" this way to clear the system.
void SharedState::set_unit_system(std::string units_text) {
  // "English" or "metric" in any letter case names that system; keep its canonical name so
  // the text and the constants always agree.
  if (std::string system = unit_system_of(units_text); !system.empty()) units_text = std::move(system);
  // The constants must be computed before the next line moves `units_text` away, because the move
  // leaves it empty.
  units_ = units_of(units_text);
  unit_system_ = std::move(units_text);
}

// Each getter runs at the time of the call, so the result reflects the state as it is now rather
// than as it was when the table was built.
std::optional<std::string> SharedState::lookup(std::string_view name) const {
  auto& g = getters();
  auto it = g.find(name);
  // An unknown name, or a name spelled in a different letter case, gives nullopt rather than an
  // empty value.
  if (it == g.end()) return std::nullopt;
  return it->second(*this);
}

}  // namespace gw::shell

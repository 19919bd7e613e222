// The pipe design window's record access: opening, binding, adding, cancelling and writing PIPE records, the
// upstream-pipe list and the pipe searches.
#include <algorithm>
#include <cctype>

#include "design/frmpipemain.h"
#include "platform/db/text_table.h"
#include "platform/error/error.h"
#include "shell/desktop.h"
#include "shell/save_failure.h"

namespace gw::design {

using ui::Buttons;
using ui::Icon;

namespace {

// Controls bound in every project, in binding order, up to the third upstream slot.
const std::vector<std::string> kBoundHead = {
    "pipe_number",    "project_id",     "pipe_length",    "pipe_elein",
    "pipe_eleout",    "pipe_shape",     "pipe_skew",      "pipe_dia",
    "pipe_mat",       "pipe_mann",      "numofpipes",     "pipe_slope",
    "span",           "rise",           "nodein_type",    "nodein_no",
    "nodein_station", "nodein_offset",  "nodein_offloc",  "nodein_topele",
    "nodein_shaping", "nodeout_type",   "nodeout_no",     "nodeout_station",
    "nodeout_offset", "nodeout_offloc", "nodeout_topele", "structure_discharge",
    "pipe_discharge", "pipe_I",         "accumulated_ca", "accumulated_Tc",
    "structure_area", "structure_ca",   "structure_Tc",   "pipe_cf",
    "prenode1",       "preca1",         "preTc1",         "preflowtime1",
    "prenode2",       "preca2",         "preTc2",         "preflowtime2",
    "prenode3",       "preca3",         "preTc3",         "preflowtime3"};
// Bound only in current projects: a legacy table has none of these columns.
const std::vector<std::string> kBoundCurrentOnly = {"dischargeval", "prenode4", "preca4", "preTc4",
                                                    "preflowtime4"};
// Bound in every project after the current-only group, so a current project binds head,
// current-only, then tail, and a legacy one binds head then tail.
const std::vector<std::string> kBoundTail = {
    "lateral_discharge", "pareabufstr",    "pcbufstr",       "PTcStr",        "pTcStr2",
    "PTcoptionstr",      "capacity",       "friction_slope", "hyd_radius",    "energy",
    "pipe_WP",           "critical_depth", "pipe_flowdepth", "pipe_areaflow", "pipe_velocity",
    "flow_time",         "FROUDE_NO",      "flow_type",      "pipe_summary",  "pipe_storm_freq"};

// ASCII upper-casing that turns a control name into its PIPE column name, for example "pipe_I"
// into "PIPE_I" and "FROUDE_NO" unchanged. The cast to unsigned char keeps std::toupper defined
// for bytes above 127.
std::string upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// Opening options of both record sets: client-side snapshots of the project connection.
db::Connection& project_connection(shell::SharedState& v) {
  // A missing or closed project connection becomes an error, and the callers report it through
  // their catch blocks.
  if (!v.connections.project_connection || !v.connections.project_connection->is_open())
    throw gw::Error("Operation is not allowed when the object is closed.");
  return *v.connections.project_connection;
}

}  // namespace

// The thirteen computed results that a new pipe and clear_pipe_results blank. They are also in
// kBoundTail, so a stored record brings its own.
const std::array<const char*, 13> frmpipemain::kResultFields = {
    "capacity",       "friction_slope", "hyd_radius",    "energy",        "pipe_WP",
    "critical_depth", "pipe_flowdepth", "pipe_areaflow", "pipe_velocity", "flow_time",
    "FROUDE_NO",      "flow_type",      "pipe_summary"};

// Built once, on the first call, into function statics, so the returned reference stays valid for
// the program's life. A current project gets 48 + 5 + 20 = 73 names and a legacy one 48 + 20 = 68.
const std::vector<std::string>& frmpipemain::bound_controls(bool legacy) {
  static const std::vector<std::string> current = [] {
    std::vector<std::string> v = kBoundHead;
    v.insert(v.end(), kBoundCurrentOnly.begin(), kBoundCurrentOnly.end());
    v.insert(v.end(), kBoundTail.begin(), kBoundTail.end());
    return v;
  }();
  static const std::vector<std::string> old = [] {
    std::vector<std::string> v = kBoundHead;
    v.insert(v.end(), kBoundTail.begin(), kBoundTail.end());
    return v;
  }();
  return legacy ? old : current;
}

// Replaces adopipeRS with a fresh record set, hooks its events and opens either every pipe by
// number or the one pipe named. When an open fails, the message is shown and adopipeRS is left as
// the new, unopened set.
void frmpipemain::get_pipe_records(const std::string& wherestr) {
  state_.slope_derived(false);  // a record read shows its own stored slope
  shell::SharedState& v = vars();
  try {
    // The binding must let go of the record set it replaces.
    if (binding_.recordset() == adopipeRS.get()) {
      binding_.detach();
      state_.unbind();
    }
    adopipeRS = std::make_shared<db::Recordset>();
    adopipeRS->will_change_record = [this](db::ChangeReason reason, bool& cancel) {
      adopipeRS_WillChangeRecord(reason, cancel);
    };
    adopipeRS->move_complete = [this] { adopipeRS_MoveComplete(); };
    if (wherestr.empty())
      adopipeRS->open(project_connection(v), "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
    else
      adopipeRS->open(project_connection(v), "SELECT * FROM PIPE WHERE PIPE_NUMBER = ?", {wherestr});
    // A legacy table has no DISCHARGEVAL column, so the mode is derived from STRUCTURE_INPUT of
    // the current row. An integer 1, a real 1.0 or the text "1" give "INP", and any other value
    // gives "CRM".
    if (v.project.legacy_project() && adopipeRS->record_count() >= 1) {
      db::Value input = adopipeRS->value("STRUCTURE_INPUT");
      bool entered = input.kind() == db::Value::Kind::integer ? input.integer() == 1
                     : input.kind() == db::Value::Kind::real  ? input.real() == 1.0
                                                              : input.text() == "1";
      c("dischargeval").set_text(entered ? "INP" : "CRM");
    }
  } catch (const std::exception& e) {
    msg(e.what());
  }
}

// The qureymode argument is ignored. The upstream-pipe lists are rebuilt from the PIPE_NUMBER
// column, and prenode4 is filled only in current projects.
void frmpipemain::get_pipe_list(const std::string& qureymode) {
  shell::SharedState& v = vars();
  try {
    (void)qureymode;  // a new query and a requery read the saved pipes afresh alike
    state_.lists_dropped();
    upstream_links_.clear();
    for (const char* n : {"prenode1", "prenode2", "prenode3"}) c(n).clear_items();
    // The lists need the pipe numbers alone, which the table's index gives without reading
    // the pipes; a row reads its own pipe's values (saved_pipe). The four lists share one
    // list of numbers.
    prepipeRS.reset();
    const auto numbers = std::make_shared<const std::vector<std::string>>(
        db::read_text_column(project_connection(v), "select PIPE_NUMBER from PIPE Order by PIPE_NUMBER"));
    for (const char* n : {"prenode1", "prenode2", "prenode3"}) c(n).set_items(numbers);
    if (!v.project.legacy_project()) {
      c("prenode4").clear_items();
      c("prenode4").set_items(numbers);
    }
    state_.pipe_list_filled();
  } catch (const std::exception& e) {
    msg(e.what());
  }
}

// Rebuilds upstream_links_ from every pipe's PRENODE columns. state_.links_filled runs only when
// the whole read succeeds. On failure the links stay empty, and the result is whatever
// state_.links_read reports.
bool frmpipemain::read_upstream_links() {
  shell::SharedState& v = vars();
  upstream_links_.clear();
  state_.links_dropped();
  try {
    // Who names whom, in one pass over the table: leaving a row then needs no search of it.
    const bool legacy = v.project.legacy_project();
    db::read_text_rows(project_connection(v),
                       legacy ? "select PIPE_NUMBER, PRENODE1, PRENODE2, PRENODE3 from PIPE"
                              : "select PIPE_NUMBER, PRENODE1, PRENODE2, PRENODE3, PRENODE4 from PIPE",
                       [this](std::vector<std::string>& f) {
                         // f[0] is the pipe's number and the rest are its three or four PRENODE
                         // values, depending on the query.
                         upstream_links_.add(f[0], std::vector<std::string>(f.begin() + 1, f.end()));
                       });
    upstream_links_.finish();
    state_.links_filled();
  } catch (const std::exception&) {
    // The row checks search the table instead.
    upstream_links_.clear();
  }
  return state_.links_read();
}

// Each call opens a new set for one pipe and stores it in prepipeRS. The returned reference
// therefore holds only until the next call or until get_pipe_list resets it.
db::Recordset& frmpipemain::saved_pipe(const std::string& number) {
  auto pipe = std::make_shared<db::Recordset>();
  pipe->open(project_connection(vars()),
             "select PIPE_NUMBER, ACCUMULATED_CA,ACCUMULATED_TC,FLOW_TIME,PIPE_DISCHARGE from PIPE "
             "where PIPE_NUMBER = ?",
             {number});
  prepipeRS = std::move(pipe);
  return *prepipeRS;
}

// Binds each control to the column named by its upper-cased name. It does nothing when no record
// set has been made.
void frmpipemain::attach_pipe_datasource() {
  const bool legacy = vars().project.legacy_project();
  try {
    if (!adopipeRS) return;
    binding_.attach(*adopipeRS);
    state_.bind();
    for (const std::string& name : bound_controls(legacy)) binding_.bind(c(name), upper(name));
    // Shape and material are read straight from the record only when it stands on a row; on bof,
    // eof or an empty set the controls keep their texts.
    if (adopipeRS->is_open() && adopipeRS->record_count() >= 1 && !adopipeRS->bof() && !adopipeRS->eof()) {
      c("pipe_shape").set_text(adopipeRS->field("PIPE_SHAPE"));
      c("pipe_mat").set_text(adopipeRS->field("PIPE_MAT"));
    }
    // Texts of older releases take their present names; the record holds them from now on.
    if (c("pipe_shape").text() == "Rectangulr") c("pipe_shape").set_text("Box");
    if (c("pipe_mat").text() == "CMP") c("pipe_mat").set_text("CMP (Small Corr.)");
  } catch (const std::exception&) {
    // The controls not reached keep their previous binding.
  }
}

// Detaches and clears the data field of each bound name. find may return null, so a name without a
// control is skipped.
void frmpipemain::clear_pipe_datasource() {
  binding_.detach();
  state_.unbind();
  for (const std::string& name : bound_controls(vars().project.legacy_project()))
    if (Control* ctl = find(name)) ctl->data_field.clear();
}

void frmpipemain::adopipeRS_MoveComplete() {
  if (!is_loaded()) return;
  c("lblStatus").set_caption(c("pipe_number").text());
  c("StatusBar").set_panel(2, c("pipe_shape").text() + " - " + c("pipe_mat").text());
}

// Only marks the pipe unsolved, on a new record or on the first edit of one. cancel is never set,
// so no move is refused.
void frmpipemain::adopipeRS_WillChangeRecord(db::ChangeReason reason, bool& cancel) {
  (void)cancel;
  if (reason == db::ChangeReason::add_new || reason == db::ChangeReason::first_change) state_.mark_unsolved();
}

// Moves to the last record before adding when there are records, then fills a new pipe's defaults
// and the current project id.
void frmpipemain::pipeAdd() {
  try {
    if (!adopipeRS || !adopipeRS->is_open())
      throw gw::Error("Operation is not allowed when the object is closed.");
    if (adopipeRS->record_count() > 0) adopipeRS->move_last();
    adopipeRS->add_new();
    c("lblStatus").set_caption("");
    c("project_id").set_text(vars().project.current_project_id);
    init_pipe_data();
  } catch (const std::exception& e) {
    msg(e.what());
  }
}

// Does nothing when the set is closed or not editing. It cancels the pending change for any edit
// mode other than in_progress.
void frmpipemain::pipeCancel() {
  try {
    if (!adopipeRS || !adopipeRS->is_open()) return;
    db::EditMode mode = adopipeRS->edit_mode();
    if (mode == db::EditMode::none) return;
    if (mode != db::EditMode::in_progress) adopipeRS->cancel_update();
  } catch (const std::exception& e) {
    msg(e.what());
  }
}

// Legacy tables keep the mode as two opposite flags, for example "INP" writes STRUCTURE_INPUT 1
// and STRUCTURE_COMPUTE 0.
bool frmpipemain::pipeUpdate() {
  try {
    if (!adopipeRS || !adopipeRS->is_open())
      throw gw::Error("Operation is not allowed when the object is closed.");
    if (vars().project.legacy_project()) {
      const bool entered = c("dischargeval").text() == "INP";
      adopipeRS->set_field("STRUCTURE_INPUT", db::Value(entered ? 1 : 0));
      adopipeRS->set_field("STRUCTURE_COMPUTE", db::Value(entered ? 0 : 1));
    }
    adopipeRS->update();
  } catch (const std::exception& e) {
    // The record stays pending and the record set open; the save reports the failure, naming
    // the pipe, the file and why the file took no write.
    update_failure_ = shell::refused_save_text(e, "Pipe " + c("pipe_number").text() + " could not be saved in",
                                               vars().project.project_db_path)
                          .value_or("Data Update Error!");
    return false;
  }
  // After a successful write the binding is released and the set closed, so editing again needs a
  // new get_pipe_records and attach.
  c("lblStatus").set_caption(c("pipe_number").text());
  binding_.detach();
  state_.unbind();
  adopipeRS->close();
  return true;
}

// Sets a new pipe's defaults: a circular concrete pipe with n 0.013, the minimum Tc of 5.0, storm
// frequency 2 and entered discharge. In a metric project it also fills the metric diameter list,
// selects 450 and sets the metric unit captions. An English project only gets diameter 18 and
// keeps its list and captions.
void frmpipemain::init_pipe_data() {
  const shell::SharedState& v = vars();
  c("pipe_shape").set_text("Circular");
  for (const char* size : {"span", "rise"}) {
    c(size).set_enabled(false);
    c(size).set_back_color(ui::kLockedColor);
  }
  // A circular pipe's diameter and material apply, also after an arch pipe was shown.
  c("pipe_dia").set_enabled(true);
  c("pipe_dia").set_back_color(ui::kWindowColor);
  c("pipe_mat").set_enabled(true);
  c("pipe_mat").set_text("Concrete");
  c("pipe_mann").set_text("0.013");
  if (!v.units().english()) {
    c("pipe_dia")
        .set_items(
            {"300", "375", "450", "600", "750", "900", "1050", "1200", "1350", "1500", "1650", "1800"});
    c("pipe_dia").set_text("450");
    for (int i = 0; i < 8; ++i) c("pftm", i).set_caption("m");
    for (int i = 0; i < 2; ++i) c("pftpftmpm", i).set_caption("m/m");
    for (int i = 0; i < 4; ++i) c("inmm", i).set_caption(i == 0 ? "mm/hr" : "mm");  // 0: intensity
    for (int i = 0; i < 4; ++i) c("pcfscms", i).set_caption("cms");
    c("lblftmpsec").set_caption("m/sec");
    c("lblarea").set_caption("Ha");
    c("lblsqftm").set_caption("sqm");
  } else {
    c("pipe_dia").set_text("18");
  }
  c("numofpipes").set_text("1");
  c("nodein_shaping").set_text("NO");
  c("structure_discharge").set_text("0.0");
  c("pipe_discharge").set_text("0.0");
  c("pipe_storm_freq").set_items(rational::storm_frequencies(v.project.legacy_project()));
  c("pipe_storm_freq").set_text("2");
  c("pipe_I").set_text("0.0");
  c("accumulated_ca").set_text("0.0");
  c("accumulated_Tc").set_text("5.0");
  c("structure_area").set_text("0.0");
  c("structure_ca").set_text("0.0");
  c("structure_Tc").set_text("5.0");
  c("Check_ComputeTc").set_value(0);
  c("pipe_cf").set_text("0.0");
  // All four upstream rows are reset, also in a legacy project where the fourth is hidden.
  for (int n = 1; n <= 4; ++n) {
    std::string k = std::to_string(n);
    c("preca" + k).set_text("0.0");
    c("preTc" + k).set_text("0.0");
    c("preflowtime" + k).set_text("0.0");
  }
  for (const char* r : kResultFields) c(r).set_text("");
  for (const char* buffer : {"pareabufstr", "pcbufstr", "PTcStr", "pTcStr2", "PTcoptionstr"})
    c(buffer).set_text("");
  // The entered-mode option and its mode text are set last, after every value the mode depends on.
  c("structure_input1").set_value(1);
  c("dischargeval").set_text("INP");
}

void frmpipemain::clear_pipe_results() {
  for (const char* r : kResultFields) c(r).set_text("");
}

// Looks for a stored pipe by listname. It returns found, the first match's number in pipe, and
// failed when the query threw. Any listname it does not know returns an empty result without a
// query, with the handover number left cleared.
frmpipemain::PipeSearch frmpipemain::search_pipes(const std::string& boundtxt, const std::string& listname,
                                                  const std::string& exclude_pipe) {
  shell::SharedState& v = vars();
  v.handover.found_pipe_number.clear();
  std::string sql;
  std::vector<db::Value> params;
  const bool upstream =
      listname == "PRENODE1" || listname == "PRENODE2" || listname == "PRENODE3" || listname == "PRENODE4";
  // A PRENODE name searches all upstream columns, not just the one named. For example, "P7" with
  // exclude_pipe "P9" in a current project runs the four-column OR inside a subquery that drops
  // P9, with the parameters P7, P7, P7, P7, P9.
  if (upstream) {
    sql = "select PIPE_NUMBER from PIPE WHERE PRENODE1 = ? OR PRENODE2 = ? OR PRENODE3 = ?";
    params = {boundtxt, boundtxt, boundtxt};
    if (!v.project.legacy_project()) {
      sql += " OR PRENODE4 = ?";
      params.emplace_back(boundtxt);
    }
    if (!exclude_pipe.empty()) {
      sql = "select PIPE_NUMBER from (" + sql + ") WHERE PIPE_NUMBER <> ?";
      params.emplace_back(exclude_pipe);
    }
  } else if (listname == "PIPE_NUMBER") {
    // A number search reports only whether the number exists, so pipe stays empty.
    sql = "select PIPE_NUMBER from PIPE WHERE PIPE_NUMBER = ?";
    params = {boundtxt};
  } else if (listname == "NODEIN_NO") {
    sql = "select PIPE_NUMBER from PIPE WHERE NODEIN_NO = ?";
    params = {boundtxt};
  } else {
    return {};
  }
  PipeSearch out;
  try {
    db::Recordset rs;
    rs.open(project_connection(v), sql, params);
    out.found = rs.record_count() > 0;
    // Only the first matching row's number is taken.
    if (out.found && listname != "PIPE_NUMBER") out.pipe = rs.field("PIPE_NUMBER");
    rs.close();
  } catch (const std::exception& e) {
    prog.host.msgbox(e.what());
    out = {};
    out.failed = true;
  }
  v.handover.found_pipe_number = out.pipe;
  return out;
}

}  // namespace gw::design

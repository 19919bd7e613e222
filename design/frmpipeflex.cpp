// The pipe table window: grid of the project's pipes, Add/View/Edit/Modify/Refresh/Delete/Exit,
// and the menu commands that open the reports and the outlet protection.
#include "design/frmpipeflex.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "design/frmpipemain.h"
#include "design/frmpipemodify.h"
#include "design/pipe_renumber.h"
#include "platform/error/error.h"
#include "shell/help.h"
#include "shell/save_failure.h"
#include "shell/window_names.h"

namespace gw::design {

using ui::Answer;
using ui::Buttons;
using ui::Icon;
using ui::Kind;

frmpipeflex::frmpipeflex(shell::Program& p) : Window(p, kName) {}

frmpipeflex::~frmpipeflex() = default;

// Builds the grid's query. A legacy project gets 16 columns: thirteen pipe columns plus PRE_PIPE1
// to PRE_PIPE3. Other projects add PRE_PIPE4, for 17. Column 0 is always PIPE_NUMBER, which
// current_pipe_number and adodc_numbers_ both read as the pipe's number.
std::string frmpipeflex::grid_query(bool legacy) {
  std::string sql =
      "SELECT PIPE_NUMBER AS [PIPE_ID], NODEIN_NO AS [NODE_IN] , NODEOUT_NO AS [NODE_OUT], "
      "PIPE_LENGTH  AS [LENGTH], PIPE_SHAPE AS [SHAPE],NUMOFPIPES AS [NUMBER], PIPE_DIA AS [DIA], "
      "SPAN, RISE, PIPE_ELEIN AS [ELEV_IN], PIPE_ELEOUT AS [ELEV_OUT], PIPE_MAT AS [MATERIAL], "
      "PIPE_DISCHARGE AS [DISCHARGE], PRENODE1 AS [PRE_PIPE1], PRENODE2 AS [PRE_PIPE2],"
      "PRENODE3 AS [PRE_PIPE3]";
  if (!legacy) sql += ", PRENODE4 AS [PRE_PIPE4]";
  // Ordering by PIPE_NUMBER is the same order open_flexpipeRS uses, so grid row k and record k of
  // the pipe list name the same pipe.
  sql += " FROM PIPE ORDER BY PIPE_NUMBER";
  return sql;
}

void frmpipeflex::build() {
  set_caption("Gullyworks");

  add(Kind::Frame, "Frame2");
  Control& label = add(Kind::Label, "Label1");
  label.set_caption("Total Number of Pipes in the Project Database:");
  label.container = "Frame2";
  // The count box is locked and written only by Form_Load and refresh_pipes.
  Control& count = add(Kind::TextBox, "rec_count");
  count.container = "Frame2";
  count.set_locked(true);
  count.set_back_color(ui::kLockedColor);

  Control& grid = add(Kind::Grid, "pipeflex");
  // Row 0 is the header row of column names, so pipes start at grid row 1. Every pipe row index
  // taken from the grid is 1-based.
  grid.fixed_rows = 1;
  grid.fixed_cols = 0;
  // The data control is never shown. The window keeps its connection and records itself in the
  // adodc_ members.
  Control& data = add(Kind::DataControl, "Adodc1");
  data.set_caption("Adodc1");
  data.set_visible(false);

  Control& functions = add(Kind::Frame, "Frame1");
  functions.set_caption("Pipe Functions");
  auto button = [this](const char* name, const char* caption) -> Control& {
    Control& b = add(Kind::CommandButton, name);
    b.set_caption(caption);
    b.container = "Frame1";
    return b;
  };
  button("cmdflexaddpipe", "Add").on_click = [this] { cmdflexaddpipe_Click(); };
  button("cmdflexviewpipe", "View").on_click = [this] { cmdflexviewpipe_Click(); };
  button("cmdflexveditpipe", "Edit").on_click = [this] { cmdflexveditpipe_Click(); };
  button("cmdflexmodpipe", "Modify").on_click = [this] { cmdflexmodpipe_Click(); };
  button("cmdflexrefreshpipe", "Refresh").on_click = [this] { cmdflexrefreshpipe_Click(); };
  button("cmdflexdeletepipe", "Delete").on_click = [this] { cmdflexdeletepipe_Click(); };
  Control& exit = button("cmdflexexit", "Exit");
  exit.on_click = [this] { cmdflexexit_Click(); };
  // Exit is the window's cancel button.
  exit.cancel = true;

  add_menu("mnuflexfile", "&File", "");
  // Each menu item calls the same handler as its button, so both paths behave alike.
  add_menu("mnuflexaddpipe", "&Add Pipe", "mnuflexfile", "Ctrl+A").on_click = [this] {
    cmdflexaddpipe_Click();
  };
  add_menu("mnuflexviewpipe", "&View Pipe", "mnuflexfile", "Ctrl+V").on_click = [this] {
    cmdflexviewpipe_Click();
  };
  add_menu("mnuflexveditpipe", "&Edit Pipe", "mnuflexfile", "Ctrl+E").on_click = [this] {
    cmdflexveditpipe_Click();
  };
  add_menu("mnuflexmodifypipe", "&Modify Pipe Number", "mnuflexfile", "Ctrl+M").on_click = [this] {
    cmdflexmodpipe_Click();
  };
  add_menu("mnuflexrefresh", "&Refresh", "mnuflexfile", "Ctrl+R").on_click = [this] {
    cmdflexrefreshpipe_Click();
  };
  add_menu("mnuflexdeletepipe", "&Delete Pipe", "mnuflexfile", "Ctrl+D").on_click = [this] {
    cmdflexdeletepipe_Click();
  };
  add_menu("mnusep1", "-", "mnuflexfile");
  // Form_Load enables or disables Energy Dissipation by project kind.
  add_menu("mnuenergy", "E&nergy Dissipation", "mnuflexfile").on_click = [this] { mnuenergy_Click(); };
  add_menu("flexsep3", "-", "mnuflexfile");
  add_menu("mnupipereport", "&Pipe Report", "mnuflexfile").on_click = [this] { mnupipereport_Click(); };
  add_menu("mnuflexld229", "&Form LD229", "mnuflexfile").on_click = [this] { mnuflexld229_Click(); };
  add_menu("mnuflexHGL", "&HGL Analysis", "mnuflexfile").on_click = [this] { mnuflexHGL_Click(); };
  add_menu("mnusep", "-", "mnuflexfile");
  add_menu("mnuflexexit", "E&xit", "mnuflexfile", "Ctrl+X").on_click = [this] { mnuflexexit_Click(); };
  add_menu("mnuhelp", "&Help", "");
  add_menu("mnuflexhelp", "&Help ", "mnuhelp", "F1").on_click = [this] { mnuflexhelp_Click(); };
  add_menu("flexsep2", "-", "mnuhelp");
  add_menu("mnuflexabout", "&About Tarnel Hydro", "mnuhelp").on_click = [this] { mnuflexabout_Click(); };

  grid.on_click = [this] { pipeflex_Click(); };
  grid.on_dblclick = [this] { pipeflex_DblClick(); };
  // Row moves made by move_grid_row set moving_row_, so only the user's moves reach
  // pipeflex_EnterCell. Without this guard, each refill would reset current_row to 1 and lose the
  // pipe that refresh_pipes reselects.
  grid.on_row_change = [this] {
    if (!moving_row_) pipeflex_EnterCell();
  };
}

// ---- loading and the grid's source ----------------------------------------------------

void frmpipeflex::Form_Load() {
  shell::SharedState& v = vars();
  try {
    // Clearing the flag means a later plain close ends the Design loop. refresh_pipes sets it
    // again just before it unloads.
    reshow_requested = false;
    v.set_number_format("0.000");
    if (v.project.legacy_project()) {
      // The drainage-area windows get 24 rows for a legacy project and 15 otherwise. Legacy
      // projects also lose the Energy Dissipation command.
      v.handover.area_row_count = 24;
      c("mnuenergy").set_enabled(false);
    } else {
      v.handover.area_row_count = 15;
      c("mnuenergy").set_enabled(true);
    }
    // The source must be built before refresh_Adodc1 reads it. With the order reversed, refresh
    // would find an empty source and leave the grid empty.
    get_flexpipe_records();
    refresh_Adodc1();
    if (Adodc1_record_count() >= 1) {
      // current_row keeps its earlier value across loads. Only 0 (never set) becomes 1, and
      // refresh_pipes may move it afterwards.
      move_grid_row(1);
      if (current_row == 0) current_row = 1;
    }
    c("rec_count").set_text(std::to_string(Adodc1_record_count()));
  } catch (const std::exception& e) {
    // A failing load shows its message, and the window stays open with whatever was filled so far.
    msg(e.what());
  }
}

void frmpipeflex::get_flexpipe_records() {
  shell::SharedState& v = vars();
  // Releasing the pipe list makes the next open_flexpipeRS read it afresh.
  flexpipeRS.reset();
  // When the project file has changed, the old records and connection are dropped so that
  // refresh_Adodc1 opens the new file. The same file keeps its open connection.
  if (adodc_database_ != v.project.project_db_path) {
    clear_adodc_records();
    adodc_connection_.close();
  }
  adodc_database_ = v.project.project_db_path;
  adodc_record_source_ = grid_query(v.project.legacy_project());
}

db::Recordset& frmpipeflex::open_flexpipeRS() {
  // The pipe list is read on the shared project connection, not on the data control's own. A
  // closed project connection raises gw::Error instead.
  if (!flexpipeRS || !flexpipeRS->is_open()) {
    shell::SharedState& v = vars();
    if (!v.connections.project_connection || !v.connections.project_connection->is_open())
      throw gw::Error("The project database is not open.");
    auto rs = std::make_shared<db::Recordset>();
    rs->open(*v.connections.project_connection, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
    flexpipeRS = std::move(rs);
  }
  return *flexpipeRS;
}

void frmpipeflex::reread_pipes() {
  refresh_Adodc1();
  // A pipe list that was never read stays null here until its first use.
  if (flexpipeRS && flexpipeRS->is_open()) flexpipeRS->requery();
}

void frmpipeflex::refresh_Adodc1() {
  if (!is_loaded()) {
    load();  // the load runs the grid's query itself
    return;
  }
  if (adodc_record_source_.empty()) return;  // no source yet: the grid stays empty
  // The data control's connection is opened only when a query is about to run.
  if (!adodc_connection_.is_open()) adodc_connection_.open(adodc_database_);
  // A query that fails leaves the records and the grid as they were, still matching.
  db::TextTable records = db::read_text_table(adodc_connection_, adodc_record_source_);
  // adodc_numbers_ takes column 0 of each row, or an empty text for a row with no fields. Index k
  // - 1 belongs to grid row k, as Delete relies on.
  adodc_read_ = true;
  adodc_rowids_ = std::move(records.rowids);
  adodc_numbers_.clear();
  adodc_numbers_.reserve(records.rows.size());
  for (const auto& row : records.rows) adodc_numbers_.push_back(row.empty() ? std::string() : row.front());
  fill_grid(std::move(records));
}

void frmpipeflex::clear_adodc_records() {
  adodc_read_ = false;
  adodc_numbers_.clear();
  adodc_rowids_.clear();
}

long frmpipeflex::Adodc1_record_count() const {
  return adodc_read_ ? static_cast<long>(adodc_numbers_.size()) : 0;
}

// Row 0 of the cells holds the column names and rows 1 to n the records. With 3 pipes the grid has
// 4 rows and the current row moves to 1. An empty table gives one row and moves to 0.
void frmpipeflex::fill_grid(db::TextTable records) {
  const int fields = static_cast<int>(records.names.size());
  std::vector<std::vector<std::string>> cells;
  cells.reserve(records.rows.size() + 1);
  cells.push_back(std::move(records.names));
  for (auto& row : records.rows) cells.push_back(std::move(row));

  Control& grid = c("pipeflex");
  grid.set_cols(fields);
  grid.set_grid(std::move(cells));
  move_grid_row(grid.rows() > 1 ? 1 : 0);
}

void frmpipeflex::move_grid_row(int row) {
  Control& grid = c("pipeflex");
  // The flag is set around the row and column change so that the on_row_change handler from build
  // skips it.
  moving_row_ = true;
  grid.set_row(row);
  grid.set_col(0);
  moving_row_ = false;
}

std::string frmpipeflex::current_pipe_number() {
  Control& grid = c("pipeflex");
  return std::string(grid.cell(grid.row(), 0));
}

void frmpipeflex::focus_refresh_button() { set_focus(c("cmdflexrefreshpipe")); }

// ---- pipe commands ----------------------------------------------------------------------

void frmpipeflex::open_pipe_window(const std::string& mode, const std::string& id) {
  // The show is modal, so the following lines run only after the pipe design window closes.
  // saved_pipe() gives the pipe it saved, if any, which refresh_pipes then reselects.
  frmpipemain& pipe_window = prog.form<frmpipemain>();
  pipe_window.open_on(mode, id);
  pipe_window.show_modal();
  worked_on_ = pipe_window.saved_pipe();
  focus_refresh_button();
  refresh_pipes();
}

void frmpipeflex::cmdflexaddpipe_Click() { open_pipe_window("add", ""); }

void frmpipeflex::view_or_edit(const std::string& mode) {
  if (Adodc1_record_count() == 0) {
    msg("No pipes to View/Edit!", Buttons::OK, Icon::Information);
    return;
  }
  // View takes the grid's row as current before opening. Edit relies on current_row already set by
  // a click or a row change.
  if (mode == "view") current_row = c("pipeflex").row();
  open_pipe_window(mode, current_pipe_number());
}

void frmpipeflex::cmdflexviewpipe_Click() { view_or_edit("view"); }

void frmpipeflex::cmdflexveditpipe_Click() { view_or_edit("edit"); }

void frmpipeflex::cmdflexdeletepipe_Click() {
  delete_flex_pipe();
  focus_refresh_button();
  refresh_pipes();
}

void frmpipeflex::delete_flex_pipe() {
  std::string number;
  try {
    if (Adodc1_record_count() == 0) {
      msg("No pipes to Delete!", Buttons::OK, Icon::Information);
      return;
    }
    // The number is read before the prompt, and the catch uses it in its message. It is still
    // empty if the record count check itself failed.
    number = current_pipe_number();
    if (msg("Delete Current Pipe - " + number + " ?", Buttons::YesNo, Icon::Exclamation) != Answer::Yes)
      return;

    // Refused when another pipe names this one upstream, and also when that cannot be
    // found out (the search reports its own failure).
    frmpipemain& pipe_window = prog.form<frmpipemain>();
    // The search looks in the PRENODE1 column. A failed search has already shown its own message,
    // so nothing more is said.
    const frmpipemain::PipeSearch named_upstream = pipe_window.search_pipes(number, "PRENODE1");
    if (named_upstream.failed) return;
    if (named_upstream.found) {
      msg("Current Pipe is used as a Previous Pipe for Pipe  - " + named_upstream.pipe + " - Delete Denied!",
          Buttons::OK, Icon::Exclamation);
      return;
    }

    // Grid and records are cross-checked because Delete does not refill the grid. Example: records
    // A, B, C with B deleted leave A, C. Picking C on row 3 fails the position test (3 > 2).
    // Picking B on row 2 finds C at index 1 and asks for a Refresh.
    const int row = c("pipeflex").row();
    if (row < 1 || row > Adodc1_record_count())
      throw gw::Error("There is no record at position " + std::to_string(row) + ".");
    const auto at = static_cast<std::size_t>(row - 1);
    if (adodc_numbers_[at] != number)
      throw gw::Error("The pipe list has changed. Please Refresh the screen and try again.");
    if (adodc_rowids_.empty()) throw gw::Error("The records of this query cannot be changed.");
    // The delete goes by row id, so only the record this grid row was read from goes. Zero
    // affected rows means it was changed or deleted since it was read.
    if (adodc_connection_.execute("DELETE FROM PIPE WHERE _rowid_ = ?", {adodc_rowids_[at]}) == 0)
      throw gw::Error("The record could not be written: it was changed or deleted since it was read.");
    // Both lists lose the entry so that Adodc1_record_count and later deletes match the records
    // left. The grid changes only on a refresh.
    adodc_numbers_.erase(adodc_numbers_.begin() + row - 1);
    adodc_rowids_.erase(adodc_rowids_.begin() + row - 1);
    msg("Current pipe Deleted! Please Refresh the screen to verify the results", Buttons::OK,
        Icon::Exclamation);
  } catch (const std::exception& e) {
    // A refused write gets a message naming the pipe and the project file. Any other failure shows
    // its own text.
    if (auto refused = shell::refused_save_text(e, "Pipe " + number + " could not be deleted from",
                                                vars().project.project_db_path))
      msg(*refused, Buttons::OK, Icon::Exclamation);
    else
      msg(e.what());
  }
}

void frmpipeflex::cmdflexmodpipe_Click() {
  modify_flex_pipe_number();
  focus_refresh_button();
  refresh_pipes();
}

void frmpipeflex::modify_flex_pipe_number() {
  shell::SharedState& v = vars();
  std::string number, new_number;
  try {
    if (Adodc1_record_count() == 0) {
      msg("No pipes to Modify!", Buttons::OK, Icon::Information);
      return;
    }
    number = current_pipe_number();
    if (msg("Modify Current pipe number - " + number + " ?", Buttons::YesNo, Icon::Exclamation) !=
        Answer::Yes)
      return;
    // An empty answer, or the number unchanged, ends the command without touching the database.
    new_number = prog.form<frmpipemodify>().ask_new_number(number);
    if (new_number == number || new_number.empty()) return;

    set_mouse_pointer(ui::kPointerHourglass);
    if (!v.connections.project_connection) throw gw::Error("The project database is not open.");
    // renumber_pipe does the renumbering on the project connection and is told the project kind.
    renumber_pipe(*v.connections.project_connection, number, new_number, v.project.legacy_project());
    // worked_on_ is set only after the renumber succeeded, so the next refresh selects the pipe
    // under its new number.
    worked_on_ = new_number;
    set_mouse_pointer(ui::kPointerDefault);
    msg("Update completed! Please Refresh the screen to verify your changes", Buttons::OK, Icon::Information);
  } catch (const std::exception& e) {
    // The pointer is reset only while the window is still loaded.
    if (is_loaded()) set_mouse_pointer(ui::kPointerDefault);
    if (auto refused = shell::refused_save_text(
            e, "Pipe " + number + " could not be renumbered to " + new_number + " in", v.project.project_db_path))
      msg(*refused, Buttons::OK, Icon::Exclamation);
    else
      msg(e.what());
  }
}

void frmpipeflex::cmdflexrefreshpipe_Click() {
  focus_refresh_button();
  refresh_pipes();
}

long frmpipeflex::grid_pipe_count() {
  // Without a loaded window or a source, refresh_Adodc1 loads the window, and the load fills the
  // grid. The count is then that of the records just read.
  if (!is_loaded() || adodc_record_source_.empty()) {
    refresh_Adodc1();
    return Adodc1_record_count();
  }
  if (!adodc_connection_.is_open()) adodc_connection_.open(adodc_database_);
  // The grid's query is compiled (it fails where filling the grid would) but not run.
  adodc_connection_.query_value(adodc_record_source_ + " LIMIT 0");
  // The grid's query has no filter, so counting the whole table gives the number of rows the grid
  // will show.
  return static_cast<long>(adodc_connection_.query_value("SELECT COUNT(*) FROM PIPE").integer());
}

long frmpipeflex::pipe_count() {
  // An open pipe list answers from its record count. Otherwise a COUNT(*) runs on the project
  // connection, which must be open.
  if (flexpipeRS && flexpipeRS->is_open()) return flexpipeRS->record_count();
  shell::SharedState& v = vars();
  if (!v.connections.project_connection || !v.connections.project_connection->is_open())
    throw gw::Error("The project database is not open.");
  return static_cast<long>(
      v.connections.project_connection->query_value("SELECT COUNT(*) FROM PIPE").integer());
}

void frmpipeflex::refresh_pipes() {
  // worked_on_ is taken and cleared at once, so a pipe is reselected by one refresh only.
  const std::string worked_on = std::exchange(worked_on_, std::string());
  try {
    // The flag is set before the unload so that Form_Unload does not end the Design loop.
    // Form_Load clears it again.
    reshow_requested = true;
    // A table that still holds pipes rebuilds the window, whose load reads the grid; the count
    // decides that without reading the grid twice.
    if (grid_pipe_count() == 0) {
      // An empty table is refilled in place (a grid with its header only) instead of rebuilding
      // the window.
      reread_pipes();
      c("rec_count").set_text("0");
      return;
    }
    // The window rebuilds itself. Unloading ends this modal show; the Design loop shows the
    // rebuilt window again, and the load reads the pipes afresh (the pipe list included,
    // when it is next used; it counts what the grid counts).
    unload();
    load();
    c("rec_count").set_text(std::to_string(Adodc1_record_count()));
    // The pipe just saved or renumbered is the one last worked on, wherever it now stands.
    const auto at = std::find(adodc_numbers_.begin(), adodc_numbers_.end(), worked_on);
    // Example: numbers P1, P2, P3 with P3 worked on give current_row 3. The empty test keeps a
    // record with an empty number from matching when nothing was worked on.
    if (!worked_on.empty() && at != adodc_numbers_.end())
      current_row = static_cast<int>(at - adodc_numbers_.begin()) + 1;
    Control& grid = c("pipeflex");
    // A row that no longer exists leaves row 1 current.
    if (current_row < 1 || current_row >= grid.rows()) return;
    move_grid_row(current_row);
  } catch (const std::exception&) {
    // A refresh that fails leaves the window as it stands, without a message.
  }
}

// ---- leaving the window and the Design loop ----------------------------------------------

void frmpipeflex::cmdflexexit_Click() {
  // Done is set and no reshow is asked, so Form_Unload keeps the Design loop's done flag true.
  vars().handover.pipe_design_done = true;
  reshow_requested = false;
  unload();
}

void frmpipeflex::mnuflexexit_Click() {
  // The menu sets the flag itself, then runs the button's handler.
  vars().handover.pipe_design_done = true;
  cmdflexexit_Click();
}

void frmpipeflex::Form_Unload(int& cancel) {
  (void)cancel;
  // cancel is never set, so this window always closes. The Design loop ends unless a refresh asked
  // for the reshow. The records are dropped and the connection closed, so the next load opens the
  // file afresh.
  vars().handover.pipe_design_done = !reshow_requested;
  clear_adodc_records();
  adodc_connection_.close();
}

// ---- menu commands of the reports and the outlet protection -----------------------------

void frmpipeflex::mnuenergy_Click() {
  // pipe_count tests for emptiness without reading the pipes when the pipe list is not open.
  if (pipe_count() < 1) {
    msg("No pipes to do Energy Dissipation Analysis!", Buttons::OK, Icon::Information);
    return;
  }
  // The outfall window belongs to the outlet protection; without it there is nothing more to do.
  if (prog.forms.knows(window::PipeEnergyForm)) prog.forms.get(window::PipeEnergyForm).show_modal();
}

void frmpipeflex::mnuflexHGL_Click() {
  if (pipe_count() < 1) {
    msg("No pipes to Display in HGL Report!", Buttons::OK, Icon::Information);
    return;
  }
  // The grade line window belongs to the design reports; without it there is nothing more to do.
  if (!prog.forms.knows(window::frmHGL)) return;
  prog.forms.get(window::frmHGL).show_modal();
  // The table is refreshed after the grade line window closes.
  refresh_pipes();
}

// The one-pipe results and form LD229 workbooks belong to the design reports; this window
// only hosts their commands.
void frmpipeflex::mnupipereport_Click() { prog.run_command(kPipeReportCommand); }

void frmpipeflex::mnuflexld229_Click() { prog.run_command(kLd229Command); }

void frmpipeflex::mnuflexhelp_Click() { shell::show_help(prog); }

void frmpipeflex::mnuflexabout_Click() { prog.forms.get(window::frmAbout).show_modal(); }

// ---- grid events --------------------------------------------------------------------------

void frmpipeflex::pipeflex_Click() {
  const int row = c("pipeflex").row();
  // Row 0 is the header, so a click there keeps the current row.
  if (row != 0) current_row = row;
}

void frmpipeflex::pipeflex_DblClick() {
  const int row = c("pipeflex").row();
  // A double click on the header does nothing. Any other row becomes current and opens in view
  // mode.
  if (row == 0) return;
  current_row = row;
  cmdflexviewpipe_Click();
}

// Every grid move by the user, row 0 included, becomes current_row. Moves made through
// move_grid_row never reach here.
void frmpipeflex::pipeflex_EnterCell() { current_row = c("pipeflex").row(); }

}  // namespace gw::design

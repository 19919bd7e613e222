// Main window: project create/open/update/close, the Design gate and loop, help, About.
#include "shell/frmsoftwaremain.h"

#include <filesystem>

#include "platform/error/error.h"
#include "shell/desktop.h"
#include "shell/help.h"
#include "shell/project_file.h"
#include "shell/project_gate.h"
#include "shell/tarnelhydro_libraries.h"
#include "shell/window_names.h"

namespace gw::shell {

namespace fs = std::filesystem;
using ui::Buttons;
using ui::Icon;
using ui::Kind;

namespace {

// Description and pattern separated by a bar; the open dialog also sets .gwp as the default
// extension.
constexpr const char* kProjectFilter = "Gullyware files (*.gwp)|*.gwp";

// The chosen file's own name, shown in the status bar.
std::string display_name(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

// Panel 1 of the status bar names the project file and panel 2 its units, as later set_panel calls
// fill them; Update starts disabled until a project is open.
void frmsoftwaremain::build() {
  set_caption("Gullyworks");
  Control& sb = add(Kind::StatusBar, "StatusBar");
  sb.set_panel_count(2);
  add(Kind::PictureBox, "Picture1").picture = "main.png";

  add_menu("mnuFile", "&File", "");
  add_menu("mnucreateProj", "&Create New Project", "mnuFile");
  add_menu("mnuopenProj", "&Open Project", "mnuFile");
  add_menu("mnusep0", "-", "mnuFile");
  add_menu("mnuupdateProj", "&Update Project Details", "mnuFile").set_enabled(false);
  add_menu("mnucloseProj", "C&lose Project", "mnuFile");
  add_menu("mnusep1", "-", "mnuFile");
  add_menu("mnuexit", "E&xit", "mnuFile", "Ctrl+X");
  add_menu("mnuDesign", "&Design", "");
  add_menu("mnuPipe", "&Gullyware", "mnuDesign");
  add_menu("mnuHelp", "&Help", "");
  add_menu("mnusubHelp", "&Help", "mnuHelp", "F1");
  add_menu("mnuabout", "&About TarnelHydro", "mnuHelp");

  // Bound after every menu exists, since c finds controls by name.
  c("mnucreateProj").on_click = [this] { mnucreateProj_Click(); };
  c("mnuopenProj").on_click = [this] { mnuopenProj_Click(); };
  c("mnuupdateProj").on_click = [this] { mnuupdateProj_Click(); };
  c("mnucloseProj").on_click = [this] { mnucloseProj_Click(); };
  c("mnuexit").on_click = [this] { mnuexit_Click(); };
  c("mnuPipe").on_click = [this] { mnuPipe_Click(); };
  c("mnusubHelp").on_click = [this] { mnusubHelp_Click(); };
  c("mnuabout").on_click = [this] { mnuabout_Click(); };
}

// Clearing last_folder makes the first file dialog start in the program folder; Close stays
// disabled until a project opens.
void frmsoftwaremain::Form_Load() {
  main_title = "Tarnel Hydro";
  vars().handover.last_folder.clear();
  vars().project.product_name.clear();
  c("mnucloseProj").set_enabled(false);
  vars().project.project_kind = ProjectKind::current;
}

// Create and Open are enabled exactly when Update and Close are not.
void frmsoftwaremain::set_project_open(bool open) {
  c("mnucreateProj").set_enabled(!open);
  c("mnuopenProj").set_enabled(!open);
  c("mnuupdateProj").set_enabled(open);
  c("mnucloseProj").set_enabled(open);
}

// Example: with no folder remembered, the dialog opens in prog.program_folder; after a project in
// "D:/jobs" it opens there.
std::string frmsoftwaremain::dialog_init_dir() const {
  return prog.vars.handover.last_folder.empty() ? prog.program_folder : prog.vars.handover.last_folder;
}

// The callback through which the project gate asks the engineer: always an exclamation box titled
// with main_title.
GateMessage frmsoftwaremain::gate_message() {
  return [this](const std::string& text, Buttons buttons) {
    return msg(text, buttons, Icon::Exclamation, main_title);
  };
}

// Creating a project: save dialog, gate, overwrite question, template copy, then the NOAA rainfall
// and project databases open and the details window is shown modally in add mode.
void frmsoftwaremain::mnucreateProj_Click() {
  SharedState& v = vars();
  try {
    v.project.project_kind = ProjectKind::current;
    v.project.project_db_path.clear();
    ui::FileDialog& dlg = printDlg();
    // Cleared so a cancelled dialog leaves the name empty and the no-selection message shows.
    dlg.file_name.clear();
    dlg.filter = kProjectFilter;
    dlg.init_dir = dialog_init_dir();
    dlg.dialog_title = "Enter New Project Database File Name";
    ui::show_save(prog.host, dlg);
    v.project.project_db_path = dlg.file_name;
    if (v.project.project_db_path.empty() || v.project.project_db_path == "*.gwp") {
      msg("No project database selected!", Buttons::OK, Icon::Exclamation, main_title);
      return;
    }
    // The gate runs before the overwrite question and the copy; a refusal clears the path so
    // nothing refers to the rejected file.
    const std::optional<ProjectFileCheck> checked = admit_new_project(prog, v.project.project_db_path, gate_message());
    if (!checked) {
      v.project.project_db_path.clear();
      return;
    }
    if (fs::exists(v.project.project_db_path)) {
      if (msg("File Already Exists!   Overwrite?", Buttons::YesNo, Icon::Exclamation) != ui::Answer::Yes)
        return;
    }
    copy_template(prog, v.project.project_db_path);
    v.project.project_kind = checked->kind;
    // The dialog's folder is remembered for the next create or open.
    v.handover.last_folder = prog.host.current_folder();
    std::string shown = display_name(v.project.project_db_path);
    // Add mode: the details window creates the project record instead of editing one.
    v.project.project_update_mode = false;
    set_mouse_pointer(ui::kPointerHourglass);
    msg("New Project Database has been created.  Please Add Project Details", Buttons::OK, Icon::Information,
        main_title);
    open_noaa_rainfall_db(prog);
    open_project_database(prog);
    prog.forms.get(window::frmProjectNOAA).show_modal();
    set_mouse_pointer(ui::kPointerDefault);
    c("StatusBar").set_panel(1, "Project Database - " + shown);
    // The units chosen in the new project's record, at once: the engineer works in them
    // from here on (empty when the window was left without saving).
    show_units();
    set_project_open(true);
  } catch (const std::exception& e) {
    set_mouse_pointer(ui::kPointerDefault);
    msg(e.what(), Buttons::OK, Icon::Exclamation, {}, true);
  }
}

// Opening a project: open dialog, gate, project database and record, the rainfall database chosen
// by release, then messages, status bar, menus and a unit check.
void frmsoftwaremain::mnuopenProj_Click() {
  SharedState& v = vars();
  try {
    ui::FileDialog& dlg = printDlg();
    dlg.cancel_error = true;
    dlg.file_name.clear();
    dlg.default_ext = ".gwp";
    // Under the runner, a chosen path that is not an existing file fails the transcript.
    dlg.flags = ui::FileDialog::kFileMustExist;
    dlg.dialog_title = "Open";
    dlg.filter = kProjectFilter;
    dlg.init_dir = dialog_init_dir();
    ui::show_open(prog.host, dlg);
    v.project.project_db_path = dlg.file_name;
    if (v.project.project_db_path.empty()) {
      msg("No project database selected!", Buttons::OK, Icon::Exclamation, main_title);
      return;
    }
    v.handover.last_folder = prog.host.current_folder();
    std::string shown = display_name(v.project.project_db_path);
    // Nothing opens the file before it has passed the gate, which settles a hot journal
    // beside it with the engineer first.
    const std::optional<ProjectFileCheck> checked = admit_project(prog, v.project.project_db_path, gate_message());
    if (!checked) {
      v.project.project_db_path.clear();
      return;
    }
    v.project.project_kind = checked->kind;
    c("StatusBar").set_panel(1, "Opening Project Database.  Please wait...");
    set_mouse_pointer(ui::kPointerHourglass);
    open_project_database(prog);
    load_project_record(prog);
    // Only a record from another release is offered the upgrade: Yes shows the upgrade window,
    // which reopens the project on the NOAA database; No keeps the county rainfall database; no
    // record or release "2.1" opens NOAA.
    if (!v.project.current_project_name.empty() && v.project.project_major_release != "2.1") {
      if (msg("Would you like to convert the current database version to comply with new VDOT "
              "Drainage Manual to include NOAA Stations?",
              Buttons::YesNo, Icon::Exclamation) == ui::Answer::Yes) {
        prog.forms.get(window::frmProjectUpdate).show_modal();
      } else {
        open_county_rainfall_db(prog);
      }
    } else {
      open_noaa_rainfall_db(prog);
    }
    set_mouse_pointer(ui::kPointerDefault);
    // Without a record the details window opens in add mode.
    if (v.project.current_project_name.empty()) {
      msg("No Project Found.  Please Add Project Details", Buttons::OK, Icon::Exclamation, main_title);
      v.project.project_update_mode = false;
      prog.forms.get(window::frmProjectNOAA).show_modal();
    } else {
      msg("Project Name: " + v.project.current_project_name, Buttons::OK, Icon::Information, main_title);
    }
    // Details holding control characters (written by an earlier release) do not lock the
    // project out: the engineer is told where they are, to correct them.
    if (!checked->odd_columns.empty()) {
      std::string columns;
      // Joins the names with commas: {"NAME", "ROUTE"} gives "NAME, ROUTE".
      for (const std::string& column : checked->odd_columns) columns += (columns.empty() ? "" : ", ") + column;
      msg("The project details hold control characters in " + columns +
              ". Please correct them in Update Project Details.",
          Buttons::OK, Icon::Exclamation, main_title);
    }
    c("StatusBar").set_panel(1, "Project Database - " + shown);
    show_units();
    set_project_open(true);
    // The unit system is never guessed: a UNITS text that names neither system is shown,
    // and the engineer chooses the units in the project details.
    if (!v.project.current_project_name.empty() && unit_system_of(v.unit_system()).empty()) {
      msg("The project's unit system \"" + v.unit_system() +
              "\" is neither ENGLISH nor METRIC. Please choose the project's units.",
          Buttons::OK, Icon::Exclamation, main_title);
      // Reuses the Update menu, which shows the details window that fits the project's release.
      mnuupdateProj_Click();
    }
  } catch (const std::exception& e) {
    set_mouse_pointer(ui::kPointerDefault);
    msg(e.what(), Buttons::OK, Icon::Exclamation, {}, true);
  }
}

// Edits the record in the window of its release (frmProjectNOAA for "2.1", frmProject otherwise);
// without a record, the NOAA window adds one.
void frmsoftwaremain::mnuupdateProj_Click() {
  SharedState& v = vars();
  if (!v.project.current_project_name.empty()) {
    v.project.project_update_mode = true;
    c("mnucreateProj").set_enabled(false);
    c("mnuopenProj").set_enabled(false);
    // Set here directly; Update keeps its state, enabled while a project is open.
    c("mnucloseProj").set_enabled(true);
    if (v.project.project_major_release == "2.1")
      prog.forms.get(window::frmProjectNOAA).show_modal();
    else
      prog.forms.get(window::frmProject).show_modal();
  } else {
    msg("No Project Found.  Please Add Project Details", Buttons::OK, Icon::Exclamation, main_title);
    set_mouse_pointer(ui::kPointerDefault);
    v.project.project_update_mode = false;
    prog.forms.get(window::frmProjectNOAA).show_modal();
  }
  // A record added here brings the project its units.
  show_units();
}

// An empty unit system leaves the panel reading "UNITS: ".
void frmsoftwaremain::show_units() { c("StatusBar").set_panel(2, "UNITS: " + vars().unit_system()); }

// The message comes before the project closes; the panels and product name are cleared after.
void frmsoftwaremain::mnucloseProj_Click() {
  msg("Current Project Is Closed!", Buttons::OK, Icon::Information);
  close_project(prog);
  set_project_open(false);
  c("StatusBar").set_panel(1, "");
  c("StatusBar").set_panel(2, "");
  vars().project.product_name.clear();
}

// Under the runner, end_program only marks the program ended; the other windows are unloaded
// first.
void frmsoftwaremain::mnuexit_Click() {
  vars().handover.pipe_design_done = false;
  unload();
  prog.unload_form(window::frmEnergyDissipation);
  prog.unload_form(window::PipeEnergyForm);
  prog.unload_form(window::frmpipemain);
  prog.host.end_program();
}

// Design opens only for a current project that is GULLYWORKS or legacy and has a known unit
// system.
void frmsoftwaremain::mnuPipe_Click() {
  SharedState& v = vars();
  if (v.project.current_project_name.empty()) {
    msg("Please Select Current Working Project!", Buttons::OK, Icon::Exclamation, main_title);
    return;
  }
  if (v.project.product_name != "GULLYWORKS" && !v.project.legacy_project()) {
    msg("This is an Incompatible Project Database! Please use correct version of the database", Buttons::OK,
        Icon::Exclamation, main_title);
    return;
  }
  if (unit_system_of(v.unit_system()).empty()) {
    msg("The project's unit system \"" + v.unit_system() +
            "\" is neither ENGLISH nor METRIC. Please choose the project's units in Update Project Details.",
        Buttons::OK, Icon::Exclamation, main_title);
    return;
  }
  // Reset first so an earlier design does not skip the loop; each return from frmpipeflex without
  // the flag set shows it again.
  v.handover.pipe_design_done = false;
  while (!v.handover.pipe_design_done) {
    prog.forms.get(window::frmpipeflex).show_modal();
  }
}

void frmsoftwaremain::mnusubHelp_Click() { show_help(prog); }

// The About box releases its own instance when OK is clicked.
void frmsoftwaremain::mnuabout_Click() { prog.forms.get(window::frmAbout).show_modal(); }

}  // namespace gw::shell

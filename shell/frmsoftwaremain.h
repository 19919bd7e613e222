// The main window: File, Design and Help menus, status bar and the program's file dialog.
#pragma once

#include <optional>
#include <string>

#include "shell/program.h"
#include "shell/project_gate.h"
#include "shell/window_names.h"

namespace gw::shell {

class frmsoftwaremain : public Window<frmsoftwaremain> {
 public:
  static constexpr const char* kName = window::frmsoftwaremain;
  explicit frmsoftwaremain(Program& p) : Window(p, kName) {}

  // Title of the message boxes the main window marks with it.
  std::string main_title;

  void mnucreateProj_Click();
  void mnuopenProj_Click();
  void mnuupdateProj_Click();
  void mnucloseProj_Click();
  void mnuexit_Click();
  void mnuPipe_Click();
  void mnusubHelp_Click();
  void mnuabout_Click();

  ui::FileDialog& printDlg() { return prog.printDlg; }

  // What other windows use: `text` in the first panel of the status bar (loads the window when
  // it is not loaded), and the text that panel shows (the reports put it back after their
  // progress).
  void show_status(const std::string& text) { c("StatusBar").set_panel(1, text); }
  std::string status() { return c("StatusBar").panel(1); }
  // The second panel of the status bar: the open project's unit system (the project details
  // show it as soon as they are saved).
  void show_units();

 protected:
  void build() override;
  void Form_Load() override;

 private:
  // Switches the four project items between "no project" and "project open".
  void set_project_open(bool open);
  std::string dialog_init_dir() const;
  // The project gate's messages: exclamation boxes titled `main_title`.
  GateMessage gate_message();
};

}  // namespace gw::shell

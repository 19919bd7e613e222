// One running instance of the program on the program folder as it ships, with the shell's
// windows and a recording host: what a test of Create and Open drives.
#pragma once

#include "shell/frmsoftwaremain.h"
#include "shell/program.h"
#include "shell/tarnelhydro_libraries.h"
#include "tests/support/recording_host.h"

namespace gw::testing {

struct ShellInstance {
  ShellInstance() : prog(host, GW_PROGRAM_DIR) { shell::register_shell_windows(prog); }
  ~ShellInstance() { shell::close_project(prog); }
  shell::frmsoftwaremain& main() { return prog.form<shell::frmsoftwaremain>(); }
  bool project_open() const {
    return prog.vars.connections.project_connection && prog.vars.connections.project_connection->is_open();
  }

  RecordingHost host;
  shell::Program prog;
};

}  // namespace gw::testing

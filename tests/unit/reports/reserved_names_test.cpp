// The names no project or report may take, refused alike at every door where the engineer
// names a file: Create's and a report's save dialogs and Open's dialog. A file of the program
// folder (the template among them), a link to one, and the name of a database engine's
// working file ("-journal", "-wal", "-shm", letter case aside): one message naming the file and
// why, and nothing written or opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/report_workbook.h"
#include "shell/frmsoftwaremain.h"
#include "shell/program.h"
#include "shell/tarnelhydro_libraries.h"
#include "tests/support/interrupted_save.h"
#include "tests/support/recording_host.h"
#include "tests/support/scratch_folder.h"

namespace gw::reports {
namespace {

namespace fs = std::filesystem;
using gw::testing::file_bytes;

// Every file below a folder with its bytes (a link as the path it holds).
std::vector<std::string> tree_state(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    if (fs::is_symlink(e.symlink_status()))
      out.push_back(name + " -> " + fs::read_symlink(e.path()).string());
    else if (fs::is_regular_file(e.status()))
      out.push_back(name + ":" + file_bytes(e.path().string()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ReservedNames, EveryDoorRefusesThemAlikeAndWritesNothing) {
  gw::testing::ScratchFolder scratch;
  const std::string program = scratch.path("program"), work = scratch.path("work");
  fs::copy(GW_PROGRAM_DIR, program, fs::copy_options::recursive);
  fs::create_directories(work);
  const std::string project = std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp";
  fs::copy_file(project, work + "/p.gwp");
  fs::create_symlink(program + "/Rillbase21.rdb", work + "/template.gwp");
  // Working files' names holding projects, as an earlier Create could make them: each would
  // open as one.
  for (const char* name : {"p.gwp-journal", "P.GWP-WAL", "notes.db-SHM"}) fs::copy_file(project, work + "/" + name);

  const struct {
    std::string chosen;
    std::string sentence;  // what the message says the name is
    bool name_itself;      // the name is refused, not a file there
  } names[] = {
      {program + "/Rillbase21.rdb", "\"" + program + "/Rillbase21.rdb\" is a database of the program.", false},
      {program + "/LD229.xlr", "\"" + program + "/LD229.xlr\" is a report template of the program.", false},
      {program + "/Gullyworks.html",
       "\"" + program + "/Gullyworks.html\" is in the program's own folder, among the files the program needs.", false},
      {work + "/template.gwp",
       "\"" + work + "/template.gwp\" leads to \"" + program + "/Rillbase21.rdb\", which is a database of the program.",
       false},
      {work + "/p.gwp-journal",
       "\"" + work + "/p.gwp-journal\" has the name of a working file that the database engine keeps beside the "
                     "database \"" + work + "/p.gwp\", which would delete it.",
       true},
      {work + "/P.GWP-WAL",
       "\"" + work + "/P.GWP-WAL\" has the name of a working file that the database engine keeps beside the "
                     "database \"" + work + "/P.GWP\", which would delete it.",
       true},
      {work + "/notes.db-SHM",
       "\"" + work + "/notes.db-SHM\" has the name of a working file that the database engine keeps beside the "
                     "database \"" + work + "/notes.db\", which would delete it.",
       true},
  };
  const struct {
    const char* name;
    std::function<void(shell::Program&)> run;
    const char* over_file;   // the message's end for a file refused
    const char* under_name;  // and for a name refused
  } doors[] = {
      {"Create", [](shell::Program& prog) { prog.form<shell::frmsoftwaremain>().mnucreateProj_Click(); },
       " A new project cannot be created there; please choose another name.",
       " A new project cannot be created under that name; please choose another name."},
      {"Open", [](shell::Program& prog) { prog.form<shell::frmsoftwaremain>().mnuopenProj_Click(); },
       " It cannot be opened as a project; please choose another file.",
       " It cannot be opened as a project; please choose another file."},
      {"a report's save dialog", [](shell::Program& prog) { ReportSession(prog, kFormLD229).choose_file(); },
       " A report cannot be saved over it; please choose another name.",
       " A report cannot be saved under that name; please choose another name."},
  };
  const std::vector<std::string> before = tree_state(scratch.root());
  for (const auto& door : doors)
    for (const auto& n : names) {
      SCOPED_TRACE(std::string(door.name) + ": " + n.chosen);
      gw::testing::RecordingHost host;
      shell::Program prog(host, program);
      shell::register_shell_windows(prog);
      host.files = {n.chosen};
      door.run(prog);
      EXPECT_EQ(host.texts(), std::vector<std::string>{n.sentence + (n.name_itself ? door.under_name : door.over_file)});
      EXPECT_FALSE(prog.vars.connections.project_connection);
      EXPECT_EQ(prog.vars.project.project_db_path, "");
      shell::close_project(prog);
    }
  EXPECT_TRUE(tree_state(scratch.root()) == before) << "a file was written";
}

}  // namespace
}  // namespace gw::reports

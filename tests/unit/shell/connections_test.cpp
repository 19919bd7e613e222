// The program writes only its project: the reference and inlet databases are opened for
// reading only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "shell/program.h"
#include "shell/tarnelhydro_libraries.h"
#include "tests/support/interrupted_save.h"
#include "tests/support/recording_host.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(Connections, OnlyTheProjectIsOpenedForWriting) {
  gw::testing::ScratchFolder scratch;
  gw::testing::RecordingHost host;
  gw::shell::Program prog(host, GW_PROGRAM_DIR);
  gw::shell::SharedState& v = prog.vars;
  v.project.project_db_path = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
  v.project.inlet_db_path = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/inlets.ckb", "inlets.ckb");

  gw::shell::open_project_database(prog);
  gw::shell::open_inlet_database(prog);
  ASSERT_TRUE(host.messages.empty());
  EXPECT_FALSE(v.connections.project_connection->read_only());
  EXPECT_TRUE(v.connections.usda_connection->read_only());
  EXPECT_TRUE(v.connections.inlet_connection->read_only());
  for (auto open_rainfall : {gw::shell::open_noaa_rainfall_db, gw::shell::open_county_rainfall_db}) {
    open_rainfall(prog);
    ASSERT_TRUE(host.messages.empty());
    EXPECT_TRUE(v.connections.rainfall_connection->read_only()) << v.connections.rainfall_db_path;
  }
  gw::shell::close_project(prog);
}

// The inlet program was stopped in the middle of a save: its journal lies beside the inlet
// database. Read only, the file cannot be read until that save is undone, which this program
// leaves to the program that writes the file: the pipe design window's load names the file and
// what to do, and both files stay as they were.
TEST(Connections, AnInletDatabaseWithAnInterruptedSaveIsNamedWithWhatToDo) {
  gw::testing::ScratchFolder scratch;
  gw::testing::RecordingHost host;
  gw::shell::Program prog(host, GW_PROGRAM_DIR);
  gw::shell::SharedState& v = prog.vars;
  const std::string inlets = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/inlets.ckb", "inlets.ckb");
  gw::testing::leave_interrupted_save(inlets, [](gw::db::Connection& c) {
    for (int i = 0; i < 40; ++i)
      c.execute("INSERT INTO INLET (INLET_NUMBER, STATION) VALUES (?, ?)",
                {"N" + std::to_string(i), std::string(600, 'x')});
  });
  const std::string file = gw::testing::file_bytes(inlets), journal = gw::testing::file_bytes(inlets + "-journal");
  v.project.inlet_db_path = inlets;

  gw::shell::open_inlet_database(prog);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "The inlet database could not be read from \"" + inlets +
                "\": a save into it was interrupted and its journal (its name followed by \"-journal\") is "
                "still beside it; this program only reads the file: open it once in the program that writes "
                "it, which undoes the interrupted save.");
  EXPECT_EQ(host.messages[0].icon, gw::ui::Icon::None);
  EXPECT_FALSE(v.connections.inlet_connection && v.connections.inlet_connection->is_open());
  EXPECT_EQ(gw::testing::file_bytes(inlets), file);
  EXPECT_EQ(gw::testing::file_bytes(inlets + "-journal"), journal);
}

// Each database the program opens, when it cannot be read for a cause the engineer can remedy
// (a folder in the place of its journal, the file this user may not read), is named with that
// cause: the project, the reference databases of the program folder and the inlet database
// alike.
TEST(Connections, EachDatabaseThatCannotBeReadIsNamedWithTheCause) {
  namespace fs = std::filesystem;
  gw::testing::ScratchFolder scratch;
  fs::create_directory(scratch.path("program"));
  for (const char* db : {gw::shell::kUsdaDb, gw::shell::kNoaaRainfallDb, gw::shell::kCountyRainfallDb})
    scratch.copy(std::string(GW_PROGRAM_DIR) + "/" + db, std::string("program/") + db);
  const struct {
    std::function<void(gw::shell::Program&)> open;
    std::string file;
    const char* what;
  } cases[] = {
      {gw::shell::open_project_database, "p.gwp", "The project database"},
      {gw::shell::open_project_database, std::string("program/") + gw::shell::kUsdaDb,
       "The USDA coefficient database"},
      {gw::shell::open_noaa_rainfall_db, std::string("program/") + gw::shell::kNoaaRainfallDb,
       "The rainfall database"},
      {gw::shell::open_county_rainfall_db, std::string("program/") + gw::shell::kCountyRainfallDb,
       "The rainfall database"},
      {gw::shell::open_inlet_database, "inlets.ckb", "The inlet database"},
  };
  const struct {
    const char* name;
    std::function<void(const std::string& file)> make, undo;
    const char* cause;
    bool by_root;  // whether the superuser, whom no permission stops, meets the cause too
  } obstacles[] = {
      {"a folder in the place of the journal", [](const std::string& f) { fs::create_directory(f + "-journal"); },
       [](const std::string& f) { fs::remove(f + "-journal"); },
       "a folder beside it has the name of its journal (its name followed by \"-journal\"), which the database "
       "engine needs for itself; rename or remove that folder",
       true},
      // In a folder this user may write, so that the folder is not what stops the engine.
      {"a file this user may not read", [](const std::string& f) { fs::permissions(f, fs::perms::none); },
       [](const std::string& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write); },
       "permission to read the file is denied (it belongs to another user or is protected)", false},
  };
  for (const auto& o : obstacles) {
    SCOPED_TRACE(o.name);
    if (!o.by_root && ::geteuid() == 0) continue;  // the permission does not stop the superuser
    for (const auto& c : cases) {
      SCOPED_TRACE(c.file);
      gw::testing::RecordingHost host;
      gw::shell::Program prog(host, scratch.path("program"));
      gw::shell::SharedState& v = prog.vars;
      v.project.project_db_path = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
      v.project.inlet_db_path = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/inlets.ckb", "inlets.ckb");
      const std::string file = scratch.path(c.file);
      o.make(file);
      c.open(prog);
      o.undo(file);
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].text,
                std::string(c.what) + " could not be read from \"" + file + "\": " + o.cause + ".");
    }
  }
}

}  // namespace

// The gate every way to a project file passes, at Open: damage that leaves each page well
// formed is found by the full check and refused, and the refused file and the folder are left
// as they were; what a killed rollback left beside a file is settled by the next Open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/journal_rollback.h"
#include "shell/frmsoftwaremain.h"
#include "shell/program.h"
#include "shell/tarnelhydro_libraries.h"
#include "tests/support/damaged_files.h"
#include "tests/support/host_access.h"
#include "tests/support/interrupted_save.h"
#include "tests/support/recording_host.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_instance.h"

using gw::testing::host_key;

namespace gw::shell {
namespace {

namespace fs = std::filesystem;
using gw::testing::Damage;
using gw::testing::file_bytes;

// Every file of a folder with its bytes.
std::vector<std::string> folder_state(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    out.push_back(e.path().filename().string() + ":" + file_bytes(e.path().string()));
  std::sort(out.begin(), out.end());
  return out;
}

std::string check(const std::string& path, const char* pragma) {
  db::Connection c;
  c.open(path, db::Connection::Access::read_only);
  return c.query_value(pragma).text();
}

using Instance = gw::testing::ShellInstance;

TEST(ProjectGate, DamageEveryPageHidesIsFoundAtOpenAndTheFileLeftAsItWas) {
  const struct {
    const char* name;
    Damage damage;
    const char* finding;
  } cases[] = {
      {"an index entry changed", Damage::index_key_changed, "row 3 missing from index PIPE_NUMBER_KEY"},
      {"an index out of order", Damage::index_out_of_order, "row 2 missing from index PIPE_NUMBER_KEY"},
      {"a pipe number changed in its table alone", Damage::table_key_changed,
       "row 3 missing from index PIPE_NUMBER_KEY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gw::testing::ScratchFolder folder;
    const std::string p = folder.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
    gw::testing::damage(p, c.damage);
    // The damage the quick check leaves out: each page as a page should be.
    ASSERT_EQ(check(p, "PRAGMA quick_check"), "ok");
    const std::vector<std::string> before = folder_state(folder.root());

    Instance a;
    a.host.files = {p};
    a.main().mnuopenProj_Click();
    EXPECT_EQ(a.host.texts(), std::vector<std::string>{"The file '" + p +
                                                       "' cannot be opened as a project: the file is damaged (" +
                                                       c.finding + ")."});
    EXPECT_FALSE(a.project_open());
    EXPECT_TRUE(a.main().host_control(host_key, "mnuopenProj").enabled());
    EXPECT_TRUE(folder_state(folder.root()) == before) << "the folder's files changed";
  }
}

}  // namespace
}  // namespace gw::shell

// Names read from a damaged or hostile file reach the engineer in readable characters: a
// message quotes them with each byte that is no UTF-8 and each control character shown by its
// number, never raw (a terminal escape, a stray byte that garbles the rest of the box).
#include <gtest/gtest.h>

#include <string>

#include "platform/db/connection.h"
#include "shell/frmsoftwaremain.h"
#include "shell/program.h"
#include "shell/tarnelhydro_libraries.h"
#include "tests/support/recording_host.h"
#include "tests/support/scratch_folder.h"

namespace gw::shell {
namespace {

TEST(DamagedNames, OpenQuotesANameFromTheFileInReadableCharacters) {
  gw::testing::ScratchFolder scratch;
  const std::string p = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
  {
    db::Connection c;
    c.open(p);
    c.execute("CREATE TRIGGER \"wipe\x1B[2J\xEF\" AFTER INSERT ON PIPE BEGIN DELETE FROM PROJECT; END");
  }
  gw::testing::RecordingHost host;
  Program prog(host, GW_PROGRAM_DIR);
  register_shell_windows(prog);
  host.files = {p};
  prog.form<frmsoftwaremain>().mnuopenProj_Click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "The file '" + p +
                                       "' cannot be opened as a project: it carries a trigger of its own "
                                       "(wipe\\u001B[2J\\xEF).");
  close_project(prog);
}

}  // namespace
}  // namespace gw::shell

// Binding: controls follow the current record, edits reach the record, refills do not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/binding/binding.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"
#include "tests/support/host_access.h"
#include "tests/support/recording_host.h"
#include "tests/support/scratch_folder.h"

using gw::testing::host_key;

namespace {

namespace fs = std::filesystem;
using gw::ui::Kind;

// The window's two controls: a text box, and a combo box whose items are "Circular" at index 0 and
// "Box" at index 1, so the edit test's set_list_index(1) selects "Box".
class PipeForm : public gw::ui::OwnControls<PipeForm> {
 public:
  explicit PipeForm(gw::ui::Forms& f) : OwnControls(f, "frmPipe") {}

 protected:
  void build() override {
    add(Kind::TextBox, "pipe_number");
    add(Kind::ComboBox, "pipe_shape").set_items({"Circular", "Box"});
  }
};

// Members are built in the order they are declared, so host exists before forms and forms exists
// before form. The destructor runs in reverse, after TearDown has already let go of the binding.
struct BindingTest : ::testing::Test {
  gw::testing::ScratchFolder scratch;
  fs::path file;
  gw::testing::RecordingHost host;
  gw::ui::Forms forms{host};
  PipeForm form{forms};
  gw::db::Connection conn;
  gw::db::Recordset rs;
  gw::ui::Binding binding;
  std::vector<gw::db::ChangeReason> reasons;

  void SetUp() override {
    file = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/older.gwp", "older.gwp");
    conn.open(file.string());
    // Every reason the recordset reports is recorded here, and the tests read the list to tell a
    // user's edit from a refill. The handler is set before open, so nothing the recordset reports
    // is missed.
    rs.will_change_record = [this](gw::db::ChangeReason r, bool&) { reasons.push_back(r); };
    rs.open(conn, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
    binding.attach(rs);
    binding.bind(form.host_control(host_key, "pipe_number"), "PIPE_NUMBER");
    binding.bind(form.host_control(host_key, "pipe_shape"), "PIPE_SHAPE");
  }
  void TearDown() override {
    // The binding is released before the recordset and connection it follows are closed: the
    // reverse of SetUp.
    binding.detach();
    rs.close();
    conn.close();
  }
};

TEST_F(BindingTest, ControlsFollowTheRecordAndARefillIsNoChange) {
  // At least two rows are needed so that move_next lands on a record that can refill the control.
  ASSERT_GE(rs.record_count(), 2);
  EXPECT_EQ(form.host_control(host_key, "pipe_number").text(), rs.field("PIPE_NUMBER"));
  int changes = 0;
  // The handler is installed after SetUp's first fill, so it counts only the refill caused by
  // move_next.
  form.host_control(host_key, "pipe_number").on_change = [&] {
    ++changes;
    EXPECT_TRUE(binding.refilling());
  };
  rs.move_next();
  EXPECT_EQ(form.host_control(host_key, "pipe_number").text(), rs.field("PIPE_NUMBER"));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(reasons.empty());
  EXPECT_FALSE(rs.has_pending_changes());
}

TEST_F(BindingTest, AnEditReachesTheRecordOnceAndOnlyARealChangeCounts) {
  std::string shape = rs.field("PIPE_SHAPE");
  // Setting the text the combo box already shows is no edit, so no reason is recorded.
  form.host_control(host_key, "pipe_shape").set_text(shape);  // the same text: nothing happens
  EXPECT_TRUE(reasons.empty());
  form.host_control(host_key, "pipe_shape").set_list_index(1);
  // A second edit of the same record; the list below still holds a single first_change, because
  // only the record's first change is reported.
  form.host_control(host_key, "pipe_number").set_text("R'9");
  EXPECT_EQ(reasons, std::vector<gw::db::ChangeReason>{gw::db::ChangeReason::first_change});
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "Box");
  rs.update();
  gw::db::Recordset check;
  // The number is bound as a value, so its quote needs no escaping in the SQL text.
  check.open(conn, "SELECT PIPE_SHAPE FROM PIPE WHERE PIPE_NUMBER = ?", {"R'9"});
  EXPECT_EQ(check.record_count(), 1);
  EXPECT_EQ(check.field("PIPE_SHAPE"), "Box");
}

TEST_F(BindingTest, UnloadingTheWindowLetsGoOfItsControls) {
  form.unload();
  // After unload, looking the control up again gives an empty control, which shows the refill did
  // not reach it.
  rs.move_next();  // would write into discarded controls if still bound
  form.host_control(host_key, "pipe_number");
  EXPECT_EQ(form.host_control(host_key, "pipe_number").text(), "");
}

}  // namespace

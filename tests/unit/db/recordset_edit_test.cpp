// Tests of the recordset's editing side: add, field changes, update, cancel, batch, delete,
// requery, the change events, and what happens when a write cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/error/error.h"
#include "scratch.h"

namespace gw::db {
namespace {

using testing::error_of;
using testing::Scratch;

// Gives each ChangeReason a short name so that the event test can compare its log with plain
// strings; delete_record is logged as "delete".
const char* reason_name(ChangeReason r) {
  switch (r) {
    case ChangeReason::add_new:
      return "add_new";
    case ChangeReason::first_change:
      return "first_change";
    case ChangeReason::update:
      return "update";
    case ChangeReason::delete_record:
      return "delete";
    case ChangeReason::undo_update:
      return "undo_update";
    case ChangeReason::undo_add_new:
      return "undo_add_new";
  }
  // Reached only by a value that matches none of the cases, since each case returns.
  return "?";
}

// Each test gets its own scratch project file built from the pipe script, a connection c opened on
// it, and a recordset rs that the test opens on c.
class RecordsetEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    path = s.make("p.gwp", testing::pipe_script);
    c.open(path);
  }
  // What the table holds now, read afresh: "number:shape" in key order.
  std::vector<std::string> stored() {
    // A second connection reads the file itself, so stored() shows only what was written and none
    // of the edits still pending in rs; as text, "10" sorts before "2".
    Connection other;
    other.open(path);
    Recordset r;
    r.open(other, "SELECT PIPE_NUMBER, PIPE_SHAPE FROM PIPE ORDER BY PIPE_NUMBER");
    std::vector<std::string> rows;
    for (; !r.eof(); r.move_next()) rows.push_back(r.field(0) + ":" + r.field(1));
    return rows;
  }
  Scratch s;
  std::string path;
  Connection c;
  Recordset rs;
};

// Judging by the expectations, a query is editable when it reads plain or aliased columns of one
// table; DISTINCT, aggregates, expressions, joins, subqueries, unions and queries without a table
// are not.
TEST_F(RecordsetEdit, WhichQueriesMayBeEdited) {
  struct Case {
    const char* sql;
    bool updatable;
  };
  const Case cases[] = {
      {"SELECT * FROM PIPE ORDER BY PIPE_NUMBER", true},
      {"SELECT * FROM PIPE WHERE PIPE_NUMBER = '1'", true},
      {"select PIPE_NUMBER, PIPE_DIA,PRENODE1 from PIPE Order by PIPE_NUMBER", true},
      {"SELECT PIPE_NUMBER AS [PIPE_ID] FROM PIPE", true},
      {"SELECT p.* FROM PIPE p WHERE p.PIPE_NUMBER <> ''", true},
      {"SELECT * FROM ENERGY ", true},
      {"SELECT DISTINCT PIPE_SHAPE FROM PIPE", false},
      {"SELECT PIPE_SHAPE, count(*) FROM PIPE GROUP BY PIPE_SHAPE", false},
      {"SELECT MAX(CDBL(STRUCTURE_INPUT)) AS M FROM PIPE", false},
      {"SELECT PIPE_NUMBER || 'x' FROM PIPE", false},
      {"SELECT PIPE.* FROM PIPE, ENERGY", false},
      {"SELECT * FROM (SELECT * FROM PIPE)", false},
      {"SELECT PIPE_NUMBER FROM PIPE UNION SELECT ENODEOUT_NO FROM ENERGY", false},
      {"SELECT 1", false},
  };
  // rs is reopened for each query in turn, and the query text is printed with a failed expectation
  // so the failing case names itself.
  for (const Case& k : cases) {
    rs.open(c, k.sql);
    EXPECT_EQ(rs.updatable(), k.updatable) << k.sql;
  }
  // Each kind of write on a query that cannot be edited raises the same message, and set_field is
  // refused before any edit starts.
  rs.open(c, "SELECT DISTINCT PIPE_SHAPE FROM PIPE");
  EXPECT_EQ(error_of([&] { rs.set_field(0, "Arch-Conc"); }), "The records of this query cannot be changed.");
  EXPECT_EQ(error_of([&] { rs.add_new(); }), "The records of this query cannot be changed.");
  EXPECT_EQ(error_of([&] { rs.delete_current(); }), "The records of this query cannot be changed.");
}

TEST_F(RecordsetEdit, EditsStayPendingUntilUpdate) {
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  // The quote in the value has to reach the stored row unchanged, as the last check shows.
  rs.set_field("PIPE_SHAPE", "O'Neil");
  EXPECT_EQ(rs.edit_mode(), EditMode::in_progress);
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "O'Neil");
  rs.move_next();  // moving keeps the edit pending without writing it
  EXPECT_EQ(rs.edit_mode(), EditMode::none);
  EXPECT_TRUE(rs.has_pending_changes());
  EXPECT_EQ(stored()[0], "1:Circular");
  // Coming back to the row shows the pending value again, and update then writes it to the file.
  rs.move_first();
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "O'Neil");
  rs.update();
  EXPECT_EQ(rs.edit_mode(), EditMode::none);
  EXPECT_FALSE(rs.has_pending_changes());
  EXPECT_EQ(stored()[0], "1:O'Neil");
}

// Fields are named by their alias, yet the write lands in PIPE_SHAPE; stored()[1] is pipe 10
// because rows sort as text.
TEST_F(RecordsetEdit, AliasedFieldsWriteTheirColumn) {
  rs.open(c, "SELECT PIPE_NUMBER AS [PIPE_ID], PIPE_SHAPE AS [SHAPE] FROM PIPE WHERE PIPE_NUMBER = ?",
          {"10"});
  rs.set_field("SHAPE", "Elliptical");
  rs.update();
  EXPECT_EQ(stored()[1], "10:Elliptical");
}

TEST_F(RecordsetEdit, AddNewWritesANewRecordAndReadsItBack) {
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  // add_new appends an empty record and makes it current: the count goes from 3 to 4 and the
  // position, counted from 1, is 4.
  rs.add_new();
  EXPECT_EQ(rs.edit_mode(), EditMode::add);
  EXPECT_EQ(rs.record_count(), 4);
  EXPECT_EQ(rs.absolute_position(), 4);
  EXPECT_EQ(rs.field("PIPE_NUMBER"), "");
  rs.set_field("PIPE_NUMBER", "3");
  rs.set_field("PIPE_SHAPE", "Arch-S-Cor");
  rs.set_field("STRUCTURE_INPUT", "1");  // a text into an integer column is stored as its number
  rs.update();
  EXPECT_EQ(rs.edit_mode(), EditMode::none);
  // After update the record is read back from the file, so the text "1" now shows as the integer
  // value 1.
  EXPECT_EQ(rs.value("STRUCTURE_INPUT"), Value(1));
  EXPECT_EQ(stored(), (std::vector<std::string>{"1:Circular", "10:Box", "2:Box", "3:Arch-S-Cor"}));
  // The written record stays editable by its row.
  rs.set_field("PIPE_SHAPE", "Arch-M-Cor");
  rs.update();
  EXPECT_EQ(stored()[3], "3:Arch-M-Cor");
}

// The template's PROJECT table starts empty; after the write the record is read back, so
// PRODUCT_NAME shows a value and NOAA_STATION shows NULL although neither was set.
TEST_F(RecordsetEdit, TemplateDefaultsShowAfterTheFirstWrite) {
  Connection t;
  t.open(s.copy(std::string(GW_PROGRAM_DIR) + "/Rillbase21.rdb", "new.gwp"));
  rs.open(t, "SELECT * from PROJECT Order by PROJECT_ID");
  EXPECT_EQ(rs.record_count(), 0);
  rs.add_new();
  rs.set_field("PROJECT_ID", "0001");
  rs.set_field("MAJOR_RELEASE", "2.1");
  rs.update_batch();
  EXPECT_EQ(rs.field("PRODUCT_NAME"), "GULLYWORKS");
  EXPECT_EQ(rs.value("NOAA_STATION"), Value());
}

TEST_F(RecordsetEdit, CancelUpdateDropsTheCurrentRecordsChange) {
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  rs.move_next();  // "10"
  rs.set_field("PIPE_SHAPE", "Elliptical");
  // Cancelling restores the value read from the file and leaves edit mode.
  rs.cancel_update();
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "Box");
  EXPECT_EQ(rs.edit_mode(), EditMode::none);
  // A new record is discarded and the record current before it comes back.
  rs.add_new();
  rs.set_field("PIPE_NUMBER", "4");
  // Cancelling a new record removes it, so the count goes from 4 back to 3 and pipe "10" is
  // current again.
  rs.cancel_update();
  EXPECT_EQ(rs.record_count(), 3);
  EXPECT_EQ(rs.field("PIPE_NUMBER"), "10");
  EXPECT_FALSE(rs.has_pending_changes());
  // Nothing is pending, so the batch leaves the file with its three original rows.
  rs.update_batch();
  EXPECT_EQ(stored(), (std::vector<std::string>{"1:Circular", "10:Box", "2:Box"}));
  // Without a pending change there is nothing to cancel.
  rs.cancel_update();
  EXPECT_EQ(rs.field("PIPE_NUMBER"), "10");
}

TEST_F(RecordsetEdit, UpdateBatchWritesEveryPendingRecordOrNone) {
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  // Three records become pending: the change to pipe "1" and two new records.
  rs.set_field("PIPE_SHAPE", "Elliptical");  // "1"
  rs.add_new();
  rs.set_field("PIPE_NUMBER", "5");
  rs.add_new();
  rs.set_field("PIPE_NUMBER", "10");  // the key exists: this write fails
  // The database's own error text comes through, and none of the three records is written, so the
  // batch is all or nothing.
  EXPECT_EQ(error_of([&] { rs.update_batch(); }), "UNIQUE constraint failed: PIPE.PIPE_NUMBER");
  EXPECT_EQ(stored(), (std::vector<std::string>{"1:Circular", "10:Box", "2:Box"}));
  EXPECT_TRUE(rs.has_pending_changes());
  // Three read records plus two new ones, all still held by rs after the failed batch.
  EXPECT_EQ(rs.record_count(), 5);
  // The failing new record is still current; once its key is changed to "6", the retried batch
  // writes all three, and the new records show an empty shape.
  rs.set_field("PIPE_NUMBER", "6");
  rs.update_batch();
  EXPECT_FALSE(rs.has_pending_changes());
  EXPECT_EQ(stored(), (std::vector<std::string>{"1:Elliptical", "10:Box", "2:Box", "5:", "6:"}));
}

TEST_F(RecordsetEdit, DeleteRemovesTheRecordAndTheNextOneBecomesCurrent) {
  std::vector<std::string> moves;
  // The handler runs after each move, including the one made by open and those made by delete, and
  // logs the current number or "EOF".
  rs.move_complete = [&] { moves.push_back(rs.eof() ? "EOF" : rs.field("PIPE_NUMBER")); };
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  rs.move_next();  // "10"
  rs.delete_current();
  EXPECT_EQ(rs.record_count(), 2);
  EXPECT_EQ(rs.field("PIPE_NUMBER"), "2");
  EXPECT_EQ(rs.absolute_position(), 2);
  EXPECT_EQ(stored(), (std::vector<std::string>{"1:Circular", "2:Box"}));
  rs.delete_current();  // the last record: EOF follows
  // One record remains before the cursor, so BOF stays false.
  EXPECT_TRUE(rs.eof());
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(error_of([&] { rs.delete_current(); }), "There is no current record.");
  // From EOF, move_previous lands on "1", the only record left.
  rs.move_previous();
  rs.delete_current();  // the only record left
  EXPECT_TRUE(rs.bof());
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(stored().empty());
  // Trace: open gives "1", move_next gives "10", the deletes give "2" and then EOF, move_previous
  // gives "1", and the last delete gives EOF.
  EXPECT_EQ(moves, (std::vector<std::string>{"1", "10", "2", "EOF", "1", "EOF"}));
}

TEST_F(RecordsetEdit, DeletingANewRecordNeverWritesIt) {
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  rs.add_new();
  rs.set_field("PIPE_NUMBER", "7");
  // A new record that is deleted never goes into the batch, so update_batch writes nothing and
  // both counts stay at 3.
  rs.delete_current();
  rs.update_batch();
  EXPECT_EQ(rs.record_count(), 3);
  EXPECT_EQ(stored().size(), 3u);
}

TEST_F(RecordsetEdit, RequeryShowsTheTableAndDropsPendingEdits) {
  // "box" matches the two Box rows, so the comparison here ignores letter case.
  rs.open(c, "SELECT * FROM PIPE WHERE PIPE_SHAPE = ? ORDER BY PIPE_NUMBER", {"box"});
  EXPECT_EQ(rs.record_count(), 2);
  rs.set_field("PIPE_SHAPE", "Elliptical");
  // The file changes under rs while rs still holds a pending edit of pipe "1".
  c.execute("UPDATE PIPE SET PIPE_SHAPE = 'Box' WHERE PIPE_NUMBER = '1'");
  rs.move_last();
  rs.requery();  // the same query and values again
  // Pipe "1" now matches too, the cursor is back on the first row, the pending edit is gone and
  // the field shows the file's value.
  EXPECT_EQ(rs.record_count(), 3);
  EXPECT_EQ(rs.absolute_position(), 1);
  EXPECT_FALSE(rs.has_pending_changes());
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "Box");
}

TEST_F(RecordsetEdit, WritesFailWhenTheRecordChangedMeanwhile) {
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  Connection other;
  other.open(path);
  other.execute("UPDATE PIPE SET PIPE_SHAPE = 'Elliptical' WHERE PIPE_NUMBER = '1'");
  // A change of another field writes only that field and keeps the other writer's change.
  rs.set_field("PIPE_DIA", "18");
  rs.update();
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "Elliptical");  // read back after the write
  // A change of the same field would overwrite it unseen: refused, the edit stays pending.
  other.execute("UPDATE PIPE SET PIPE_SHAPE = 'Arch-Conc' WHERE PIPE_NUMBER = '1'");
  rs.set_field("PIPE_SHAPE", "Box");
  // Refused as a write the file took not, naming the file and whether the record was changed
  // or deleted, so that a window can say which.
  auto refusal = [](const std::function<void()>& write) -> std::pair<FileCause, std::string> {
    try {
      write();
    } catch (const gw::FileError& e) {
      return {e.cause, e.path};
    }
    return {FileCause::other, "written"};
  };
  const std::string file = std::filesystem::absolute(path).string();
  EXPECT_EQ(error_of([&] { rs.update(); }),
            "The record could not be written: another instance of the program, or another program, changed "
            "the record since it was read; open it again to see it as stored.");
  // The refused update left the edit pending, so this second call meets the same conflict.
  EXPECT_EQ(refusal([&] { rs.update(); }), std::make_pair(FileCause::record_changed, file));
  EXPECT_EQ(rs.edit_mode(), EditMode::in_progress);
  EXPECT_EQ(stored()[0], "1:Arch-Conc");
  // A record deleted by another writer can be neither written nor deleted.
  rs.move_next();
  other.execute("DELETE FROM PIPE WHERE PIPE_NUMBER = '10'");
  rs.set_field("PIPE_SHAPE", "Circular");
  EXPECT_EQ(error_of([&] { rs.update(); }),
            "The record could not be written: another instance of the program, or another program, deleted "
            "the record since it was read.");
  EXPECT_EQ(refusal([&] { rs.update(); }), std::make_pair(FileCause::record_deleted, file));
  // After the edit is dropped, deleting the vanished record is refused with the same cause.
  rs.cancel_update();
  EXPECT_EQ(refusal([&] { rs.delete_current(); }), std::make_pair(FileCause::record_deleted, file));
}

TEST_F(RecordsetEdit, ReadOnlyFileKeepsTheEditPending) {
  c.close();
  // The file is reopened after its permissions become owner read only, so every write meets the
  // database's read-only error.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  c.open(path);
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  rs.set_field("PIPE_SHAPE", "Box");
  EXPECT_EQ(error_of([&] { rs.update(); }), "attempt to write a readonly database");
  EXPECT_EQ(rs.edit_mode(), EditMode::in_progress);
  // The batch fails the same way, and the pending value is still shown.
  EXPECT_EQ(error_of([&] { rs.update_batch(); }), "attempt to write a readonly database");
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "Box");
  // Only the fact that some error is raised is checked; the record also stays in the recordset,
  // which still counts 3.
  EXPECT_NE(error_of([&] { rs.delete_current(); }), "(no error)");
  EXPECT_EQ(rs.record_count(), 3);
}

TEST_F(RecordsetEdit, WillChangeRecordAnnouncesEachKindOfChange) {
  std::vector<std::string> log;
  // The reason of each will_change_record call is logged by name, and move_complete adds "moved",
  // so every step can be compared with the events it should raise.
  rs.will_change_record = [&](ChangeReason r, bool&) { log.push_back(reason_name(r)); };
  rs.move_complete = [&] { log.push_back("moved"); };
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  struct Step {
    const char* what;
    std::function<void(Recordset&)> act;
    std::vector<std::string> events;
  };
  // Setting the same text, or an empty text over NULL, is no change; only the first change of a
  // record is announced; NULL over a text counts as a change; adding and cancelling a new record
  // also move.
  const Step steps[] = {
      {"same text", [](Recordset& r) { r.set_field("PIPE_SHAPE", "Circular"); }, {}},
      {"empty text over NULL", [](Recordset& r) { r.set_field("PRENODE1", ""); }, {}},
      {"first change", [](Recordset& r) { r.set_field("PIPE_SHAPE", "Box"); }, {"first_change"}},
      {"second change", [](Recordset& r) { r.set_field("PIPE_DIA", "18"); }, {}},
      {"update", [](Recordset& r) { r.update(); }, {"update"}},
      {"update, nothing pending", [](Recordset& r) { r.update(); }, {}},
      {"first change after the write", [](Recordset& r) { r.set_field("PIPE_DIA", "21"); }, {"first_change"}},
      {"cancel", [](Recordset& r) { r.cancel_update(); }, {"undo_update"}},
      {"NULL over a text", [](Recordset& r) { r.set_field("PIPE_DIA", nullptr); }, {"first_change"}},
      {"cancel again", [](Recordset& r) { r.cancel_update(); }, {"undo_update"}},
      {"add", [](Recordset& r) { r.add_new(); }, {"add_new", "moved"}},
      {"field of the new record", [](Recordset& r) { r.set_field("PIPE_NUMBER", "8"); }, {}},
      {"cancel the new record", [](Recordset& r) { r.cancel_update(); }, {"undo_add_new", "moved"}},
      {"delete", [](Recordset& r) { r.delete_current(); }, {"delete", "moved"}},
  };
  // Drops the "moved" logged by open so that the first step starts from an empty log.
  log.clear();
  for (const Step& step : steps) {
    step.act(rs);
    EXPECT_EQ(log, step.events) << step.what;
    log.clear();
  }
}

TEST_F(RecordsetEdit, AHandlerMayCancelTheChange) {
  ChangeReason refused = ChangeReason::first_change;
  // Only the reason currently held in refused is cancelled, so moving refused on between checks
  // refuses one kind of change at a time.
  rs.will_change_record = [&](ChangeReason r, bool& cancel) { cancel = (r == refused); };
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  EXPECT_EQ(error_of([&] { rs.set_field("PIPE_SHAPE", "Box"); }), "The change was cancelled.");
  // The refused first change leaves the value and the edit mode as they were.
  EXPECT_EQ(rs.field("PIPE_SHAPE"), "Circular");
  EXPECT_EQ(rs.edit_mode(), EditMode::none);
  refused = ChangeReason::add_new;
  EXPECT_EQ(error_of([&] { rs.add_new(); }), "The change was cancelled.");
  EXPECT_EQ(rs.record_count(), 3);
  refused = ChangeReason::delete_record;
  EXPECT_EQ(error_of([&] { rs.delete_current(); }), "The change was cancelled.");
  refused = ChangeReason::update;
  // first_change is no longer refused, so this edit starts; only its update is refused, and the
  // file keeps "Circular".
  rs.set_field("PIPE_SHAPE", "Box");
  EXPECT_EQ(error_of([&] { rs.update(); }), "The change was cancelled.");
  EXPECT_EQ(stored()[0], "1:Circular");
}

TEST_F(RecordsetEdit, ObserversHearOfEveryChangeOfWhatTheRecordShows) {
  int shown = 0;
  // set_field does not notify, since its caller already knows; open counts 1, and the six calls
  // after the edit bring the count to 7.
  rs.subscribe([&] { ++shown; });
  rs.open(c, "SELECT * FROM PIPE ORDER BY PIPE_NUMBER");
  EXPECT_EQ(shown, 1);
  rs.set_field("PIPE_SHAPE", "Box");  // the writer knows already
  EXPECT_EQ(shown, 1);
  rs.cancel_update();
  rs.add_new();
  rs.update();
  rs.delete_current();
  rs.requery();
  rs.close();
  EXPECT_EQ(shown, 7);
}

TEST_F(RecordsetEdit, NoCurrentRecordNoEdit) {
  // No row matches, so there is no current record for set_field, update or delete, and
  // cancel_update has nothing to undo.
  rs.open(c, "SELECT * FROM PIPE WHERE PIPE_NUMBER = 'none'");
  EXPECT_EQ(error_of([&] { rs.set_field("PIPE_SHAPE", "Box"); }), "There is no current record.");
  EXPECT_EQ(error_of([&] { rs.update(); }), "There is no current record.");
  EXPECT_EQ(error_of([&] { rs.delete_current(); }), "There is no current record.");
  EXPECT_EQ(rs.edit_mode(), EditMode::none);
  rs.cancel_update();  // nothing to cancel
  // Adding still works on an empty result, and the written record gives a count of 1.
  rs.add_new();
  rs.set_field("PIPE_NUMBER", "none");
  rs.update();
  EXPECT_EQ(rs.record_count(), 1);
}

}  // namespace
}  // namespace gw::db

// Tests of the database connection: opening, bound statements, safety settings, transactions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/error/error.h"
#include "scratch.h"

namespace gw::db {
namespace {

using testing::error_of;
using testing::Scratch;

// The single value of a one-row, one-column query.
Value scalar(Connection& c, const std::string& sql, const std::vector<Value>& params = {}) {
  // Opens a recordset and returns column 0 of its current row, so callers pass queries that yield
  // one value.
  Recordset rs;
  rs.open(c, sql, params);
  return rs.value(0);
}

TEST(Connection, MissingFileFailsNamingThePathAndCreatesNothing) {
  Scratch s;
  const std::string missing = s.path("nothere.gwp");
  Connection c;
  // The message quotes the full path, and the file must still be absent afterwards: opening never
  // creates a database.
  EXPECT_EQ(error_of([&] { c.open(missing); }), "Could not find file '" + missing + "'.");
  EXPECT_FALSE(c.is_open());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Connection, FilesThatAreNoDatabaseFailAtOpen) {
  Scratch s;
  { std::ofstream(s.path("notes.gwp")) << "this is a text file, long enough to have a header of sorts\n"; }
  Connection c;
  // The text file is rejected at open with the engine's message, not at the first query, and the
  // connection stays closed.
  EXPECT_EQ(error_of([&] { c.open(s.path("notes.gwp")); }), "file is not a database");
  EXPECT_FALSE(c.is_open());
  // s.path("") names the scratch folder itself; any error is accepted here.
  EXPECT_NE(error_of([&] { c.open(s.path("")); }), "(no error)");  // the folder itself
}

TEST(Connection, OpenCloseAndPath) {
  Scratch s;
  const std::string p = s.make("p.gwp", testing::pipe_script);
  Connection c;
  c.open(p);
  EXPECT_TRUE(c.is_open());
  EXPECT_EQ(c.path(), p);
  EXPECT_FALSE(c.read_only());
  c.close();
  EXPECT_FALSE(c.is_open());
  // Closing clears the path, and a statement on a closed connection fails with the connection's
  // own message.
  EXPECT_EQ(c.path(), "");
  EXPECT_EQ(error_of([&] { c.execute("DELETE FROM PIPE"); }), "The connection is not open.");
  c.close();  // closing twice is harmless
}

TEST(Connection, ValuesAreBoundNeverPastedIntoTheText) {
  Scratch s;
  Connection c;
  c.open(s.make("p.gwp", testing::pipe_script));
  // Quotes and SQL inside a value are stored as they are.
  const std::vector<std::string> texts = {"O'Neil", "1'; DROP TABLE PIPE; --", "\"quoted\"", "  blanks  ",
                                          ""};
  // Each text, including the empty one and the one carrying a DROP, is written and read back
  // unchanged; the count of 3 that follows proves the DROP never ran.
  for (const std::string& t : texts) {
    EXPECT_EQ(c.execute("UPDATE PIPE SET PIPE_SHAPE = ? WHERE PIPE_NUMBER = ?", {t, "1"}), 1);
    EXPECT_EQ(scalar(c, "SELECT PIPE_SHAPE FROM PIPE WHERE PIPE_NUMBER = ?", {"1"}), Value(t)) << t;
  }
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
  // NULL, integers and reals go in with their kind.
  c.execute("UPDATE PIPE SET PIPE_DIA = ?, STRUCTURE_INPUT = ? WHERE PIPE_NUMBER = ?", {nullptr, 7, "1"});
  // nullptr binds NULL and 7 binds an integer; comparing with Value(7) checks the kind too, since
  // Value("1") and Value(1) differ.
  EXPECT_TRUE(scalar(c, "SELECT PIPE_DIA FROM PIPE WHERE PIPE_NUMBER = '1'").is_null());
  EXPECT_EQ(scalar(c, "SELECT STRUCTURE_INPUT FROM PIPE WHERE PIPE_NUMBER = '1'"), Value(7));
  // The real 2.25 bound and doubled gives the real 4.5.
  EXPECT_EQ(scalar(c, "SELECT ? * 2", {2.25}), Value(4.5));
}

TEST(Connection, StatementMistakesFailWithoutDoingAnything) {
  Scratch s;
  Connection c;
  c.open(s.make("p.gwp", testing::pipe_script));
  struct Case {
    const char* sql;
    std::vector<Value> params;
    const char* message;
  };
  // Each case must fail with its exact message: several statements, too few or too many values, an
  // unknown table, a double-quoted name taken as a column, and blank text.
  const Case cases[] = {
      {"DELETE FROM PIPE; DROP TABLE PIPE", {}, "Only one SQL statement may be run at a time."},
      {"DELETE FROM PIPE WHERE PIPE_NUMBER = ?", {}, "The statement takes 1 values but 0 were given."},
      {"DELETE FROM PIPE WHERE PIPE_NUMBER = ?",
       {"1", "2"},
       "The statement takes 1 values but 2 were given."},
      {"DELETE FROM NOSUCHTABLE", {}, "no such table: NOSUCHTABLE"},
      // Double quotes name columns; they never make a text.
      {"DELETE FROM PIPE WHERE PIPE_NUMBER = \"1\"", {}, "no such column: 1"},
      {"   ", {}, "The SQL text holds no statement."},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(error_of([&] { c.execute(k.sql, k.params); }), k.message) << k.sql;
  }
  // The count is still 3, so even the DELETE placed before the semicolon in the first case did
  // nothing.
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
  // A trailing semicolon is fine.
  EXPECT_EQ(c.execute("DELETE FROM PIPE WHERE PIPE_NUMBER = ?;  ", {"2"}), 1);
}

TEST(Connection, DefensiveSettingsHold) {
  Scratch s;
  Connection c;
  c.open(s.make("p.gwp", testing::pipe_script));
  // Writing the schema table is refused before and after writable_schema is turned on, and
  // extensions cannot be loaded; afterwards the table still holds its 3 rows.
  EXPECT_NE(error_of([&] { c.execute("UPDATE sqlite_master SET sql = 'x' WHERE name = 'PIPE'"); }),
            "(no error)");
  c.execute("PRAGMA writable_schema = ON");
  EXPECT_NE(error_of([&] { c.execute("UPDATE sqlite_master SET sql = 'x' WHERE name = 'PIPE'"); }),
            "(no error)");
  EXPECT_NE(error_of([&] { scalar(c, "SELECT load_extension('libm.so.6')"); }), "(no error)");
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
}

TEST(Connection, ReadOnlyFileReportsWriteFailure) {
  Scratch s;
  const std::string p = s.make("p.gwp", testing::pipe_script);
  // Every write permission is dropped. The file still opens and reports read_only, reads work, and
  // the write fails with the engine's message, leaving 3 rows.
  std::filesystem::permissions(p, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                      std::filesystem::perms::others_read);
  Connection c;
  c.open(p);
  EXPECT_TRUE(c.read_only());
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
  EXPECT_EQ(error_of([&] { c.execute("DELETE FROM PIPE"); }), "attempt to write a readonly database");
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
}

// A journal that cannot be made beside the database fails the write with the system's cause:
// here its name, the database's with "-journal" added, is longer than the file system takes.
TEST(Connection, AJournalThatCannotBeMadeNamesTheCause) {
  Scratch s;
  // The database's name is 250 characters, so its journal's name, with the 8 characters of
  // "-journal" added, is 258.
  const std::string p = s.path(std::string(250, 'p'));
  std::filesystem::rename(s.make("p.gwp", testing::pipe_script), p);
  Connection c;
  c.open(p);
  try {
    c.execute("DELETE FROM PIPE");
    ADD_FAILURE() << "written";
  } catch (const gw::FileError& e) {
    EXPECT_EQ(e.cause, FileCause::name_too_long);
    // The error names the database by its absolute path, not the journal, and the DELETE did not
    // happen because 3 rows remain.
    EXPECT_EQ(e.path, std::filesystem::absolute(p).string());
  }
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
}

// A folder in the place of the journal or of the write-ahead log, made while the file is open:
// the next read or write fails naming which, where the engine says only "disk I/O error" or
// "unable to open database file".
TEST(Connection, AFolderInThePlaceOfAJournalOrLogNamesWhich) {
  const struct {
    const char* suffix;
    FileCause cause;
  } cases[] = {{"-journal", FileCause::journal_folder}, {"-wal", FileCause::log_folder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suffix);
    Scratch s;
    const std::string p = s.make("p.gwp", testing::pipe_script);
    Connection conn;
    conn.open(p);
    // The folder is made after open succeeded, so it is the next write that meets it.
    std::filesystem::create_directory(p + c.suffix);
    try {
      conn.execute("DELETE FROM PIPE");
      ADD_FAILURE() << "written";
    } catch (const gw::FileError& e) {
      EXPECT_EQ(e.cause, c.cause);
      EXPECT_EQ(e.path, std::filesystem::absolute(p).string());
      // The message is exactly the text for the cause, with nothing from the engine added.
      EXPECT_EQ(std::string(e.what()), file_cause_text(c.cause));
    }
    // Once the folder is removed, the same connection reads again and finds nothing deleted.
    std::filesystem::remove(p + c.suffix);
    EXPECT_EQ(scalar(conn, "SELECT count(*) FROM PIPE").integer(), 3);
  }
}

TEST(Connection, ReadOnlyAccessWritesNothingNotEvenTheRollbackOfAJournal) {
  namespace fs = std::filesystem;
  Scratch s;
  const std::string p = s.make("inlets.ckb", testing::pipe_script);
  {
    // Another program's write cut short: its database and its journal, as they were when it
    // stopped with many pages written.
    Connection writer;
    writer.open(p);
    // A one-page cache makes the inserts spill into the file while the transaction is still open,
    // so the file differs from its committed state and a hot journal lies beside it.
    writer.execute("PRAGMA cache_size = 1");
    writer.begin();
    for (int i = 0; i < 200; ++i)
      writer.execute("INSERT INTO PIPE (PIPE_NUMBER) VALUES (?)",
                     {std::string(400, 'x') + std::to_string(i)});
    ASSERT_TRUE(fs::exists(p + "-journal"));
    // Both files are copied mid-write, so cut.ckb holds that interrupted state; the rollback that
    // follows restores only p.
    fs::copy_file(p, s.path("cut.ckb"));
    fs::copy_file(p + "-journal", s.path("cut.ckb-journal"));
    writer.rollback();
  }
  const std::string cut = s.path("cut.ckb");
  const auto size = fs::file_size(cut);

  Connection c;
  // Either the read-only open or the first read may fail; either way, the journal stays and the
  // file keeps its size.
  EXPECT_NE(error_of([&] {
              c.open(cut, Connection::Access::read_only);
              scalar(c, "SELECT count(*) FROM PIPE");
            }),
            "(no error)");
  EXPECT_TRUE(fs::exists(cut + "-journal"));
  EXPECT_EQ(fs::file_size(cut), size);
  c.close();

  // Opened for writing, the same file is recovered from its journal.
  c.open(cut);
  EXPECT_FALSE(c.read_only());
  // The writable open plays the journal back, giving the 3 rows of the fixture and removing the
  // journal.
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
  EXPECT_FALSE(fs::exists(cut + "-journal"));
}

TEST(Connection, ColumnsOfTablesAndCaseInsensitiveNames) {
  Scratch s;
  Connection c;
  c.open(s.make("p.gwp", testing::pipe_script));
  // The columns come back in the order the table declares them.
  EXPECT_EQ(c.columns_of("PIPE"), (std::vector<std::string>{"PIPE_NUMBER", "PIPE_SHAPE", "PIPE_DIA",
                                                            "PRENODE1", "STRUCTURE_INPUT"}));
  EXPECT_EQ(c.columns_of("pipe").size(), 5u);
  // An unknown table gives an empty list, not an error, and adding a column that exists already
  // fails.
  EXPECT_TRUE(c.columns_of("NOSUCHTABLE").empty());
  EXPECT_TRUE(c.has_column("PIPE", "prenode1"));
  EXPECT_FALSE(c.has_column("PIPE", "NOAA_STATION"));
  EXPECT_FALSE(c.has_column("NOSUCHTABLE", "PIPE_NUMBER"));
  // A column added the way the upgrade does it.
  c.execute("ALTER TABLE PIPE ADD NOAA_STATION TEXT(50)");
  EXPECT_TRUE(c.has_column("PIPE", "NOAA_STATION"));
  EXPECT_NE(error_of([&] { c.execute("ALTER TABLE PIPE ADD NOAA_STATION TEXT(50)"); }), "(no error)");
}

TEST(Connection, TextColumnsCompareAndSortWithoutRegardToCase) {
  Scratch s;
  Connection c;
  c.open(s.make("p.gwp", testing::pipe_script));
  c.execute("INSERT INTO PIPE (PIPE_NUMBER) VALUES ('A1')");
  c.execute("INSERT INTO PIPE (PIPE_NUMBER) VALUES ('a2')");
  c.execute("INSERT INTO PIPE (PIPE_NUMBER) VALUES ('A3')");
  // The lookup with 'a1' finds the row stored as 'A1'.
  EXPECT_EQ(scalar(c, "SELECT PIPE_NUMBER FROM PIPE WHERE PIPE_NUMBER = ?", {"a1"}), Value("A1"));
  Recordset rs;
  rs.open(c, "SELECT PIPE_NUMBER FROM PIPE ORDER BY PIPE_NUMBER");
  std::vector<std::string> order;
  for (; !rs.eof(); rs.move_next()) order.push_back(rs.field(0));
  // Sorting compares text, so "10" comes before "2", and A1, a2 and A3 interleave without regard
  // to case.
  EXPECT_EQ(order, (std::vector<std::string>{"1", "10", "2", "A1", "a2", "A3"}));
  // The key is unique whatever the case.
  EXPECT_NE(error_of([&] { c.execute("INSERT INTO PIPE (PIPE_NUMBER) VALUES ('a3')"); }), "(no error)");
}

TEST(Connection, CdblConvertsNumberTexts) {
  Scratch s;
  Connection c;
  c.open(s.make("p.gwp", testing::pipe_script));
  struct Case {
    Value in;
    std::optional<double> out;  // no value: NULL
    const char* error;          // nullptr: no failure
  };
  const Case cases[] = {
      {"12.5", 12.5, nullptr},  {" 3 ", 3.0, nullptr},       {"-0.25", -0.25, nullptr},
      {"1E2", 100.0, nullptr},  {Value(4), 4.0, nullptr},    {Value(), std::nullopt, nullptr},
      {"", 0, "Type mismatch"}, {"abc", 0, "Type mismatch"}, {"1,000", 0, "Type mismatch"},
  };
  for (const Case& k : cases) {
    if (k.error != nullptr) {
      EXPECT_EQ(error_of([&] { scalar(c, "SELECT CDBL(?)", {k.in}); }), k.error) << k.in.text();
    } else if (!k.out) {
      EXPECT_TRUE(scalar(c, "SELECT CDBL(?)", {k.in}).is_null());
    } else {
      EXPECT_EQ(scalar(c, "SELECT CDBL(?)", {k.in}), Value(*k.out)) << k.in.text();
    }
  }
  c.execute("UPDATE PIPE SET PIPE_DIA = ?", {"9.5"});
  c.execute("UPDATE PIPE SET PIPE_DIA = ? WHERE PIPE_NUMBER = '10'", {"10.25"});
  // Every row gets "9.5" and row 10 then gets "10.25". MAX over CDBL compares them as numbers and
  // gives 10.25, where comparing the texts would give "9.5".
  EXPECT_EQ(scalar(c, "SELECT MAX(CDBL(PIPE_DIA)) AS PIPE_DIA FROM PIPE").real(), 10.25);
}

TEST(Connection, TransactionsCommitOrRollBack) {
  Scratch s;
  Connection c;
  c.open(s.make("p.gwp", testing::pipe_script));
  {
    // Leaving the scope without commit undoes the DELETE, and the transaction is then no longer
    // open.
    Transaction t(c);
    EXPECT_TRUE(c.in_transaction());
    c.execute("DELETE FROM PIPE");
  }  // no commit: undone
  EXPECT_FALSE(c.in_transaction());
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 3);
  {
    Transaction t(c);
    c.execute("DELETE FROM PIPE WHERE PIPE_NUMBER = '1'");
    t.commit();
  }
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 2);
  // An explicit begin followed by rollback also undoes the DELETE, so the 2 rows left by the
  // committed delete remain.
  c.begin();
  c.execute("DELETE FROM PIPE");
  c.rollback();
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM PIPE").integer(), 2);
}

TEST(Connection, CreateDatabaseRefusesAnExistingFile) {
  Scratch s;
  const std::string p = s.path("new.db");
  // The new database holds no PIPE table, and a second create_database call on the same path is
  // refused naming it.
  create_database(p);
  Connection c;
  c.open(p);
  EXPECT_TRUE(c.columns_of("PIPE").empty());
  EXPECT_EQ(error_of([&] { create_database(p); }), "The file '" + p + "' exists already.");
}

TEST(Value, TextsOfEachKind) {
  EXPECT_EQ(Value().text(), "");
  EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).is_null());
  EXPECT_EQ(Value(42).text(), "42");
  // A whole real keeps its ".0", which tells it apart from the integer text "42".
  EXPECT_EQ(Value(5.0).text(), "5.0");
  EXPECT_EQ(Value(0.013).text(), "0.013");
  EXPECT_EQ(Value("O'Neil").text(), "O'Neil");
  // A text and an integer with the same digits are not equal: values compare by kind as well as
  // content.
  EXPECT_NE(Value("1"), Value(1));
}

}  // namespace
}  // namespace gw::db

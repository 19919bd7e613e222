// Create and Open against the files beside a project: a replaced project's journal and log go
// with it; a hot journal is named and asked about, the question saying what each answer does
// (rolled back, the file opened as it stands with the journal kept aside, or nothing); a
// journal that cannot be the file's own, a rollback whose result is no sound project and WAL
// mode are refused by name with both files left as they were; and a project another instance
// holds is not replaced under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/journal_rollback.h"
#include "platform/ui/host.h"
#include "shell/frmProjectNOAA.h"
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
using gw::testing::file_bytes;
using gw::testing::write_bytes;
using ui::Answer;

using Instance = gw::testing::ShellInstance;

std::string query(const std::string& path, const std::string& sql) {
  db::Connection c;
  c.open(path, db::Connection::Access::read_only);
  return c.query_value(sql).text();
}

// The pipes of a project, read without its index: what a full scan finds.
std::string pipes(const std::string& path) {
  return query(path,
               "SELECT count(*) || ':' || ifnull(group_concat(PIPE_NUMBER || '=' || ifnull(PIPE_LENGTH, ''), ' '), '') "
               "FROM (SELECT * FROM PIPE NOT INDEXED ORDER BY rowid)");
}

class ProjectJournal : public ::testing::Test {
 protected:
  // A copy of the fixture project whose last save was cut short: the file and its hot journal.
  std::string interrupted_project(const std::string& name = "p.gwp") {
    const std::string p = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", name);
    before_save = pipes(p);
    gw::testing::leave_interrupted_save(p, gw::testing::change_pipes);
    return p;
  }
  std::vector<std::string> companions_of(const std::string& p) {
    std::vector<std::string> out;
    for (const char* s : {"-journal", "-wal", "-shm"})
      if (fs::exists(p + s)) out.push_back(p + s);
    return out;
  }

  gw::testing::ScratchFolder scratch;
  std::string before_save;
};

TEST_F(ProjectJournal, CreateOverAProjectWithAHotJournalGivesTheTemplateAlone) {
  const std::string p = interrupted_project();
  write_bytes(p + "-wal", std::string(100, 'w'));  // and a log of its own
  write_bytes(p + "-shm", std::string(100, 's'));
  // and the copies a killed rollback of it left
  write_bytes(db::rollback_file_copy(p), file_bytes(p));
  write_bytes(db::rollback_journal_copy(p), file_bytes(p + "-journal"));
  Instance b;
  b.host.files = {p};
  b.main().mnucreateProj_Click();
  EXPECT_EQ(b.host.texts(), (std::vector<std::string>{"File Already Exists!   Overwrite?",
                                                      "New Project Database has been created.  Please Add Project Details"}));
  EXPECT_TRUE(companions_of(p).empty());
  EXPECT_EQ(gw::testing::remove_hidden_copies(p), 0);
  EXPECT_TRUE(file_bytes(p) == file_bytes(b.prog.program_file(kTemplateDb))) << "the bytes of " << p;
  EXPECT_EQ(query(p, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(pipes(p), "0:");
  EXPECT_EQ(query(p, "SELECT count(*) FROM PROJECT"), "0");
  // The details window adds the new project's record.
  EXPECT_TRUE(b.prog.form<frmProjectNOAA>().host_control(host_key, "project_id").enabled());
  EXPECT_TRUE(b.main().host_control(host_key, "mnucloseProj").enabled());
}

TEST_F(ProjectJournal, CreateRefusesWhatItCannotRemoveBesideTheReplacedFile) {
  const std::string p = interrupted_project();
  const std::string earlier = file_bytes(p), journal = file_bytes(p + "-journal");
  fs::create_directory(p + "-wal");
  Instance b;
  b.host.files = {p};
  b.main().mnucreateProj_Click();
  ASSERT_EQ(b.host.texts().size(), 2u);
  EXPECT_EQ(b.host.texts()[1], "The project database \"" + p +
                                   "\" could not be created: the files of the database engine beside it could not "
                                   "be removed: \"" + p + "-wal\" (it is a folder).");
  EXPECT_TRUE(file_bytes(p) == earlier) << "the bytes of " << p;
  EXPECT_TRUE(file_bytes(p + "-journal") == journal) << "the bytes of " << p + "-journal";
  EXPECT_FALSE(b.project_open());
  EXPECT_TRUE(b.main().host_control(host_key, "mnucreateProj").enabled());
}

// Create through a symbolic link (a name in the engineer's folder leading to a project kept
// elsewhere) that fails names the file the link leads to, whose permissions and companions the
// cause is about, not the link; the file is left as it was.
TEST_F(ProjectJournal, CreateThroughALinkThatFailsNamesTheFileTheLinkLeadsTo) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& file);
    const char* cause;  // after the file's name; "$" stands for the file
  };
  const std::vector<Case> cases = {
      {"the file is read-only",
       [](const std::string& file) {
         fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "the file is read-only."},
      {"a folder in the place of its log", [](const std::string& file) { fs::create_directory(file + "-wal"); },
       "the files of the database engine beside it could not be removed: \"$-wal\" (it is a folder)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::testing::ScratchFolder folder;
    fs::create_directory(folder.path("shared"));
    fs::create_directory(folder.path("mine"));
    const std::string file =
        folder.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "shared/route340.gwp");
    const std::string link = folder.path("mine/route340.gwp");
    fs::create_symlink(file, link);
    c.spoil(file);
    const std::string earlier = file_bytes(file);
    std::string cause = c.cause;
    if (const std::size_t at = cause.find('$'); at != std::string::npos) cause.replace(at, 1, file);
    Instance b;
    b.host.files = {link};
    b.main().mnucreateProj_Click();
    EXPECT_EQ(b.host.texts(),
              (std::vector<std::string>{"File Already Exists!   Overwrite?",
                                        "The project database \"" + file + "\" could not be created: " + cause}));
    EXPECT_TRUE(file_bytes(file) == earlier) << "the bytes of " << file;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(b.project_open());
  }
}

// Create through a symbolic link replaces the file the link leads to and keeps the link.
TEST_F(ProjectJournal, CreateThroughALinkReplacesTheFileItLeadsTo) {
  fs::create_directory(scratch.path("shared"));
  const std::string file = interrupted_project("shared/route340.gwp");
  const std::string link = scratch.path("route340.gwp");
  fs::create_symlink(file, link);
  Instance b;
  b.host.files = {link};
  b.main().mnucreateProj_Click();
  EXPECT_EQ(b.host.texts(), (std::vector<std::string>{"File Already Exists!   Overwrite?",
                                                      "New Project Database has been created.  Please Add Project Details"}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(companions_of(file).empty());
  EXPECT_TRUE(file_bytes(file) == file_bytes(b.prog.program_file(kTemplateDb))) << "the bytes of " << file;
  EXPECT_TRUE(b.project_open());
}

TEST_F(ProjectJournal, TheInterruptedSaveQuestionSaysWhatEachAnswerDoesAndEachDoesIt) {
  struct Case {
    const char* name;
    Answer answer;
    bool backup;         // a backup copied over the file since the save was cut short
    bool opens;          // whether the project opens
    const char* pipes;   // what the file then holds: "before" the save, "file" as it stood
  };
  const std::vector<Case> cases = {
      {"cancel: nothing opens, nothing changes", Answer::Cancel, false, false, "file"},
      {"yes: rolled back to the project before the save, then opened", Answer::Yes, false, true, "before"},
      {"no: the backup opens as it stands, its journal kept aside", Answer::No, true, true, "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::testing::ScratchFolder folder;
    const std::string p = folder.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
    const std::string before = pipes(p);
    gw::testing::leave_interrupted_save(p, gw::testing::change_pipes);
    if (c.backup) fs::copy_file(std::string(GW_FIXTURES_BUILD_DIR) + "/metric2_1.gwp", p, fs::copy_options::overwrite_existing);
    const std::string file = file_bytes(p), journal = file_bytes(p + "-journal");
    const std::string as_it_stands = [&] {
      const std::string alone = folder.copy(p, "alone.gwp");  // the file without its journal
      return pipes(alone);
    }();
    const std::string kept = p + ".journal-of-interrupted-save";

    Instance a;
    a.host.files = {p};
    a.host.answers = {c.answer};
    a.main().mnuopenProj_Click();
    ASSERT_GE(a.host.messages.size(), 1u);
    EXPECT_EQ(a.host.messages[0].text,
              "The last save of \"" + p + "\" was interrupted. Its journal \"" + p +
                  "-journal\" holds the project as it was before that save.\n\n"
                  "Yes: roll the project back to it and open it.\n"
                  "No: open the file as it stands (a backup copied over it since, say) and keep the journal beside it "
                  "as \"" + kept + "\".\n"
                  "Cancel: open nothing; both files stay as they are.");
    EXPECT_EQ(a.host.messages[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(a.project_open(), c.opens);
    EXPECT_EQ(a.main().host_control(host_key, "mnuopenProj").enabled(), !c.opens);
    if (c.opens) {
      EXPECT_EQ(a.host.texts().back().rfind("Project Name: ", 0), 0u) << a.host.texts().back();
    }
    if (c.opens) {
      EXPECT_EQ(pipes(p), std::string(c.pipes) == "before" ? before : as_it_stands);
    }
    EXPECT_EQ(gw::testing::remove_hidden_copies(p), 0);  // nothing of the rollback left beside it
    switch (c.answer) {
      case Answer::Cancel:
        EXPECT_EQ(a.host.messages.size(), 1u);
        EXPECT_TRUE(file_bytes(p) == file) << "the bytes of " << p;
        EXPECT_TRUE(file_bytes(p + "-journal") == journal) << "the bytes of " << p + "-journal";
        EXPECT_FALSE(fs::exists(kept));
        break;
      case Answer::Yes:
        EXPECT_TRUE(companions_of(p).empty());
        EXPECT_FALSE(fs::exists(kept));
        break;
      default:
        // Nothing of the journal reached the file, and the journal is there to be examined.
        EXPECT_FALSE(fs::exists(p + "-journal"));
        EXPECT_TRUE(file_bytes(kept) == journal) << "the bytes of " << kept;
        break;
    }
  }
}

TEST_F(ProjectJournal, ABackupSmallerThanTheFileItsJournalWasWrittenForOpensAsItStandsWithTheJournalKept) {
  // The project grew before the save that was cut short; the backup copied over it since is
  // smaller than the file the journal was written for, so the journal cannot be its own.
  const std::string p = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
  const std::string backup_pipes = pipes(p);
  {
    db::Connection c;
    c.open(p);
    gw::testing::change_pipes(c);
  }
  gw::testing::leave_interrupted_save(p, [](db::Connection& c) { c.execute("DELETE FROM PIPE WHERE PIPE_NUMBER LIKE 'N%'"); });
  fs::copy_file(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", p, fs::copy_options::overwrite_existing);
  const std::string journal = file_bytes(p + "-journal");
  const std::string kept = p + ".journal-of-interrupted-save";
  const std::vector<Answer> answers = {Answer::No, Answer::Yes};
  for (const Answer answer : answers) {
    Instance a;
    a.host.files = {p};
    a.host.answers = {answer};
    a.main().mnuopenProj_Click();
    ASSERT_GE(a.host.messages.size(), 1u);
    EXPECT_EQ(a.host.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(a.host.messages[0].text.substr(0, a.host.messages[0].text.find('(')),
              "The journal \"" + p + "-journal\" beside \"" + p + "\" cannot be the file's own ");
    EXPECT_NE(a.host.messages[0].text.find("it holds pages beyond the end of the file"), std::string::npos);
    EXPECT_EQ(a.project_open(), answer == Answer::Yes);
    if (answer == Answer::No) {
      EXPECT_EQ(a.host.messages.size(), 1u);
      EXPECT_TRUE(file_bytes(p + "-journal") == journal);
    } else {
      EXPECT_EQ(a.host.texts().back(), "Project Name: Route 340 Storm Sewer");
      EXPECT_EQ(pipes(p), backup_pipes);
      EXPECT_FALSE(fs::exists(p + "-journal"));
      EXPECT_TRUE(file_bytes(kept) == journal) << "the bytes of " << kept;
    }
  }
}

TEST_F(ProjectJournal, AFileRefusedAsItStandsGetsItsJournalBack) {
  // A damaged backup copied over the project: opened as it stands, it is refused, and the
  // journal set aside for it goes back beside it.
  const std::string p = interrupted_project();
  const std::string backup = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "backup.gwp");
  gw::testing::damage(backup, gw::testing::Damage::index_key_changed);
  fs::copy_file(backup, p, fs::copy_options::overwrite_existing);
  const std::string file = file_bytes(p), journal = file_bytes(p + "-journal");
  Instance a;
  a.host.files = {p};
  a.host.answers = {Answer::No};
  a.main().mnuopenProj_Click();
  ASSERT_EQ(a.host.texts().size(), 2u);
  EXPECT_EQ(a.host.texts()[1], "The file '" + p +
                                   "' cannot be opened as a project: the file is damaged (row 3 missing from index "
                                   "PIPE_NUMBER_KEY). Its journal \"" + p + "-journal\" is left beside it as it was.");
  EXPECT_TRUE(file_bytes(p) == file) << "the bytes of " << p;
  EXPECT_TRUE(file_bytes(p + "-journal") == journal) << "the bytes of " << p + "-journal";
  EXPECT_FALSE(fs::exists(p + ".journal-of-interrupted-save"));
  EXPECT_FALSE(a.project_open());
}

TEST_F(ProjectJournal, OpenRefusesByNameWhatItCannotRollBackOrUse) {
  struct Case {
    const char* name;
    // Spoils the interrupted project p; gives the message Open shows.
    std::function<std::string(const std::string& p)> spoil;
    bool asked;  // whether the engineer is asked first (and answers Yes) before the refusal
    Answer answer = Answer::Yes;
  };
  const std::vector<Case> cases = {
      {"a journal of another page size",
       [](const std::string& p) {
         std::string j = file_bytes(p + "-journal");
         j[24] = 0, j[25] = 0, j[26] = 4, j[27] = 0;  // the header's page size: 1024
         write_bytes(p + "-journal", j);
         return "The journal \"" + p + "-journal\" beside \"" + p +
                "\" cannot be the file's own (its pages are 1024 bytes long, the file's 4096): it cannot give back the "
                "project as it was before an interrupted save.\n\nYes: open the file as it stands";
       },
       false, Answer::No},
      {"a rollback whose result fails the integrity check",
       [](const std::string& p) {
         // A recorded page (not the first) spoilt where the journal's checksum does not look.
         std::string j = file_bytes(p + "-journal");
         std::size_t at = 512;
         while (j[at] == 0 && j[at + 1] == 0 && j[at + 2] == 0 && j[at + 3] == 1) at += 4 + 4096 + 4;
         j[at + 4] = '\x7f';
         write_bytes(p + "-journal", j);
         return std::string("The journal \"") + p + "-journal\" could not be rolled back into \"" + p +
                "\": the result fails the integrity check";
       },
       true},
      {"a journal of another small database that fits the file",
       [](const std::string& p) {
         // Its pages lie inside the file and are as long as the file's: rolled back, it makes
         // the file that other database, sound but no project.
         gw::testing::leave_journal_of_another_database(p);
         return std::string("The journal \"") + p + "-journal\" could not be rolled back into \"" + p +
                "\": the result cannot be opened as a project: it has no table PROJECT. The file and its journal are "
                "left as they were, and the project is not opened.";
       },
       true},
      {"a project in WAL mode",
       [](const std::string& p) {
         fs::remove(p + "-journal");
         {
           db::Connection c;
           c.open(p);
           c.execute("PRAGMA journal_mode = WAL");
         }
         return "The file '" + p +
                "' cannot be opened as a project: it is in WAL mode (write-ahead logging), which project files do not "
                "use.";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gw::testing::ScratchFolder folder;
    const std::string p = folder.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
    gw::testing::leave_interrupted_save(p, gw::testing::change_pipes);
    const std::string expected = c.spoil(p);
    const std::string earlier = file_bytes(p), journal = file_bytes(p + "-journal");
    Instance a;
    a.host.files = {p};
    a.host.answers = {c.answer};
    a.main().mnuopenProj_Click();
    ASSERT_EQ(a.host.texts().size(), c.asked ? 2u : 1u) << a.host.texts().back();
    const std::string shown = a.host.texts().back();
    EXPECT_EQ(shown.substr(0, expected.size()), expected);
    EXPECT_TRUE(file_bytes(p) == earlier) << "the bytes of " << p;
    EXPECT_TRUE(file_bytes(p + "-journal") == journal) << "the bytes of " << p + "-journal";
    EXPECT_EQ(gw::testing::remove_hidden_copies(p), 0);
    EXPECT_FALSE(a.project_open());
  }
}

TEST_F(ProjectJournal, AProjectOpenInAnotherInstanceIsNotReplacedUnderIt) {
  const std::string p = scratch.copy(std::string(GW_FIXTURES_BUILD_DIR) + "/release2_1.gwp", "p.gwp");
  Instance a, b;
  a.host.files = {p};
  a.main().mnuopenProj_Click();
  ASSERT_TRUE(a.project_open());
  const std::string earlier = file_bytes(p);

  // While A writes into the project, B's Create over it is refused.
  {
    db::Connection& conn = *a.prog.vars.connections.project_connection;
    db::Transaction save(conn);
    conn.execute("UPDATE PIPE SET PIPE_LENGTH = '1.000' WHERE PIPE_NUMBER = '1'");
    b.host.files = {p};
    b.main().mnucreateProj_Click();
    EXPECT_EQ(b.host.texts(), (std::vector<std::string>{
                                  "File Already Exists!   Overwrite?",
                                  "The project database \"" + p +
                                      "\" could not be created: the file is in use by another program.",
                              }));
    EXPECT_FALSE(b.project_open());
  }
  EXPECT_TRUE(file_bytes(p) == earlier) << "the bytes of " << p;

  // Idle, A holds nothing: B replaces the file, and A's next save into it is refused.
  b.host.messages.clear();
  b.host.files = {p};
  b.main().mnucreateProj_Click();
  ASSERT_TRUE(b.project_open());
  EXPECT_TRUE(file_bytes(p) == file_bytes(b.prog.program_file(kTemplateDb))) << "the bytes of " << p;
  a.host.messages.clear();
  a.main().mnuupdateProj_Click();
  frmProjectNOAA& details = a.prog.form<frmProjectNOAA>();
  details.host_control(host_key, "designer").set_text("A. Other");
  details.mnuprojsave_Click();
  ASSERT_EQ(a.host.texts().size(), 1u);
  EXPECT_NE(a.host.texts()[0], "Project Details are Saved!");
  EXPECT_EQ(query(p, "SELECT count(*) FROM PROJECT"), "0");
}

}  // namespace
}  // namespace gw::shell

// Tests of the outlet pipe of each outfall node read once: the same pipe as a pass over the
// table, with node numbers compared as the table's column compares them.
#include "outlet/outfall_pipes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/scratch_folder.h"

namespace gw::outlet {
namespace {

// Pipes in the order stored: row ids 1 to 10.
constexpr const char* kPipes =
    "INSERT INTO PIPE (PIPE_NUMBER, NODEOUT_NO, PIPE_DISCHARGE) VALUES"
    " ('A', 'N1', '5.0'), ('B', 'n1', '7.25'), ('C', 'N2', 'abc'), ('D', 'N2', '3'), ('E', 'N2', '3.000'),"
    " ('F', 'N3', NULL), ('G', 'it''s', '9.5'), ('H', NULL, '99'), ('I', 'N5', 12.5), ('J', 'É1', '4');";

class OutfallPipesTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    path_ = scratch_.path("outfall.db");
    db::create_database(path_);
    conn_.open(path_);
    conn_.execute(std::string("CREATE TABLE PIPE (PIPE_NUMBER TEXT COLLATE NOCASE, NODEOUT_NO TEXT") +
                  GetParam() + ", PIPE_DISCHARGE TEXT COLLATE NOCASE)");
    conn_.execute(kPipes);
  }
  testing::ScratchFolder scratch_;
  std::string path_;
  db::Connection conn_;
};

TEST_P(OutfallPipesTest, FindsThePipeAPassOverTheTableFinds) {
  const bool nocase = std::string(GetParam()).find("NOCASE") != std::string::npos;
  struct Case {
    const char* node;
    std::optional<long long> row;
  } cases[] = {
      // The largest discharge, compared as a number; "N1" and "n1" are one node where the
      // column ignores letter case.
      {"N1", nocase ? 2 : 1},
      {"n1", 2},
      // A discharge that is no number does not count; of two equal ones the first stored.
      {"N2", 4},
      {"n2", nocase ? std::optional<long long>(4) : std::nullopt},
      {"N3", std::nullopt},
      {"it's", 7},
      {"N5", 9},
      {"n5", nocase ? std::optional<long long>(9) : std::nullopt},
      // Letters outside ASCII keep their case in either column.
      {"É1", 10},
      {"é1", std::nullopt},
      {"N4", std::nullopt},
      {"N", std::nullopt},
      {"", std::nullopt},
  };
  OutfallPipes pipes;
  pipes.read(conn_);
  ASSERT_TRUE(pipes.is_read());
  for (const Case& c : cases) {
    EXPECT_EQ(OutfallPipes::outlet_row_in_table(conn_, c.node), c.row) << c.node;
    EXPECT_EQ(pipes.outlet_row(conn_, c.node), c.row) << c.node;
  }
}

TEST_P(OutfallPipesTest, ANodeTheTableHoldsIsAnsweredFromWhatWasRead) {
  OutfallPipes pipes;
  pipes.read(conn_);
  conn_.execute("DELETE FROM PIPE");
  EXPECT_EQ(pipes.outlet_row(conn_, "n1"), 2);
  EXPECT_EQ(pipes.outlet_row(conn_, "N3"), std::nullopt);
  // So is a node in another letter case, and a node no pipe ended at when the pipes were read.
  const bool nocase = std::string(GetParam()).find("NOCASE") != std::string::npos;
  EXPECT_EQ(pipes.outlet_row(conn_, "n5"), nocase ? std::optional<long long>(9) : std::nullopt);
  conn_.execute("INSERT INTO PIPE (PIPE_NUMBER, NODEOUT_NO, PIPE_DISCHARGE) VALUES ('K', 'N4', '1')");
  EXPECT_EQ(pipes.outlet_row(conn_, "N4"), std::nullopt);
  conn_.execute("DELETE FROM PIPE");
  pipes.clear();
  EXPECT_FALSE(pipes.is_read());
  EXPECT_EQ(pipes.outlet_row(conn_, "n1"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Collations, OutfallPipesTest, ::testing::Values(" COLLATE NOCASE", ""),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param).empty() ? "Binary" : "NoCase";
                         });

// Under a collation that counts more texts as one node than letter case does ("N1" and "N1 "
// alike), a text the read did not hold is the table's to answer.
TEST(OutfallPipes, AColumnComparingOtherwiseAsksTheTableForTextsNotRead) {
  testing::ScratchFolder scratch;
  const std::string path = scratch.path("outfall.db");
  db::create_database(path);
  db::Connection conn;
  conn.open(path);
  conn.execute("CREATE TABLE PIPE (PIPE_NUMBER TEXT, NODEOUT_NO TEXT COLLATE RTRIM, PIPE_DISCHARGE TEXT)");
  conn.execute(kPipes);
  OutfallPipes pipes;
  pipes.read(conn);
  for (const char* node : {"N1 ", "N5  ", "n1", "N4"})
    EXPECT_EQ(pipes.outlet_row(conn, node), OutfallPipes::outlet_row_in_table(conn, node)) << node;
  EXPECT_EQ(pipes.outlet_row(conn, "N1 "), 1);
}

TEST(OutletChoice, TakesTheLargestDischargeFirstStoredOfEqualOnes) {
  OutletChoice choice;
  EXPECT_EQ(choice.row(), std::nullopt);
  choice.offer(1, std::nullopt);
  EXPECT_EQ(choice.row(), std::nullopt);
  choice.offer(2, 0.0);
  choice.offer(3, 0.0);
  EXPECT_EQ(choice.row(), 2);
  choice.offer(4, 9.5);
  choice.offer(5, 10.2);
  choice.offer(6, 10.2);
  choice.offer(7, 3);
  EXPECT_EQ(choice.row(), 5);
}

}  // namespace
}  // namespace gw::outlet

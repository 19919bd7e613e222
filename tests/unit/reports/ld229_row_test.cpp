// Tests of one pipe's row of form LD229, written into the program's own template.
#include "reports/ld229_row.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "design/frmpipeflex.h"
#include "design/windows.h"
#include "platform/db/connection.h"
#include "platform/error/error.h"
#include "reports/ld229_report.h"
#include "shell/program.h"
#include "tests/support/fixture_project.h"
#include "tests/support/recording_host.h"
#include "tests/support/scratch_folder.h"

namespace gw::reports {
namespace {

// Every fixture test writes this one row; 12 is also the row a single pipe ends on, as
// ld229_last_row(1) gives further down.
constexpr int kRow = 12;

// A solved circular pipe of 24 in, every column filled.
Ld229Pipe circular_pipe() {
  // All fields are text as the project holds them: the writer keeps the identifiers of columns 1
  // to 5 as text and turns the quantities into numbers, so "2.500" reads back as "2.5".
  Ld229Pipe p;
  p.pipe_number = "7";
  p.nodein_no = "101";
  p.nodein_station = "10+00";
  p.nodeout_no = "102";
  p.nodeout_station = "11+20";
  p.structure_area = "5";
  // With the area of 5 this gives column 7's runoff coefficient, 2.5 / 5 = 0.5.
  p.structure_ca = "2.5";
  p.accumulated_ca = "2.500";
  p.accumulated_tc = "5.444";
  p.pipe_i = "6.120";
  p.lateral_discharge = "0.0";
  p.pipe_discharge = "15.300";
  p.pipe_elein = "1500.000";
  p.pipe_eleout = "1498.800";
  p.pipe_length = "120.000";
  p.pipe_slope = "0.010";
  p.pipe_shape = "Circular";
  p.pipe_dia = "24";
  p.numofpipes = "1";
  p.capacity = "22.600";
  p.friction_slope = "0.004";
  // 1.5 is below the 24 / 12 = 2 ft height of this pipe, so column 30 stays blank for it.
  p.pipe_flowdepth = "1.500";
  p.pipe_areaflow = "2.500";
  p.hyd_radius = "0.550";
  p.pipe_velocity = "6.100";
  p.energy = "2.080";
  // In seconds: column 28 shows 90 / 60 = 1.5 minutes, and column 29 adds them to the Tc above,
  // 5.444 + 1.5 = 6.944.
  p.flow_time = "90";
  return p;
}

Ld229Pipe box_pipe() {
  Ld229Pipe p = circular_pipe();
  p.pipe_shape = "Box";
  // Without a circular shape the size text is span X rise, "48 X 30", and the height compared with
  // the flow depth is the rise, 30 / 12 = 2.5 ft.
  p.pipe_dia = "";
  p.span = "48";
  p.rise = "30";
  return p;
}

class Ld229RowTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test starts from the unchanged template.
  wb::Workbook sheet = wb::Workbook::open(std::string(GW_PROGRAM_DIR) + "/LD229.xlr");

  // The pattern is the one the derived columns 7, 28 and 29 are rounded to; the divisor turns the
  // diameter or rise into the flow depth's unit, 12 for inches to feet or 1000 for millimetres to
  // metres.
  void write(const Ld229Pipe& p, const std::string& pattern = "0.000", double divisor = 12) {
    write_ld229_row(sheet, kRow, p, pattern, divisor);
  }
  std::string cell(int col) const { return sheet.text(kRow, col); }
};

TEST_F(Ld229RowTest, PlainColumnsGoToTheirCellsAndNullsLeaveThemBlank) {
  Ld229Pipe p = circular_pipe();
  p.nodein_station = "";
  p.energy = "";
  write(p);
  // Quantities come back without trailing zeros ("0.0" as "0", "1500.000" as "1500"); empty fields
  // leave their cells blank; column 7 is derived and has its own test.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "7"},    {2, "101"},    {3, ""},      {4, "102"},       {5, "11+20"}, {6, "5"},     {8, "2.5"},
      {9, "2.5"},  {10, "5.444"}, {11, "6.12"}, {12, "0"},        {13, "15.3"}, {14, "1500"}, {15, "1498.8"},
      {16, "120"}, {17, "0.01"},  {18, "24"},   {19, "Circular"}, {20, "1"},    {21, "22.6"}, {22, "0.004"},
      {23, "1.5"}, {24, "2.5"},   {25, "0.55"}, {26, "6.1"},      {27, ""},
  };
  for (const auto& [col, text] : expected) EXPECT_EQ(cell(col), text) << "column " << col;
}

TEST_F(Ld229RowTest, IdentifiersStayTextAsTyped) {
  Ld229Pipe p = circular_pipe();
  // A spreadsheet could take each of these as a number, an exponent, a formula or a date; columns
  // 1 to 5 must hold them as typed, with no number behind them.
  p.pipe_number = "001";
  p.nodein_no = "1E2";
  p.nodein_station = "=A1";
  p.nodeout_no = "3-4";
  p.nodeout_station = "0010";
  write(p);
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "001"}, {2, "1E2"}, {3, "=A1"}, {4, "3-4"}, {5, "0010"}};
  for (const auto& [col, text] : expected) {
    EXPECT_EQ(cell(col), text) << "column " << col;
    EXPECT_FALSE(sheet.number(kRow, col).has_value()) << "column " << col;
  }
  // The quantities beside them are numbers.
  EXPECT_EQ(sheet.number(kRow, 6), 5);
  EXPECT_EQ(sheet.number(kRow, 16), 120);
}

TEST_F(Ld229RowTest, RunoffCoefficientIsCaOverAreaInTheNumberPattern) {
  struct Case {
    const char* area;
    const char* ca;
    const char* pattern;
    std::optional<double> expected;  // none: column 7 left as it was
  };
  // "1" over "3" is 1/3 rounded to the pattern, 0.333 or 0.3333; a C*A that is empty, zero (also
  // written "0.000") or negative skips column 7 whatever the area.
  const Case cases[] = {
      {"5", "2.5", "0.000", 0.5},           {"3", "1", "0.000", 0.333},         {"3", "1", "#0.0000", 0.3333},
      {"", "", "0.000", std::nullopt},    // no C*A: not written, even with no area
      {"5", "0", "0.000", std::nullopt},  // C*A of 0: not written
      {"", "0.000", "0.000", std::nullopt}, {"5", "-1", "0.000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ca) + " / " + c.area + " with " + c.pattern);
    // Column 7 is preset on each pass so that a skipped write stays distinguishable from a blank
    // one.
    sheet.set_value(kRow, 7, "template");
    Ld229Pipe p = circular_pipe();
    p.structure_area = c.area;
    p.structure_ca = c.ca;
    write(p, c.pattern);
    if (c.expected) {
      ASSERT_TRUE(sheet.number(kRow, 7).has_value());
      // An exact comparison: the cell holds the rounded value itself, not a longer one shown
      // short.
      EXPECT_DOUBLE_EQ(*sheet.number(kRow, 7), *c.expected);
    } else {
      EXPECT_EQ(cell(7), "template");
    }
  }
}

TEST_F(Ld229RowTest, FlowTimeInRoundedMinutesAndTimeAtTheLowerEnd) {
  struct Case {
    const char* flow_time;
    const char* tc;
    const char* pattern;
    double minutes;
    double lower_end;
  };
  // 100 s is 1.6667 minutes; with "0.000" column 28 holds 1.667 and column 29 adds that rounded
  // value to Tc 5, giving 6.667. 26.6 / 60 = 0.4433 rounds to 0.443, and the empty Tc adds
  // nothing.
  const Case cases[] = {
      {"90", "5.444", "0.000", 1.5, 6.944},
      {"100", "5", "0.000", 1.667, 6.667},  // the rounded minutes carry into column 29
      {"100", "5", "0.0000", 1.6667, 6.6667},
      {"26.6", "", "#0.000", 0.443, 0.443},  // no Tc counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flow_time) + " s, Tc " + c.tc + ", " + c.pattern);
    Ld229Pipe p = circular_pipe();
    p.flow_time = c.flow_time;
    p.accumulated_tc = c.tc;
    write(p, c.pattern);
    ASSERT_TRUE(sheet.number(kRow, 28).has_value());
    EXPECT_DOUBLE_EQ(*sheet.number(kRow, 28), c.minutes);
    ASSERT_TRUE(sheet.number(kRow, 29).has_value());
    // Column 29 is a sum of doubles, such as 5.444 + 1.5, which need not equal the written decimal
    // exactly.
    EXPECT_NEAR(*sheet.number(kRow, 29), c.lower_end, 1e-12);
  }
}

TEST_F(Ld229RowTest, PressureFlowWhenTheDepthReachesTheHeight) {
  struct Case {
    Ld229Pipe pipe;
    const char* depth;
    double divisor;
    const char* expected;
  };
  // 600 mm / 1000 = 0.6 m, so a depth of 0.6 reaches the height and 0.599 does not.
  Ld229Pipe metric = circular_pipe();
  metric.pipe_dia = "600";
  Ld229Pipe lower_case = box_pipe();
  lower_case.pipe_shape = "circular";  // not "Circular": span and rise count
  // The shape check is case-sensitive: this diameter would give a 1 ft height and pressure flow at
  // 2.49, so the blank cell shows the 30 in rise, 2.5 ft, was used.
  lower_case.pipe_dia = "12";
  const Case cases[] = {
      {circular_pipe(), "2.0", 12, "Pressure Flow"},  // 24 in = 2 ft, equal is not below
      {circular_pipe(), "1.99", 12, ""},
      {circular_pipe(), "2.5", 12, "Pressure Flow"},
      {circular_pipe(), "", 12, ""},  // no depth counts as 0
      {metric, "0.6", 1000, "Pressure Flow"},
      {metric, "0.599", 1000, ""},
      {box_pipe(), "2.5", 12, "Pressure Flow"},  // the rise, 30 in
      {box_pipe(), "2.49", 12, ""},
      {lower_case, "2.49", 12, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipe.pipe_shape + " depth " + c.depth);
    Ld229Pipe p = c.pipe;
    p.pipe_flowdepth = c.depth;
    // The divisor varies by case so the metric pipe is measured in metres.
    write(p, "0.000", c.divisor);
    EXPECT_EQ(cell(30), c.expected);
  }
}

TEST_F(Ld229RowTest, SizeTextOfEachShape) {
  Ld229Pipe box = box_pipe();
  write(box);
  EXPECT_EQ(cell(18), "48 X 30");
  EXPECT_EQ(cell(19), "Box");

  Ld229Pipe arch = box_pipe();
  // The shape text is written as it stands; any shape but "Circular" takes span X rise.
  arch.pipe_shape = "Rectangulr";
  // An empty span gives " X 30" with the leading space, whereas a null span is refused at column
  // 18 in the failure test.
  arch.span = "";  // an empty span is not a null one
  arch.rise = "30";
  write(arch);
  EXPECT_EQ(cell(18), " X 30");
  EXPECT_EQ(cell(19), "Rectangulr");

  Ld229Pipe circular = circular_pipe();
  circular.span = "99";
  // A circular pipe ignores span entirely, so both texts give its diameter even with a span set.
  circular.span_null = true;
  EXPECT_EQ(ld229_size_text(circular), "24");
  EXPECT_EQ(ld229_height_text(circular), "24");
  EXPECT_EQ(ld229_height_text(box_pipe()), "30");
}

TEST_F(Ld229RowTest, ValuesTheRowCannotTakeNameTheirColumn) {
  struct Case {
    const char* what;
    void (*change)(Ld229Pipe&);
    int column;        // the column named in the failure
    int last_written;  // a column written before the failure
  };
  // column is the one the error must name; last_written is a column the row must already hold when
  // it fails, so column 7 is computed after column 8, and a bad quantity in a plain column comes
  // after the identifiers.
  const Case cases[] = {
      {"C*A without area", [](Ld229Pipe& p) { p.structure_area = ""; }, 7, 8},
      {"C*A over a zero area", [](Ld229Pipe& p) { p.structure_area = "0"; }, 7, 8},
      {"area not a number", [](Ld229Pipe& p) { p.structure_area = "five"; }, 7, 8},
      {"C*A not a number", [](Ld229Pipe& p) { p.structure_ca = "n/a"; }, 7, 8},
      {"no flow time", [](Ld229Pipe& p) { p.flow_time = ""; }, 28, 27},
      {"length with a thousands separator", [](Ld229Pipe& p) { p.pipe_length = "1,000"; }, 16, 5},
      {"capacity not a number", [](Ld229Pipe& p) { p.capacity = "NaN"; }, 21, 5},
      {"energy in hexadecimal", [](Ld229Pipe& p) { p.energy = "0x10"; }, 27, 5},
      {"area not a number without C*A",
       [](Ld229Pipe& p) {
         p.structure_ca = "";
         // With no C*A, column 7 is skipped, so the bad area is caught by its own column 6.
         p.structure_area = "-Infinity";
       },
       6, 5},
      {"flow time not a number", [](Ld229Pipe& p) { p.flow_time = "1:30"; }, 28, 27},
      {"Tc not a number", [](Ld229Pipe& p) { p.accumulated_tc = "soon"; }, 29, 28},
      {"no diameter", [](Ld229Pipe& p) { p.pipe_dia = ""; }, 30, 29},
      {"flow depth not a number", [](Ld229Pipe& p) { p.pipe_flowdepth = "full"; }, 30, 29},
      {"box without rise",
       [](Ld229Pipe& p) {
         p.pipe_shape = "Box";
         p.rise = "";
         // Only the missing rise fails, at the pressure-flow column 30, because the size text " X
         // 30"-style joining accepts empty strings.
         p.span = "48";
       },
       30, 29},
      {"box with a null span",
       [](Ld229Pipe& p) {
         p.pipe_shape = "Box";
         p.span_null = true;
         p.rise = "30";
       },
       18, 17},
      {"arch with a null rise",
       [](Ld229Pipe& p) {
         p.pipe_shape = "Arch-Conc";
         p.span = "48";
         p.rise_null = true;
       },
       18, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh workbook per case keeps cells from an earlier case from passing the last_written
    // check.
    wb::Workbook fresh = wb::Workbook::open(std::string(GW_PROGRAM_DIR) + "/LD229.xlr");
    Ld229Pipe p = circular_pipe();
    c.change(p);
    try {
      write_ld229_row(fresh, kRow, p, "0.000", 12);
      ADD_FAILURE() << "no failure";
    } catch (const Ld229RowError& e) {
      EXPECT_EQ(e.column(), c.column);
      const std::string text = e.what();
      // The message must begin with "column N: " for the column the error reports.
      EXPECT_EQ(text.rfind("column " + std::to_string(c.column) + ": ", 0), 0u) << text;
      // A reason of its own, not a bare runtime description.
      EXPECT_GT(text.size(), 20u) << text;
    }
    EXPECT_EQ(fresh.text(kRow, 1), "7");
    EXPECT_NE(fresh.text(kRow, c.last_written), "");
    // A blank column 30 shows the writer stopped at the failure instead of finishing the row.
    EXPECT_EQ(fresh.text(kRow, 30), "");
  }
}

// Rows past 32,767 (where a 16-bit row counter ended the form) hold their pipes like the first,
// up to the row of the 100,000th pipe, and keep them through saving and opening the file.
TEST(Ld229Rows, RowsGoOnPastTheSixteenBitLimit) {
  const std::string path = ::testing::TempDir() + "ld229_rows.xlsx";
  {
    wb::Workbook book = wb::Workbook::open(std::string(GW_PROGRAM_DIR) + "/LD229.xlr");
    // Both sides of 32,767 and, with rows counted from kLd229FirstRow, the row of the 100,000th
    // pipe.
    for (int row : {32767, 32768, kLd229FirstRow + 99999}) {
      Ld229Pipe p = circular_pipe();
      p.pipe_number = "P" + std::to_string(row);
      write_ld229_row(book, row, p, "0.000", 12);
    }
    book.save(path);
  }
  const wb::Workbook book = wb::Workbook::open(path);
  for (int row : {32767, 32768, kLd229FirstRow + 99999}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(book.text(row, 1), "P" + std::to_string(row));
    // circular_pipe's derived values, checked again after the save and reopen: 2.5 / 5 and 5.444 +
    // 1.5.
    EXPECT_EQ(book.text(row, 7), "0.5");
    EXPECT_EQ(book.text(row, 29), "6.944");
  }
  // The row after 32768 stays empty, so nothing spilled between the written rows.
  EXPECT_EQ(book.text(32769, 1), "");
  std::remove(path.c_str());
}

TEST_F(Ld229RowTest, RowsShowTheDecimalsOfTheProjectsPatternAndOfTheFormsRounding) {
  // A metric project ("0.0000") whose last window left "0.00": the pipe design window's values
  // in the project's pattern, the two rounded columns in the one they were rounded with, the
  // others as the template shows them.
  set_ld229_number_formats(sheet, "0.0000", "0.00");
  write(circular_pipe(), "0.00");
  const std::vector<std::pair<int, std::string>> expected = {
      {6, "0.0000"},  {7, "0.00"},   {8, "0.0000"},  {9, "0.0000"},  {10, "0.0000"}, {11, "0.0000"},
      {12, "0.0000"}, {13, "0.0000"}, {14, "0.0000"}, {15, "0.0000"}, {16, "0.0000"}, {17, "0.00000"},
      {18, "0"},      {20, "0"},      {21, "0.000"},  {22, "0.0000"}, {23, "0.000"},  {27, "0.000"},
      {28, "0.00"},   {29, "0.0000"},
  };
  for (const auto& [col, format] : expected) EXPECT_EQ(sheet.number_format(kRow, col), format) << "column " << col;
  // The values themselves are whole.
  EXPECT_EQ(sheet.number(kRow, 15), 1498.8);
  EXPECT_EQ(sheet.number(kRow, 7), 0.5);
}

// The rows the form takes are counted from the pipes alone, before the dialog: a table longer
// than a worksheet is refused there, naming the rows it needs.
TEST(Ld229Rows, APipeTableLongerThanAWorksheetIsRefusedNamingTheRowsItNeeds) {
  // last_row is pipes + 11: one pipe ends on row 12, 1,048,565 pipes end on the worksheet's last
  // row, 1,048,576, and one more pipe needs row 1,048,577 and is refused.
  const struct {
    long long pipes;
    long long last_row;
  } cases[] = {{1, 12}, {1048565, 1048576}, {1048566, 1048577}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pipes);
    EXPECT_EQ(ld229_last_row(c.pipes), c.last_row);
    const std::optional<std::string> refusal = ld229_too_long(c.pipes);
    if (c.last_row <= 1048576) {
      EXPECT_FALSE(refusal) << *refusal;
    } else {
      EXPECT_EQ(refusal.value_or("(none)"),
                "The pipe table of 1048566 pipes needs 1048577 rows of Form LD229, more than the 1048576 rows a "
                "worksheet holds. Nothing has been written.");
    }
  }
}

// The count the refusal is made from is the form's own: a project's LD229 ends on the last row
// counted for its pipes.
TEST(Ld229Rows, TheLastRowCountedForAProjectsPipesIsTheLastRowTheFormWrites) {
  gw::testing::ScratchFolder scratch;
  gw::testing::RecordingHost host;
  shell::Program prog(host, GW_PROGRAM_DIR);
  design::register_design_windows(prog);
  const std::string project = gw::testing::open_fixture_project(prog, scratch, "release2_1.gwp", "0064-029-F21");
  // The pipe count is read from the opened project itself, so the expected last row follows
  // whatever the fixture holds.
  const long long pipes =
      std::stoll(prog.vars.connections.project_connection->query_value("SELECT count(*) FROM PIPE").text());
  ASSERT_GT(pipes, 1);
  const std::string path = scratch.path("ld229.xlsx");
  host.files = {path};
  // host.files answers the report's file dialog with the chosen path, so the menu handler writes
  // the whole form there.
  mnuflexld229_Click(prog, prog.form<design::frmpipeflex>());
  const wb::Workbook book = wb::Workbook::open(path);
  long long last = 0;
  // The scan runs five rows past the expected end so a form that wrote beyond it would move last
  // and fail.
  for (int row = kLd229FirstRow; row < kLd229FirstRow + pipes + 5; ++row)
    if (!book.text(row, 1).empty()) last = row;
  EXPECT_EQ(last, ld229_last_row(pipes)) << ::testing::PrintToString(host.texts());
}

}  // namespace
}  // namespace gw::reports

// Where the pipe results workbook puts each PIPE value of the reported pipe.
#include "reports/pipe_results_cells.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace gw::reports {

namespace {

// Written before the fourth previous pipe.
constexpr PipeResultCell kBefore[] = {
    {11, 3, "PIPE_NUMBER"},    {12, 3, "PIPE_LENGTH"},
    {13, 3, "PIPE_ELEIN"},     {14, 3, "PIPE_ELEOUT"},
    {15, 3, "PIPE_SLOPE"},     {12, 6, "PIPE_SHAPE"},
    {13, 6, "PIPE_DIA"},       {14, 6, "SPAN"},
    {15, 6, "RISE"},           {12, 9, "PIPE_MAT"},
    {13, 9, "PIPE_MANN"},      {14, 9, "NUMOFPIPES"},
    {20, 4, "NODEIN_NO"},      {20, 5, "NODEIN_STATION"},
    {20, 6, "NODEIN_OFFSET"},  {20, 7, "NODEIN_OFFLOC"},
    {20, 8, "NODEIN_TOPELE"},  {20, 9, "NODEIN_SHAPING"},
    {21, 4, "NODEOUT_NO"},     {21, 5, "NODEOUT_STATION"},
    {21, 6, "NODEOUT_OFFSET"}, {21, 7, "NODEOUT_OFFLOC"},
    {21, 8, "NODEOUT_TOPELE"}, {25, 9, "PIPE_STORM_FREQ"},
    {26, 3, "STRUCTURE_AREA"}, {26, 6, "STRUCTURE_CA"},
    {29, 2, "PRENODE1"},       {29, 3, "PRECA1"},
    {29, 4, "PRETC1"},         {29, 5, "PREFLOWTIME1"},
    {30, 2, "PRENODE2"},       {30, 3, "PRECA2"},
    {30, 4, "PRETC2"},         {30, 5, "PREFLOWTIME2"},
    {31, 2, "PRENODE3"},       {31, 3, "PRECA3"},
    {31, 4, "PRETC3"},         {31, 5, "PREFLOWTIME3"},
};

// The fourth previous pipe, which only projects of the current kind have.
constexpr PipeResultCell kFourth[] = {
    {32, 2, "PRENODE4"},
    {32, 3, "PRECA4"},
    {32, 4, "PRETC4"},
    {32, 5, "PREFLOWTIME4"},
};

// Written after it.
constexpr PipeResultCell kAfter[] = {
    {30, 8, "LATERAL_DISCHARGE"}, {31, 8, "ACCUMULATED_TC"}, {32, 8, "PIPE_DISCHARGE"},
    {36, 3, "CAPACITY"},          {36, 6, "PIPE_FLOWDEPTH"}, {36, 9, "CRITICAL_DEPTH"},
    {37, 3, "PIPE_AREAFLOW"},     {37, 6, "PIPE_VELOCITY"},  {37, 9, "FLOW_TIME"},
    {38, 3, "PIPE_WP"},           {38, 6, "FROUDE_NO"},      {39, 3, "HYD_RADIUS"},
    {39, 6, "FLOW_TYPE"},
};

// The identifiers and names among them: written as labels.
constexpr std::string_view kLabels[] = {
    "PIPE_NUMBER",   "PIPE_SHAPE",     "PIPE_MAT",   "NODEIN_NO",       "NODEIN_STATION",
    "NODEIN_OFFLOC", "NODEIN_SHAPING", "NODEOUT_NO", "NODEOUT_STATION", "NODEOUT_OFFLOC",
    "PRENODE1",      "PRENODE2",       "PRENODE3",   "PRENODE4",        "FLOW_TYPE",
};

// The values the pipe design window shows with the project's number pattern.
constexpr std::string_view kProjectPattern[] = {
    "PIPE_LENGTH",    "PIPE_ELEIN",     "PIPE_ELEOUT",       "NODEIN_OFFSET",  "NODEIN_TOPELE",
    "NODEOUT_OFFSET", "NODEOUT_TOPELE", "STRUCTURE_AREA",    "STRUCTURE_CA",   "PRECA1",
    "PRETC1",         "PRECA2",         "PRETC2",            "PRECA3",         "PRETC3",
    "PRECA4",         "PRETC4",         "LATERAL_DISCHARGE", "ACCUMULATED_TC", "PIPE_DISCHARGE",
};

// Builds the cells in the order they are written: all of kBefore, then kFourth only for a
// non-legacy project, then all of kAfter. That gives 38 + 4 + 13 = 55 cells for a current project
// and 51 for a legacy one. After that, each cell is flagged by looking up its column name in the
// two name lists.
std::vector<PipeResultCell> make_cells(bool legacy_project) {
  std::vector<PipeResultCell> cells(std::begin(kBefore), std::end(kBefore));
  if (!legacy_project) cells.insert(cells.end(), std::begin(kFourth), std::end(kFourth));
  cells.insert(cells.end(), std::begin(kAfter), std::end(kAfter));
  for (PipeResultCell& cell : cells) {
    // The lookup compares string_view against const char* by content. It is exact and
    // case-sensitive, so a name in kLabels spelt differently from its cell's column stays
    // unflagged. A column found in neither list, such as PIPE_SLOPE, keeps both flags false: it is
    // written as typed and formatted by the template.
    cell.label = std::find(std::begin(kLabels), std::end(kLabels), cell.column) != std::end(kLabels);
    // PRECA4 and PRETC4 are listed here but only become flagged when kFourth is included. A legacy
    // project has no such cells, so the names simply match nothing.
    cell.project_pattern =
        std::find(std::begin(kProjectPattern), std::end(kProjectPattern), cell.column) != std::end(kProjectPattern);
  }
  return cells;
}

}  // namespace

// Both vectors are built on the first call, whatever the argument, and are never rebuilt. The
// returned reference stays valid for the rest of the program, and both reports share it.
const std::vector<PipeResultCell>& pipe_result_cells(bool legacy_project) {
  static const std::vector<PipeResultCell> current = make_cells(false);
  static const std::vector<PipeResultCell> legacy = make_cells(true);
  return legacy_project ? legacy : current;
}

}  // namespace gw::reports

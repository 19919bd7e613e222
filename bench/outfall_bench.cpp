// Timing of the outfall window on projects of 1,000 to 100,000 pipes: leaving its node list
// after another outfall node was picked.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_project.h"
#include "bench/host_access.h"
#include "model/model.h"
#include "outlet/PipeEnergyForm.h"
#include "platform/db/connection.h"

using gw::bench::host_key;

namespace {

using gw::bench::Project;
using gw::bench::QuietHost;

// A rainfall database of one NOAA station with 2-year coefficients beside the project, opened
// as the project's, so that the 2-year discharge of the outlet pipe is computed as in use.
void give_rainfall(gw::shell::SharedState& vars, const Project& project) {
  const std::string path = (project.folder / "rainfall.rdb").string();
  gw::db::create_database(path);
  {
    gw::db::Connection conn;
    conn.open(path);
    conn.execute(
        "CREATE TABLE STORMDATA (NOAA_STATION TEXT COLLATE NOCASE, YEAR2B REAL, YEAR2D REAL, YEAR2E REAL)");
    conn.execute("INSERT INTO STORMDATA VALUES ('Bench', 49.9, 8.0, 0.752)");
  }
  vars.project.project_major_release = "2.1";
  vars.project.project_noaa_station = "Bench";
  vars.connections.rainfall_connection = std::make_shared<gw::db::Connection>();
  vars.connections.rainfall_connection->open(path, gw::db::Connection::Access::read_only);
}

// Leaving the node list of the outfall window after another outfall node was typed or picked:
// the outlet pipe of the node found (the largest discharge of the pipes ending there), its row
// read, the 2-year discharge and velocity computed and the bed evaluated. Two nodes half-way
// down the network take turns, so that each leave is a change; with `other_case` they are typed
// in lower case ("n500" for the stored "N500"), which the project's node column counts as the
// same node. A frame is 16 ms.
void BM_LeaveOutfallNode(benchmark::State& state) {
  const int pipes = static_cast<int>(state.range(0));
  const bool other_case = state.range(1) != 0;
  Project project("outfall_node", pipes);
  QuietHost host;
  auto prog = gw::make_program(host, GW_PROGRAM_DIR);
  gw::bench::open_as_project(prog->vars, project);
  give_rainfall(prog->vars, project);

  // Two nodes that pipes end at: the nodes in of two pipes with upstream pipes.
  const std::vector<gw::bench::NetworkPipe> net = gw::bench::tree_network(pipes);
  std::vector<std::string> nodes;
  for (int k = pipes / 2; k <= pipes && nodes.size() < 2; ++k)
    if (!net[static_cast<std::size_t>(k)].upstream.empty())
      nodes.push_back((other_case ? "n" : "N") + std::to_string(k));
  if (nodes.size() < 2) {
    state.SkipWithError("the network has no two nodes that pipes end at");
    return;
  }

  const std::string indexes_before = project.index_count();

  auto& window = prog->form<gw::outlet::PipeEnergyForm>();
  window.show_modal();
  host.last_message.clear();  // what opening an outfall without a record says is not measured here
  gw::ui::Control& node = window.host_control(host_key, "enodeout");
  gw::ui::Control& away = window.host_control(host_key, "dn_TW");
  std::size_t turn = 0;
  gw::bench::time_command(
      state, host, [&window, &away] { window.set_focus(away); },
      [&window, &node, &nodes, &turn] {
        window.set_focus(node);
        node.set_text(nodes[turn++ % nodes.size()]);
      },
      [&window]() -> std::string {
        const bool read = !window.host_control(host_key, "eDiaRise").text().empty() &&
                          !window.host_control(host_key, "E_Discharge").text().empty() &&
                          !window.host_control(host_key, "C_Discharge").text().empty() &&
                          !window.host_control(host_key, "velocity2").text().empty();
        return read ? "" : "the node's outlet pipe was not read";
      });
  window.unload();
  // Leaving the node list makes no index in the project file.
  if (project.index_count() != indexes_before) state.SkipWithError("an index was made in the project file");
  state.counters["pipes"] = pipes;
}
BENCHMARK(BM_LeaveOutfallNode)
    ->ArgNames({"pipes", "other_case"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(gw::bench::repetitions(9))
    ->ReportAggregatesOnly(true);

}  // namespace

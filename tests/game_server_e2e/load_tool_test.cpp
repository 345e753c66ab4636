// escoba-load against a real escoba-server: a short connection ramp and a
// short closed-loop window, each printing its figures; churn and stalls in
// private rooms, on a server whose time limits are cut short so that they
// fire within the run.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/net/run_command.h"
#include "tests/store/temp_folder.h"
#include "tests/support/server_process.h"

namespace velmora::testing {
namespace {

TEST(LoadTool, RampsIdlePlayersInThenPlaysAndPrintsBothFigures) {
  TempFolder folder;
  const auto idp_data = (folder.path() / "idp").string();
  ServerProcess idp(ESCOBA_IDP, {"serve", "--listen", "127.0.0.1:0", "--data", idp_data});
  ASSERT_TRUE(idp.ready()) << idp.error();
  ServerProcess server(ESCOBA_SERVER, {"--listen", "127.0.0.1:0", "--trust-google", "http://" + idp.authority(),
                                       "--rate", "100000", "--burst", "100000"});
  ASSERT_TRUE(server.ready()) << server.error();

  const auto run = run_command(ESCOBA_LOAD, {"--server", "ws://" + server.authority(), "--server-pid",
                                             std::to_string(server.pid()), "--idp-data", idp_data, "--idp", ESCOBA_IDP,
                                             "--games", "1", "--seconds", "1", "--warm-up", "0", "--idle", "30",
                                             "--ramp-rate", "300"});
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_NE(run.out.find("ramp: 30 idle players at 300 a second"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("logged in: 30\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("login round trip"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("messages per server core-second: "), std::string::npos) << run.out;
}

// Against the default per-connection rate the scripted players never get
// through a game: the tool must not pass that off as a measurement.
TEST(LoadTool, ARunThatMeasuredNothingFailsAndSaysWhy) {
  TempFolder folder;
  const auto idp_data = (folder.path() / "idp").string();
  ServerProcess idp(ESCOBA_IDP, {"serve", "--listen", "127.0.0.1:0", "--data", idp_data});
  ASSERT_TRUE(idp.ready()) << idp.error();
  ServerProcess server(ESCOBA_SERVER, {"--listen", "127.0.0.1:0", "--trust-google", "http://" + idp.authority(),
                                       "--rate", "1", "--burst", "2"});
  ASSERT_TRUE(server.ready()) << server.error();
  const std::string command = std::string(ESCOBA_LOAD) + " --server ws://" + server.authority() + " --server-pid " +
                              std::to_string(server.pid()) + " --idp-data '" + idp_data + "' --idp " + ESCOBA_IDP +
                              " --games 2 --seconds 1 --warm-up 0 2>&1";
  const auto run = run_command("/bin/sh", {"-c", command});
  EXPECT_EQ(run.exit_code, 1) << run.out;
  EXPECT_NE(run.out.find("escoba-load: measured nothing: no move was relayed"), std::string::npos) << run.out;
}

// The number printed right after `label` in the tool's output; -1 if absent.
long figure(const std::string& out, const std::string& label) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex(label + " ([0-9]+)"))) return -1;
  return std::stol(m[1]);
}

TEST(LoadTool, ChurnAndStallsMakeTheServersLimitsFireAndPlayGoesOn) {
  TempFolder folder;
  const auto idp_data = (folder.path() / "idp").string();
  ServerProcess idp(ESCOBA_IDP, {"serve", "--listen", "127.0.0.1:0", "--data", idp_data});
  ASSERT_TRUE(idp.ready()) << idp.error();
  ServerProcess server(ESCOBA_SERVER,
                       {"--listen", "127.0.0.1:0", "--trust-google", "http://" + idp.authority(), "--rate", "100000",
                        "--burst", "100000", "--turn-warning", "300", "--turn-limit", "600", "--substitute-after",
                        "300", "--signal-limit", "900", "--heartbeat-interval", "100", "--heartbeat-timeout", "300",
                        "--expel-after", "500", "--rejoin-limit", "5000"});
  ASSERT_TRUE(server.ready()) << server.error();

  // Half the drops come after a game has ended and so resume nothing: the
  // window is long enough for several drops mid-game.
  const auto run = run_command(ESCOBA_LOAD, {"--server", "ws://" + server.authority(), "--server-pid",
                                             std::to_string(server.pid()), "--idp-data", idp_data, "--idp", ESCOBA_IDP,
                                             "--games", "8", "--private", "--warm-up", "2", "--seconds", "12",
                                             "--churn", "4", "--stall", "0.3", "--stall-seconds", "3"});
  ASSERT_EQ(run.exit_code, 0) << run.out;
  // Leaves of both kinds came back, and a dropped seat was resumed.
  EXPECT_GT(figure(run.out, "logouts"), 0) << run.out;
  EXPECT_GT(figure(run.out, "dropped connections"), 0) << run.out;
  EXPECT_GT(figure(run.out, "reconnects:"), 0) << run.out;
  EXPECT_GT(figure(run.out, "reanuda"), 0) << run.out;
  // Both kinds of stall were met by the server's limits: a slow turn, heartbeat
  // trouble, and expulsion told to both sides.
  for (const char* signal : {"avisoordenador", "juegaordenador", "casiloechamosotro", "tehemosechado", "lohemosechado"})
    EXPECT_GT(figure(run.out, signal), 0) << signal << "\n" << run.out;
  // The other games went on being played to their end.
  EXPECT_GT(figure(run.out, "finished in the window:"), 0) << run.out;
  EXPECT_NE(run.out.find("messages per server core-second: "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace velmora::testing

// escoba-load against a real escoba-server: a short connection ramp and a
// short closed-loop window, each printing its figures.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmora::testing

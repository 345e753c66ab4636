// The game server's refusals as an operator reads them: the first names the
// client's address and the code, the ones behind it come as one summary line
// with counts (told at the latest when the server stops), and /metrics counts
// them by code.

#include <gtest/gtest.h>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <fstream>
#include <sstream>

#include "tests/net/http_client.h"
#include "tests/servers/server_kinds.h"
#include "tests/store/temp_folder.h"
#include "tests/support/server_process.h"
#include "tests/support/stderr_to_file.h"

namespace velmora::testing {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

std::string read_all(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Reads frames until one holds `what`.
void read_until(websocket::stream<boost::asio::ip::tcp::socket>& ws, const std::string& what) {
  for (int i = 0; i < 20; ++i) {
    beast::flat_buffer frame;
    ws.read(frame);
    if (beast::buffers_to_string(frame.data()).find(what) != std::string::npos) return;
  }
  FAIL() << "no frame with " << what;
}

TEST(GameServerRefusals, AreLoggedWithTheClientThrottledAndCountedByCode) {
  TempFolder folder;
  const auto log = folder.path() / "server.log";
  const ServerKind game = server_kinds().front();
  std::unique_ptr<ServerProcess> server;
  {
    StderrToFile redirect(log);
    server = std::make_unique<ServerProcess>(game.binary, game.args(folder.path()));
  }
  ASSERT_TRUE(server->ready()) << server->error();

  boost::asio::io_context io;
  websocket::stream<boost::asio::ip::tcp::socket> ws(io);
  ws.next_layer().connect({boost::asio::ip::make_address(server->host()), server->port()});
  ws.handshake("127.0.0.1", "/");
  ws.text(true);
  for (int i = 0; i < 4; ++i) {  // not logged in yet: each is refused
    ws.write(boost::asio::buffer(std::string(R"({"type":"room_list","fields":{"group":{"s":"1"}}})")));
    read_until(ws, "not_logged_in");
  }
  const std::string page = HttpConnection(server->host(), server->port()).get("/metrics").body();
  EXPECT_NE(page.find("escoba_requests_refused_total{code=\"not_logged_in\"} 4\n"), std::string::npos) << page;
  ws.close(websocket::close_code::normal);
  server->stop();

  const std::string text = read_all(log);
  EXPECT_NE(text.find("refused room_list from 127.0.0.1: not_logged_in"), std::string::npos) << text;
  EXPECT_NE(text.find("refused 3 more requests since the last line: by code not_logged_in x3; by client 127.0.0.1 x3"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace velmora::testing

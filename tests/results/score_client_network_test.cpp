// The score client over the app's real HTTP client against a server on
// loopback: a slow answer holds nothing else back, answers come in the order
// they finish, bad XML is no answer, a dropped connection is a failure, and
// the ID token travels with each request.
#include <gtest/gtest.h>

#include <boost/asio.hpp>

#include <chrono>
#include <thread>

#include "accounts/score_client.h"
#include "platform/http/curl_http_client.h"
#include "platform/loop/real_event_loop.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/run_loop_until.h"

namespace velmora::accounts {
namespace {

using velmora::testing::LoopbackHttpServer;

// Accepts one connection, reads what comes, and closes it without a word.
class DroppingServer {
 public:
  // Port 0 lets the system pick a free port. The acceptor is bound and listening before the thread
  // starts, so base() gives the right port at once, and a client may connect before accept is
  // reached.
  DroppingServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    thread_ = std::thread([this] {
      boost::asio::ip::tcp::socket s(io_);
      boost::system::error_code ec;
      acceptor_.accept(s, ec);
      // This is the way out when the destructor ends the wait before a client has come.
      if (ec) return;
      char buf[512];
      s.read_some(boost::asio::buffer(buf), ec);
      s.close(ec);
    });
  }
  // The shutdown wakes an accept that is still waiting, so that join can return. The acceptor is
  // closed only after the join, because the thread uses it until then.
  ~DroppingServer() {
    boost::system::error_code ec;
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    thread_.join();
    acceptor_.close(ec);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

 private:
  // The acceptor is built on io_, so io_ must be declared before it and be destroyed after it.
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
};

const ScoreKind kDos{escoba::modo::facil, escoba::fuerza::dificil};

TEST(ScoreClientNetwork, SlowAnswerHoldsNothingBackAndBadXmlIsNoAnswer) {
  LoopbackHttpServer server;
  std::string autorizacion;
  // Guards autorizacion, which a route handler of the server writes and the test body reads at the
  // end.
  std::mutex m;
  server.route(score_route(kDos, ScoreOperation::record, AccountKind::google), [&](const auto&) {
    // The record answer stays here until release(), so it cannot overtake the list by chance.
    server.hold();  // the slow one
    return LoopbackHttpServer::text(200, "<r><item><ganadas>7</ganadas></item></r>", "text/xml");
  });
  server.route(full_list_route(kDos), [&](const auto& req) {
    std::lock_guard lock(m);
    autorizacion = std::string(req[boost::beast::http::field::authorization]);
    return LoopbackHttpServer::text(200, "<r><item><nombre>Ana</nombre><ganadas>3</ganadas></item></r>", "text/xml");
  });
  // The status is 200 and only the XML breaks off, so the request succeeds but its reading does
  // not. Neither summary handler may run.
  server.route(summary_route(AccountKind::google),
               [](const auto&) { return LoopbackHttpServer::text(200, "<r><item><Ganadas1>1</Gan", "text/xml"); });
  server.route("/sondeo", [](const auto&) { return LoopbackHttpServer::text(200, "hola"); });
  server.start();

  platform::RealEventLoop loop{platform::LoopSettings{}};
  platform::CurlHttpClient http(loop);
  // The probe has a full URL of its own; the routes are appended to the first address.
  ScoreClient cliente(http, {server.url(""), server.url("/sondeo")}, [] { return "id.token.x"; });
  std::vector<std::string> orden;
  int fallos = 0;
  cliente.record_list(kDos, AccountKind::google, [&](const std::vector<Item>&) { orden.push_back("record"); },
                      [&] { ++fallos; });
  cliente.full_list(kDos, [&](std::vector<RankingRow> f) { orden.push_back("lista " + f.at(0).nombre); },
                    [&] { ++fallos; });
  cliente.summary(AccountKind::google, {"Ana", "ana@x", "", ""}, [&](const Summary&) { orden.push_back("resumen"); },
                  [&] { ++fallos; });
  // The probe reports failure only, so its success shows just as this flag staying false.
  bool sondeo_fallo = false;
  cliente.probe([&] { sondeo_fallo = true; });
  // Four requests go out: record, list, summary and probe. The wait needs all of them at the
  // server and one handler run, which can only be the list's while the record is held.
  ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return server.requests_seen() >= 4 && !orden.empty(); }));
  // The bad summary has no handler to show that it came: give it a moment.
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // The loop keeps running for the 300 ms, so a wrong summary callback would be delivered and show
  // up in orden or fallos. A plain sleep would leave it undelivered. The result is ignored because
  // the condition is only a clock.
  velmora::testing::run_loop_until(loop, [&] { return std::chrono::steady_clock::now() > hasta; });
  EXPECT_EQ(orden, (std::vector<std::string>{"lista Ana"}));
  server.release();
  ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return orden.size() == 2; }));
  EXPECT_EQ(orden.back(), "record");
  // The cut-off summary is included here: bad XML does not count as a failure.
  EXPECT_EQ(fallos, 0);
  EXPECT_FALSE(sondeo_fallo);
  std::lock_guard lock(m);
  EXPECT_EQ(autorizacion, "Bearer id.token.x");
  server.stop();
}

TEST(ScoreClientNetwork, ADroppedConnectionIsAFailure) {
  // Declared first, so it is destroyed after the client and the loop that talk to it.
  DroppingServer dropping;
  platform::RealEventLoop loop{platform::LoopSettings{}};
  platform::CurlHttpClient http(loop);
  ScoreClient cliente(http, {dropping.base(), dropping.base() + "/"}, [] { return "t"; });
  int fallos = 0, llegadas = 0;
  cliente.send_win(kDos, AccountKind::apple, {"Luis", "", "", "000123.abc"}, [&] { ++llegadas; }, [&] { ++fallos; });
  // Either outcome ends the wait, so a wrong success is reported by the checks below and not as a
  // timeout.
  ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return fallos + llegadas > 0; }));
  EXPECT_EQ(fallos, 1);
  EXPECT_EQ(llegadas, 0);
}

TEST(ScoreClientNetwork, AListOfAHundredThousandPlayersArrivesWhole) {
  std::string xml = "<r>";
  for (int i = 1; i <= 100000; ++i)
    xml += "<item><nombre>Jugador " + std::to_string(i) + "</nombre><ganadas>" + std::to_string(100000 - i) +
           "</ganadas><photo>https://fotos.example/" + std::to_string(i) + ".jpg</photo><email>k" +
           std::to_string(i) + "</email></item>";
  xml += "</r>";
  // An item takes roughly 130 characters, so the text is about 13 million long against a bound of
  // 8388608. If the items get shorter, this check stops the test from passing without reaching
  // that size.
  ASSERT_GT(xml.size(), 8u * 1024 * 1024);  // past the HTTP client's usual cap
  LoopbackHttpServer server;
  // The handler refers to xml without copying it, so xml has to outlive the server and is declared
  // before it.
  server.route(full_list_route(kDos), [&](const auto&) { return LoopbackHttpServer::text(200, xml, "text/xml"); });
  server.start();
  platform::RealEventLoop loop{platform::LoopSettings{}};
  platform::CurlHttpClient http(loop);
  ScoreClient cliente(http, {server.url(""), server.url("/")}, [] { return "t"; });
  std::size_t filas = 0;
  int fallos = 0;
  cliente.full_list(kDos, [&](std::vector<RankingRow> f) { filas = f.size(); }, [&] { ++fallos; });
  ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return filas > 0 || fallos > 0; }));
  EXPECT_EQ(filas, 100000u);
  EXPECT_EQ(fallos, 0);
  server.stop();
}

}  // namespace
}  // namespace velmora::accounts

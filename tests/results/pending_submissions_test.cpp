// Win submissions kept until the score server acknowledges them: each with
// its own Idempotency-Key, sent again with the same key after a failure, at
// the next start and whenever the connection is back, dropped once answered
// or refused for good; online wins are not kept.
#include <gtest/gtest.h>

#include "accounts/score_client.h"
#include "platform/http/scripted_http_client.h"
#include "platform/loop/virtual_event_loop.h"
#include "platform/store/memory_backend.h"

namespace velmora::accounts {
namespace {

constexpr const char* kBase = "http://127.0.0.1:9";
const ScoreKind kDos{escoba::modo::facil, escoba::fuerza::dificil};
const ScoreKind kOnline{escoba::modo::multi, escoba::fuerza::facil};

std::string url(const std::string& ruta) { return kBase + ruta; }

std::string clave_de(const platform::HttpRequest& r) {
  for (const auto& [k, v] : r.headers)
    if (k == "Idempotency-Key") return v;
  return "";
}

struct PendingSubmissionsTest : testing::Test {
  platform::VirtualEventLoop loop{platform::LoopSettings{}};
  platform::ScriptedHttpClient http{loop};
  std::shared_ptr<platform::MemoryDevice> dispositivo = std::make_shared<platform::MemoryDevice>();
  std::unique_ptr<platform::KeyValueStore> memoria = platform::make_memory_store(dispositivo);
  std::string token = "tok.en.1";
  std::unique_ptr<ScoreClient> cliente = nuevo_cliente();
  ScorePlayer yo{"Ana", "ana@x", "", "000123.abc"};
  const std::string envio = url(score_route(kDos, ScoreOperation::submit, AccountKind::google));

  std::unique_ptr<ScoreClient> nuevo_cliente() {
    auto c = std::make_unique<ScoreClient>(http, ScoreServerAddress{kBase, std::string(kBase) + "/sondeo"},
                                           [this] { return token; });
    c->keep_pending_wins_in(memoria.get());
    return c;
  }
  std::size_t guardados() { return PendingSubmissions(*memoria).all().size(); }
  void corre() { loop.advance(1); }
};

TEST_F(PendingSubmissionsTest, AFailedWinIsSentAgainWithItsKeyUntilAcknowledged) {
  int llegadas = 0, fallos = 0;
  cliente->send_win(kDos, AccountKind::google, yo, [&] { ++llegadas; }, [&] { ++fallos; });
  ASSERT_EQ(http.requests().size(), 1u);
  const std::string clave = clave_de(http.requests()[0]);
  EXPECT_EQ(clave.size(), 36u);
  EXPECT_EQ(guardados(), 1u);  // kept before it is sent
  http.reply(envio, {500, {}, "store unavailable"});
  corre();
  EXPECT_EQ(fallos, 1);  // the screen is told as before
  EXPECT_EQ(guardados(), 1u);

  // The connection is back: another request is answered, the win goes again.
  cliente->full_list(kDos, nullptr, nullptr);
  http.reply(url(full_list_route(kDos)), {200, {}, "<r/>"});
  corre();
  ASSERT_EQ(http.requests().size(), 3u);
  EXPECT_EQ(http.requests()[2].url, envio);
  EXPECT_EQ(clave_de(http.requests()[2]), clave);
  EXPECT_EQ(http.requests()[2].body, http.requests()[0].body);
  http.fail(envio, {7, "Couldn't connect to server"});
  corre();
  EXPECT_EQ(guardados(), 1u);

  // The next start sends it once more, still with the same key.
  cliente = nuevo_cliente();
  ASSERT_EQ(http.requests().size(), 4u);
  EXPECT_EQ(clave_de(http.requests()[3]), clave);
  http.reply(envio, {200, {}, "<resultado/>"});
  corre();
  EXPECT_EQ(guardados(), 0u);
  EXPECT_EQ(llegadas, 0);  // nothing of it reaches a screen
  cliente->resend_pending_wins();
  EXPECT_EQ(http.requests().size(), 4u);
}

TEST_F(PendingSubmissionsTest, EachWinHasItsOwnKeyAndOnlineWinsAreNotKept) {
  cliente->send_win(kDos, AccountKind::google, yo, nullptr, nullptr);
  cliente->send_win(kDos, AccountKind::google, yo, nullptr, nullptr);
  cliente->send_win(kOnline, AccountKind::google, yo, nullptr, nullptr);
  ASSERT_EQ(http.requests().size(), 3u);
  EXPECT_NE(clave_de(http.requests()[0]), clave_de(http.requests()[1]));
  EXPECT_FALSE(clave_de(http.requests()[2]).empty());
  EXPECT_EQ(guardados(), 2u);
  // Sent again while still on their way: nothing goes twice at once.
  cliente->resend_pending_wins();
  EXPECT_EQ(http.requests().size(), 3u);
}

TEST_F(PendingSubmissionsTest, ARefusalForGoodDropsTheWinAndOthersKeepIt) {
  const struct {
    long status;
    std::size_t kept;
  } casos[] = {{400, 0}, {404, 0}, {413, 0}, {401, 1}, {408, 1}, {429, 1}, {500, 1}, {503, 1}, {200, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status);
    memoria->write("enviospendientes", std::string("[]"));
    cliente->send_win(kDos, AccountKind::google, yo, nullptr, nullptr);
    http.reply(envio, {c.status, {}, ""});
    corre();
    EXPECT_EQ(guardados(), c.kept);
  }
}

TEST_F(PendingSubmissionsTest, NothingIsSentAgainWithoutASignedInAccountAndBadStoredTextCountsAsNone) {
  cliente->send_win(kDos, AccountKind::google, yo, nullptr, nullptr);
  http.fail(envio, {7, "Couldn't connect to server"});
  corre();
  token.clear();
  cliente = nuevo_cliente();
  EXPECT_EQ(http.requests().size(), 1u);
  for (const char* texto : {"not json", "{}", "[1, \"x\", {\"clave\": \"k\", \"ruta\": \"/etc/passwd\"}]"}) {
    memoria->write("enviospendientes", std::string(texto));
    EXPECT_EQ(guardados(), 0u) << texto;
  }
}

}  // namespace
}  // namespace velmora::accounts

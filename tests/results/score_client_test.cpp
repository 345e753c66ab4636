// The score client through a scripted HTTP client: what each request sends,
// how answers, bad XML, failures and statuses reach the handlers, and that
// answers may arrive in any order.
#include <gtest/gtest.h>

#include "accounts/score_client.h"
#include "platform/http/scripted_http_client.h"
#include "platform/loop/virtual_event_loop.h"

namespace velmora::accounts {
namespace {

// This base ends in a slash and the routes begin with one, while url() below expects a single
// slash. The client therefore has to join the two without doubling it.
constexpr const char* kBase = "http://127.0.0.1:9/";
constexpr const char* kSondeo = "http://127.0.0.1:9/sondeo";

std::string url(const std::string& ruta) { return std::string("http://127.0.0.1:9") + ruta; }

struct ScoreClientTest : testing::Test {
  platform::VirtualEventLoop loop{platform::LoopSettings{}};
  platform::ScriptedHttpClient http{loop};
  std::string token = "tok.en.1";
  // The function reads the member at each call, so a test can change token after the client has
  // been built.
  ScoreClient cliente{http, {kBase, kSondeo}, [this] { return token; }};
  ScorePlayer yo{"Ana", "ana@x", "https://p/ana.png", "000123.abc"};
  int llegadas = 0, fallos = 0;
  std::function<void()> cuenta_llegada() { return [this] { ++llegadas; }; }
  std::function<void()> cuenta_fallo() { return [this] { ++fallos; }; }
  // Tests call this between a scripted reply and their checks, because the handlers run from the
  // loop.
  void corre() { loop.advance(1); }
};

// Returns a reference, so the empty result has to be static. A missing header looks the same as an
// empty one, and names are compared with exact case.
const std::string& cabecera(const platform::HttpRequest& r, const std::string& nombre) {
  static const std::string none;
  for (const auto& [k, v] : r.headers)
    if (k == nombre) return v;
  return none;
}

// Bodies are compared as raw text, so the order of the variables matters: this Apple route starts
// with idapple, the multi one with nombre. Google sends photo in place of idapple. Values are
// percent-encoded, so ana@x becomes ana%40x.
TEST_F(ScoreClientTest, WinSubmissionsSendTheirVariablesWithTheToken) {
  struct Caso {
    ScoreKind tipo;
    AccountKind cuenta;
    const char* ruta;
    const char* cuerpo;
  } casos[] = {
      {{escoba::modo::facil, escoba::fuerza::dificil}, AccountKind::apple, "/escoba/vur2edadovind2j1apple.php",
       "idapple=000123.abc&nombre=Ana&email=ana%40x"},
      {{escoba::modo::multi, escoba::fuerza::facil}, AccountKind::apple, "/escoba/vur2edadovmulti1apple.php",
       "nombre=Ana&idapple=000123.abc&email=ana%40x"},
      {{escoba::modo::medio, escoba::fuerza::facil}, AccountKind::google, "/escoba/vur2edadovind4j1facilgoogle.php",
       "nombre=Ana&email=ana%40x&photo=https%3A%2F%2Fp%2Fana.png"},
  };
  for (const Caso& c : casos) cliente.send_win(c.tipo, c.cuenta, yo, cuenta_llegada(), cuenta_fallo());
  ASSERT_EQ(http.requests().size(), 3u);
  // Requests are recorded in the order sent, so request i belongs to case i.
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& r = http.requests()[i];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, url(casos[i].ruta));
    EXPECT_EQ(r.body, casos[i].cuerpo);
    EXPECT_EQ(cabecera(r, "Authorization"), "Bearer tok.en.1");
  }
  // A submission's answer is not read: anything that arrives counts.
  http.reply(url(casos[0].ruta), {200, {}, "not xml at all"});
  corre();
  // One of the three submissions was answered, so the count is 1 while the other two still wait.
  EXPECT_EQ(llegadas, 1);
}

// There are three outcomes: good XML with status 200 calls the answer handler, a bad status or
// dropped connection calls the failure handler, and cut or empty XML with status 200 calls
// neither. The 500 and 401 bodies are well formed, so there the status alone decides.
TEST_F(ScoreClientTest, FailuresStatusesAndBadXml) {
  ScoreKind tipo{escoba::modo::facil, escoba::fuerza::facil};
  std::string ruta = url(score_route(tipo, ScoreOperation::record, AccountKind::google));
  struct Caso {
    std::optional<platform::HttpResponse> respuesta;  // none: a dropped connection
    int llegadas, fallos;
  } casos[] = {
      {platform::HttpResponse{200, {}, "<r><item><ganadas>3</ganadas></item></r>"}, 1, 0},
      {platform::HttpResponse{200, {}, "<r><item><ganadas>3</ganadas>"}, 0, 0},  // cut short
      {platform::HttpResponse{200, {}, ""}, 0, 0},
      {platform::HttpResponse{500, {}, "<r/>"}, 0, 1},
      {platform::HttpResponse{401, {}, "<r/>"}, 0, 1},
      {std::nullopt, 0, 1},
  };
  for (const Caso& c : casos) {
    // One client serves the cases in turn, so the counts restart at 0 for each.
    llegadas = fallos = 0;
    cliente.record_list(tipo, AccountKind::google, [this](const std::vector<Item>&) { ++llegadas; }, cuenta_fallo());
    if (c.respuesta) {
      http.reply(ruta, *c.respuesta);
    } else {
      http.fail(ruta, {56, "Connection reset by peer"});
    }
    corre();
    EXPECT_EQ(llegadas, c.llegadas);
    EXPECT_EQ(fallos, c.fallos);
  }
}

TEST_F(ScoreClientTest, AnswersInAnyOrderReachTheirOwnHandlers) {
  std::vector<std::string> orden;
  ScoreKind dos{escoba::modo::facil, escoba::fuerza::dificil};
  ScoreKind cuatro{escoba::modo::medio, escoba::fuerza::dificil};
  cliente.probe([&] { orden.push_back("sondeo falla"); });
  cliente.full_list(dos, [&](std::vector<RankingRow> f) { orden.push_back("dos " + f.front().nombre); }, nullptr);
  cliente.full_list(cuatro, [&](std::vector<RankingRow> f) { orden.push_back("cuatro " + f.front().nombre); }, nullptr);
  cliente.summary(AccountKind::apple, yo,
                  [&](const Summary& r) { orden.push_back("resumen " + std::to_string(*r.ganadas[0])); }, nullptr);
  // The summary is the fourth request. For an Apple account it sends idapple alone, although yo
  // also has an email.
  EXPECT_EQ(http.requests()[3].body, "idapple=000123.abc");
  EXPECT_EQ(http.waiting_count(), 4u);
  // The slowest request was sent first: nothing waits for it.
  http.reply(url(full_list_route(cuatro)), {200, {}, "<r><item><nombre>C</nombre></item></r>"});
  // Run before the other replies are given, so this answer is delivered while three requests are
  // still waiting.
  corre();
  http.reply(url(summary_route(AccountKind::apple)), {200, {}, "<r><item><Ganadas1>5</Ganadas1></item></r>"});
  http.reply(url(full_list_route(dos)), {200, {}, "<r><item><nombre>D</nombre></item></r>"});
  // Two replies are delivered in one go and must keep the order they were given in: summary, then
  // list.
  corre();
  // The clock moves on by 60000 with the probe unanswered. Its handler must still run just once,
  // after the failure given below.
  loop.advance(60000);
  http.fail(kSondeo, {6, "Could not resolve host"});
  corre();
  EXPECT_EQ(orden, (std::vector<std::string>{"cuatro C", "resumen 5", "dos D", "sondeo falla"}));
}

// A 503 is an answer too and proves that the network works, so the probe does not fail.
TEST_F(ScoreClientTest, ProbeFailsOnlyWithoutNetworkAndCarriesNoToken) {
  cliente.probe(cuenta_fallo());
  http.reply(kSondeo, {503, {}, "busy"});
  corre();
  EXPECT_EQ(fallos, 0);
  // The fixture's token is set, so the header is absent because of the probe itself and not for
  // lack of a token.
  EXPECT_EQ(cabecera(http.requests()[0], "Authorization"), "");
  EXPECT_EQ(http.requests()[0].method, "GET");
}

TEST_F(ScoreClientTest, AppleDataAndDeletions) {
  std::optional<AppleProfile> datos;
  cliente.recuperadatosapple("000123.abc", [&](const AppleProfile& d) { datos = d; }, cuenta_fallo());
  cliente.grabadatosapple(yo);
  cliente.borradatosapple("000123.abc");
  cliente.borradatosgoogle("ana@x");
  // Index 0 is the profile request, so the three calls without handlers are at 1 to 3.
  const auto& r = http.requests();
  EXPECT_EQ(r[1].url, url(kGrabadatosappleRoute));
  // Here email comes before nombre, unlike in the win submissions.
  EXPECT_EQ(r[1].body, "idapple=000123.abc&email=ana%40x&nombre=Ana");
  EXPECT_EQ(r[2].url, url(kBorradatosappleRoute));
  EXPECT_EQ(r[3].body, "email=ana%40x");
  http.reply(url(kRecuperadatosappleRoute), {200, {}, "<r><item><nombre>Ana</nombre><email>a@x</email></item></r>"});
  corre();
  ASSERT_TRUE(datos);
  EXPECT_EQ(datos->email, "a@x");
}

// The token is cleared after the client was built, which works because it is asked for with each
// request. An empty token must leave the header out rather than send a bare Bearer.
TEST_F(ScoreClientTest, NoTokenNoAuthorizationHeader) {
  token.clear();
  cliente.full_list({}, nullptr, nullptr);
  EXPECT_EQ(cabecera(http.requests()[0], "Authorization"), "");
}

}  // namespace
}  // namespace velmora::accounts

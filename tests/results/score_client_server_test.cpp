// The score client against the real score server on loopback, signed in
// with ID tokens of the development provider: a win submitted is counted,
// the record list places the player, the summary and the full list find the
// player's own row, and other players stay unnamed.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>

#include "accounts/score_client.h"
#include "platform/http/curl_http_client.h"
#include "platform/loop/real_event_loop.h"
#include "tests/support/run_loop_until.h"
#include "tests/support/server_process.h"

// POSIX leaves the declaration of environ to the program; it hands the child this process's
// environment.
extern char** environ;

namespace velmora::accounts {
namespace {

using velmora::testing::ServerProcess;

// What a binary prints on stdout, run without a shell.
std::string salida_de(const std::string& binario, std::vector<std::string> args) {
  int tubo[2];
  if (::pipe(tubo) != 0) return {};
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // In the child, stdout becomes the pipe's write end, and the read end, which it has no use for,
  // is closed.
  posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
  posix_spawn_file_actions_addclose(&acciones, tubo[0]);
  args.insert(args.begin(), binario);
  // These pointers lead into the strings of args, so args must not change until the spawn is done.
  // The list has to end with a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int error = posix_spawn(&pid, binario.c_str(), &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  ::close(tubo[1]);
  std::string out;
  char buf[4096];
  // The parent closed its own write end above; with it open, read would never report the end of
  // the output. If the spawn failed, nothing is read and the result is empty.
  for (ssize_t n; error == 0 && (n = ::read(tubo[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(tubo[0]);
  // Collects the child so that it does not remain as a zombie. Its exit status is not passed on.
  if (pid > 0) ::waitpid(pid, nullptr, 0);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // The line end is stripped because the text is used as a token in a request header.
  return out;
}

class ScoreClientOnServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps the data of runs at the same time apart.
    carpeta_ = std::filesystem::temp_directory_path() / ("velmora-results-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(carpeta_);
    // The provider starts first because the score server is given its URL, which is known only
    // once a port has been chosen for port 0.
    idp_ = std::make_unique<ServerProcess>(IDP_BINARY, std::vector<std::string>{
        "serve", "--listen", "127.0.0.1:0", "--data", (carpeta_ / "idp").string()});
    // A fatal failure in SetUp makes the test body be skipped.
    ASSERT_TRUE(idp_->ready()) << idp_->error();
    scores_ = std::make_unique<ServerProcess>(SCORES_BINARY, std::vector<std::string>{
        "--listen", "127.0.0.1:0", "--data", (carpeta_ / "scores").string(), "--trust-google", idp_->url("")});
    ASSERT_TRUE(scores_->ready()) << scores_->error();
  }
  void TearDown() override {
    // Stops the score server before the provider it relies on, and both before their data folder
    // is removed.
    scores_.reset();
    idp_.reset();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(carpeta_, ec);
  }
  std::string token(const std::string& sub, const std::string& nombre, const std::string& email) {
    // Uses the same data folder as the running provider, so both work on the same stored state.
    return salida_de(IDP_BINARY, {"token", "--data", (carpeta_ / "idp").string(), "--sub", sub, "--name", nombre,
                                  "--email", email});
  }
  // A client that speaks for one player.
  std::unique_ptr<ScoreClient> cliente_de(const std::string& id_token) {
    // The token is copied into the function, which outlives this call's argument. Clients of
    // different players share one HTTP client and loop.
    return std::make_unique<ScoreClient>(http_, ScoreServerAddress{scores_->url(""), scores_->url("/healthz")},
                                         [id_token] { return id_token; });
  }
  template <class Pred>
  bool espera(Pred listo) { return velmora::testing::run_loop_until(loop_, listo); }

  std::filesystem::path carpeta_;
  std::unique_ptr<ServerProcess> idp_, scores_;
  // The HTTP client is built on the loop, so the loop must be declared first.
  platform::RealEventLoop loop_{platform::LoopSettings{}};
  platform::CurlHttpClient http_{loop_};
};

const ScoreKind kDos{escoba::modo::facil, escoba::fuerza::dificil};

// Bea wins twice and Ana once, so the places are settled without a tie: Bea first, Ana second.
TEST_F(ScoreClientOnServerTest, WinsCountAndThePlayerFindsOwnRowInEveryList) {
  ScorePlayer ana{"Ana", "ana@example.com", "", ""}, bea{"Bea", "bea@example.com", "", ""};
  auto cliente_ana = cliente_de(token("g-ana", ana.nombre, ana.email));
  auto cliente_bea = cliente_de(token("g-bea", bea.nombre, bea.email));
  int llegadas = 0, fallos = 0;
  auto cuenta = [&] { ++llegadas; };
  auto falla = [&] { ++fallos; };
  cliente_bea->send_win(kDos, AccountKind::google, bea, cuenta, falla);
  // The counters add up over the whole test, so this waits for one outcome and the next wait for
  // three. Counting failures too keeps a refusal from ending as a timeout.
  ASSERT_TRUE(espera([&] { return llegadas + fallos == 1; }));
  cliente_bea->send_win(kDos, AccountKind::google, bea, cuenta, falla);
  cliente_ana->send_win(kDos, AccountKind::google, ana, cuenta, falla);
  ASSERT_TRUE(espera([&] { return llegadas + fallos == 3; }));
  ASSERT_EQ(fallos, 0);

  // Unset optionals and an empty list mean not answered yet; the three requests may finish in any
  // order.
  std::optional<RecordStanding> record;
  cliente_ana->record_list(kDos, AccountKind::google,
                           [&](const std::vector<Item>& items) {
                             record = read_record_standing(items, "email", ana.email);
                           },
                           falla);
  std::optional<Summary> resumen;
  cliente_ana->summary(AccountKind::google, ana, [&](const Summary& r) { resumen = r; }, falla);
  std::vector<RankingRow> lista;
  cliente_ana->full_list(kDos, [&](std::vector<RankingRow> f) { lista = std::move(f); }, falla);
  ASSERT_TRUE(espera([&] { return (record && resumen && !lista.empty()) || fallos > 0; }));
  ASSERT_EQ(fallos, 0);
  // The record of 2 is Bea's count, while 1 win and place 2 are Ana's own.
  EXPECT_EQ(record->record, 2u);
  EXPECT_EQ(record->misganadas, 1u);
  EXPECT_EQ(record->posicion, 2u);
  // Index 0 of the summary is the kind played here, kDos.
  EXPECT_EQ(resumen->ganadas[0], 1u);
  EXPECT_EQ(resumen->posicion[0], 2u);
  EXPECT_FALSE(resumen->ganadas[1]);  // nothing in the easy kind
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(find_own_row(lista, false, ana.email).miorden, 2u);
  EXPECT_EQ(lista[0].nombre, "Bea");
  EXPECT_NE(lista[0].email, bea.email);  // another player's key is not her address
}

TEST_F(ScoreClientOnServerTest, AWinForAnotherPlayersKeyIsRefused) {
  auto cliente = cliente_de(token("g-ana", "Ana", "ana@example.com"));
  int llegadas = 0, fallos = 0;
  cliente->send_win(kDos, AccountKind::google, {"Ana", "someone@example.com", "", ""}, [&] { ++llegadas; },
                    [&] { ++fallos; });
  ASSERT_TRUE(espera([&] { return llegadas + fallos > 0; }));
  EXPECT_EQ(fallos, 1);  // a refusal (401) is no answer the screen could show
}

}  // namespace
}  // namespace velmora::accounts

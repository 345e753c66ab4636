// A full ranking list of 100,000 players as the score server sends it:
// reading the XML into rows, and the whole way from the answer to the first
// page on screen (list screen, own row found, 50 rows, only the visible ones
// with display objects). Figures in ms.
#include <benchmark/benchmark.h>

#include "accounts/rankings/pantallapuntuacioneslista.h"
#include "platform/display/headless_stage.h"
#include "platform/http/scripted_http_client.h"

namespace velmora::accounts {
namespace {

const std::string& lista_grande(int n) {
  static std::string xml = [n] {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lista>";
    s.reserve(static_cast<std::size_t>(n) * 140);
    for (int i = 1; i <= n; ++i) {
      s += "<item><nombre>Jugador " + std::to_string(i) + "</nombre><ganadas>" + std::to_string(n - i) +
           "</ganadas><photo>https://fotos.example/" + std::to_string(i) + ".jpg</photo><email>k" +
           std::to_string(i * 7919) + "</email></item>";
    }
    return s + "</lista>";
  }();
  return xml;
}

void BM_ReadFullList(benchmark::State& state) {
  const std::string& xml = lista_grande(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto filas = read_ranking_rows(xml);
    benchmark::DoNotOptimize(filas->data());
  }
  state.counters["MB"] = static_cast<double>(xml.size()) / 1e6;
}
BENCHMARK(BM_ReadFullList)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AnswerToFirstPage(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& xml = lista_grande(n);
  platform::Library library(platform::Library::default_asset_root());
  library.load_all();
  const std::string url = "http://127.0.0.1:9/escoba/vur2edadovind2j4.php";
  for (auto _ : state) {
    state.PauseTiming();
    platform::HeadlessStage h;
    platform::ScriptedHttpClient http(h.loop);
    ScoreClient cliente(http, {"http://127.0.0.1:9", ""}, {});
    platform::FetchPicture fotos;
    RankingsContext ctx{h.loop, library, &cliente, &fotos, {true, false, {"Yo", "k7919", "", ""}}};
    pantallapuntuacioneslista pantalla(ctx, AccountKind::google, {escoba::modo::facil, escoba::fuerza::dificil}, [] {});
    h.stage.add_child(pantalla.pantalla());
    state.ResumeTiming();
    http.reply(url, {200, {}, xml});
    h.loop.run_ready();
    if (pantalla.Datostabla().size() != static_cast<std::size_t>(n) || !pantalla.tabla())
      state.SkipWithError("the page did not show");
    state.counters["live rows"] = static_cast<double>(pantalla.tabla()->lista()->live().size());
  }
}
BENCHMARK(BM_AnswerToFirstPage)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmora::accounts

/*
 * Builds the result screen and the rankings in several states and passes each to the caller's
 * `shot` with a picture name. Every scene has a stage, a virtual clock and a scripted HTTP client
 * of its own, so nothing carries over from one to the next. The order within a scene matters: the
 * answers are registered first, then the screen is created and put on the stage, then the clock is
 * advanced so that the answers can arrive. `shot` runs while the scene is alive, so it must finish
 * with the stage before it returns.
 */
#include "tools/resultshots/score_scenes.h"

#include "accounts/rankings/eligepuntos.h"
#include "accounts/tablarecord.h"
#include "platform/display/clip.h"
#include "platform/http/scripted_http_client.h"

namespace velmora::tools {
namespace {

using accounts::ScoreSession;
constexpr const char* kBase = "http://127.0.0.1:9";

// Answers are registered under full addresses built from the same base the score client is given,
// so that its requests find them.
std::string url(const std::string& ruta) { return kBase + ruta; }

// The email ties the scenes together: the same one appears in the scripted record answer and in
// the row that `lista` writes for this player.
const ScoreSession kGoogle{true, false, {"Marta", "marta@example.com", "https://p/marta.png", ""}};

// A list of n players, the signed-in player at place `mia`.
std::string lista(int n, int mia) {
  // Ten names, picked by `i % 10`, so they repeat in long lists: place 1 is "Pepe" and place 10 is
  // "Lucía".
  const char* nombres[] = {"Lucía", "Pepe", "Carmen G.", "Antonio", "Rocío", "Manolo", "Inés", "Paco",
                           "Begoña", "Javier de la Fuente Martínez"};
  std::string xml = "<r>";
  for (int i = 1; i <= n; ++i) {
    bool yo = i == mia;
    std::string nombre = yo ? "Marta" : nombres[i % 10];
    // Every third place has no photo, and the others alternate between two pictures: place 4 gets
    // 0.png, place 5 gets 1.png and place 6 none.
    std::string photo = i % 3 ? "<photo>https://p/" + std::to_string(i % 2) + ".png</photo>" : "";
    // The wins fall by 3 a place, which keeps the list in order: 397 at place 1 and 40 at place
    // 120. They stay above zero up to place 133.
    xml += "<item><nombre>" + nombre + "</nombre><ganadas>" + std::to_string(400 - i * 3) + "</ganadas>" + photo +
           "<email>" + (yo ? kGoogle.yo.email : "p" + std::to_string(i) + "@x") + "</email></item>";
  }
  return xml + "</r>";
}

// The order of the members is the order of construction: the HTTP client needs the stage's loop,
// and the score client needs the HTTP client.
struct Scene {
  platform::HeadlessStage h;
  platform::ScriptedHttpClient http{h.loop};
  accounts::ScoreClient cliente{http, {kBase, url("/sondeo")}, [] { return "t"; }};
};

void resultado(const platform::Library& lib, const ScoreSession& sesion, bool sin_red, const std::string& nombre,
               const std::function<void(platform::HeadlessStage&, const std::string&)>& shot) {
  Scene e;
  // Added before the result screen, so it lies beneath it.
  e.h.stage.add_child(lib.create("pantalla2"));
  if (sin_red) e.http.answer_error(url("/sondeo"), {7, "Failed to connect"});
  e.http.answer(url("/escoba/vur2edadovind2j1google.php"), 200, "<r/>");
  // Two rows, one of them with the signed-in player's email: 12 wins for that player against 57
  // for the other.
  e.http.answer(url("/escoba/vur2edadovind2j2google.php"), 200,
                "<r><item><ganadas>57</ganadas><email>a@x</email></item>"
                "<item><ganadas>12</ganadas><email>marta@example.com</email></item></r>");
  accounts::TablaRecordHooks hooks;
  hooks.logApple = [] {};
  // Holds references to the scene and the library; `t` is declared after `e`, so the screen is
  // gone before the stage it would draw on.
  hooks.errorcarga = [&] { accounts::muestra_nointernet(lib, e.h.stage); };
  accounts::TablaFinal datos{{escoba::modo::facil, escoba::fuerza::dificil}, true, {14, 9, 31, 17}, sesion};
  accounts::tablarecord t(lib, &e.cliente, datos, hooks);
  e.h.stage.add_child(t.pantalla());
  e.h.loop.advance(200);
  shot(e.h, nombre);
}

// Pictures "arrive" as the figure drawings of the art folder.
platform::FetchPicture fotos(const platform::Library& lib) {
  // The result keeps a reference to the library, which must outlive it.
  return [&lib](const std::string& address, std::function<void(platform::DisplayObject::Ptr)> llega) {
    auto foto = lib.create("amigo2");
    const char* arte = address.find("1.png") != std::string::npos ? "ui/avatar-pc.svg" : "ui/avatar-yo.svg";
    auto frames = std::make_shared<std::vector<platform::ClipFrame>>(
        1, platform::ClipFrame{{platform::ArtLayer{arte, {0, 0, 50, 50}}}});
    // An address containing "3.png" never gets its callback, like a photo that does not arrive.
    if (address.find("3.png") == std::string::npos) llega(std::make_shared<platform::Clip>(frames));
  };
}

// `pagina` 0: the entry screen only; 1 or more: that page of the list, scrolled by `desplaza`.
void rankings(const platform::Library& lib, int jugadores, int pagina, double desplaza, const std::string& nombre,
              const std::function<void(platform::HeadlessStage&, const std::string&)>& shot) {
  Scene e;
  // The second and fifth pairs are the text "null", so the entry screen is also pictured with
  // missing figures.
  e.http.answer(url("/escoba/vur2edadovind2j5facilgoogle.php"), 200,
                "<r><item><Ganadas1>12</Ganadas1><Posg1>4</Posg1><Ganadas2>null</Ganadas2><Posg2>null</Posg2>"
                "<Ganadas3>31</Ganadas3><Posg3>128</Posg3><Ganadas4>2</Ganadas4><Posg4>940</Posg4>"
                "<Ganadas5>null</Ganadas5><Posg5>null</Posg5></item></r>");
  e.http.answer(url("/escoba/vur2edadovind2j4.php"), 200, lista(jugadores, 4));
  // The context takes the address of `carga`, so it has to be a named variable that outlives the
  // screen.
  platform::FetchPicture carga = fotos(lib);
  accounts::RankingsContext ctx{e.h.loop, lib, &e.cliente, &carga, kGoogle};
  accounts::eligepuntos pantalla(ctx, accounts::AccountKind::google, [] {});
  e.h.stage.add_child(pantalla.pantalla());
  e.h.loop.advance(100);
  if (pagina > 0) pantalla.facilganadas();
  e.h.loop.advance(100);
  // The list opens on page 1, so page 2 takes one step down.
  for (int p = 1; p < pagina; ++p) pantalla.lista()->down();
  // There may be no table to scroll, so it is tested before the offset is set.
  if (pagina > 0 && pantalla.lista()->tabla()) pantalla.lista()->tabla()->lista()->set_offset(desplaza);
  e.h.loop.advance(100);
  shot(e.h, nombre);
}

}  // namespace

void score_scenes(const platform::Library& library,
                  const std::function<void(platform::HeadlessStage&, const std::string&)>& shot) {
  // An empty session stands for a player who has not signed in.
  resultado(library, {}, false, "resultado-conecta", shot);
  resultado(library, kGoogle, false, "resultado-record", shot);
  resultado(library, kGoogle, true, "resultado-sinred", shot);
  rankings(library, 0, 0, 0, "rankings-entrada", shot);
  rankings(library, 120, 1, 0, "rankings-lista", shot);
  rankings(library, 120, 2, -430, "rankings-lista-pagina2", shot);
  // Asks for page 1 of a list with no players, where `rankings-entrada` never opens the list at
  // all.
  rankings(library, 0, 1, 0, "rankings-lista-vacia", shot);
}

}  // namespace velmora::tools

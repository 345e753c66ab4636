// velmora-online-shots DIR: writes PNG pictures of the online table into DIR
// at 1.5 pixels per stage unit: the deal, both stall countdowns with a chat
// message, the chat's input line with a short and a long line typed, a
// long message received, the score table of a deal played out with its
// countdown, a deal that does not match its shuffle
// commitment, the options over the game, the notice of a player who left,
// and the private games' panels. The server's part is played by a scripted
// client.
#include <iostream>

#include "online/game/partida_online.h"
#include "platform/display/headless_stage.h"
#include "platform/multiplayer/scripted_multiplayer_client.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "tools/onlineshots/privada_shots.h"
#include "tools/pictures/picture_folder.h"
#include "tools/tool_command_line.h"

namespace {
using namespace velmora;
namespace pr = protocol;

// Builds one entry of a room's "users" list. id is what lee_sala and the chat sender refer to,
// while player_id is the seat number, 1 or 2 here.
pr::Object user(std::int64_t id, int player_id, const std::string& nombre) {
  return {{"id", pr::Value(id)},
          {"player_id", pr::Value(player_id)},
          {"vars", pr::Value(pr::Object{{"nombre", pr::Value(nombre)}, {"photo", pr::Value("yo")}})}};
}

pr::Object deal(int turno, std::vector<int> cartas, std::vector<int> mesa) {
  return {{"turno", pr::Value(turno)},
          {"cartas", pr::Value(pr::IntArray(cartas.begin(), cartas.end()))},
          {"cartaspuestas", pr::Value(pr::IntArray(mesa.begin(), mesa.end()))}};
}
// The rest of the first deal as a server would relay it, every card put
// down a discard (Ana, the mano, from her hand; Luis the cards left in
// order), so that the score table comes from the rules.
void descarta_hasta_el_cuadro(online::PartidaOnline& game, platform::HeadlessStage& h) {
  std::vector<int> resto;
  for (int n = 40; n >= 1; --n)
    if (n != 7 && n != 8 && n != 13 && n != 20 && n != 24 && n != 35 && n != 39) resto.push_back(n);
  auto saca = [&resto] {
    const int n = resto.back();
    resto.pop_back();
    return n;
  };
  const escoba::partida& p = game.partida().partida();
  for (int seat = 1; !(p.manosvacias() && p.barajacartas.empty()); seat = seat == 1 ? 3 : 1) {
    if (p.manosvacias()) {
      game.startGame1(deal(1, {saca(), saca(), saca()}, {}));
      h.loop.advance(6000);
      game.yarepartido({{"turno", pr::Value(1)}});
      h.loop.advance(1000);
      seat = 1;
    } else {
      game.recibidopasaturno({{"turno", pr::Value(seat)}});
    }
    const int card = seat == 1 ? p.jugador(1).back().valortotal : saca();
    game.muestraechacarta({{"cartasselecc", pr::Value(pr::IntArray{card})}});
    h.loop.advance(1500);
  }
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the online table offscreen, on a scripted server.", "velmora-online-shots"};
  std::string folder;
  tools::add_picture_folder(app, folder, "the pictures");
  if (const auto code = tools::refuse_or_help(app, argc, argv)) return *code;
  const std::filesystem::path dir = folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  platform::sdl::SdlLibrary sdl(false);
  platform::Library library(platform::Library::default_asset_root());
  for (const std::string& e : library.load_all()) std::cerr << "velmora-online-shots: " << e << "\n";
  platform::sdl::RenderResources resources(library.asset_root());
  platform::sdl::OffscreenRenderer renderer(resources, 500, 700, 1.5);
  if (!sdl.ok() || !renderer.ok()) {
    std::cerr << "velmora-online-shots: " << sdl.error() << renderer.error() << "\n";
    return 1;
  }
  platform::HeadlessStage h;
  h.stage.set_text_measurer(&resources.fonts);
  platform::ScriptedMultiplayerClient client(h.loop);
  client.connect({});
  escoba::seeded_random rnd(1);
  table::TableSettings settings;
  online::PartidaOnline game(h.stage, library, client, rnd, settings, {});
  const pr::Object room{{"id", pr::Value(7)},
                        {"users", pr::Value(pr::ObjectArray{user(11, 1, "ANA"), user(22, 2, "LUIS")})}};
  game.set_sala(*online::read_game_room(room, 11));
  int failures = 0;
  auto shot = [&](const std::string& name) {
    for (int i = 0; i < 3; ++i) h.stage.on_frame();
    const std::string error = renderer.render_to_png(h.stage, dir / (name + ".png"));
    if (!error.empty()) std::cerr << "velmora-online-shots: " << name << ": " << error << "\n", ++failures;
    else std::cout << (dir / (name + ".png")).string() << "\n";
  };
  game.startGame(deal(1, {8, 20, 39}, {7, 13, 24, 35}));
  h.loop.advance(1200);
  shot("online-reparto");
  h.loop.advance(5000);
  game.yarepartido({{"turno", pr::Value(1)}});
  h.loop.advance(1000);
  game.avisajuegapc();
  game.avisajuegapc2();
  pr::Object sender{{"id", pr::Value(22)}, {"vars", pr::Value(pr::Object{{"nombre", pr::Value("LUIS")}})}};
  game.muestrachatpr(sender, "venga, que no tengo todo el dia");
  h.loop.advance(6000);
  shot("online-cuentas");
  game.cerrarchatpr_mc();
  game.chatpr();
  h.stage.keyboard().text("buena jugada, ¡qué escoba!");
  shot("online-chat-escribe");
  h.stage.keyboard().text(" y ahora a por la siguiente mano, que vamos muy igualados");
  shot("online-chat-largo");
  game.cerrarchatpr();
  game.muestrachatpr(sender, "Perdona la tardanza, se me ha ido la conexión un momento en el tren y no veía las cartas; "
                             "ya estoy aquí otra vez y sigo con la partida, que esta mano la tenemos muy reñida los dos.");
  shot("online-chat-recibido-largo");
  game.cerrarchatpr_mc();
  descarta_hasta_el_cuadro(game, h);
  game.avisaqueloechamos();
  game.muestrafinbaza();
  h.loop.advance(4600);
  shot("online-cuadro");
  pr::IntArray orden;
  for (int n = 1; n <= 40; ++n) orden.push_back(n);
  game.barajacompromiso({{"reparto", pr::Value(1)}, {"hash", pr::Value("00")}});
  game.barajarevela({{"reparto", pr::Value(1)}, {"orden", pr::Value(orden)}, {"sal", pr::Value("")}});
  shot("online-baraja");
  game.amanosiguientem();
  game.opcm();
  shot("online-opciones");
  game.quitatablam();
  game.startGame(deal(1, {8, 20, 39}, {7, 13, 24, 35}));
  h.loop.advance(6000);
  game.muestraabandona();
  h.loop.advance(100);
  shot("online-abandona");
  game.quitatablam();
  tools::privada_shots(h, library, shot);
  return failures == 0 ? 0 : 1;
}

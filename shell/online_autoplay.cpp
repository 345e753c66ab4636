#include "shell/online_autoplay.h"

#include <algorithm>
#include <iostream>

#include "online/registra_partida.h"
#include "platform/display/text_field.h"
#include "platform/multiplayer/websocket_multiplayer_client.h"
#include "table/capturavisible.h"
#include "table/finger.h"

namespace velmora::shell {
namespace {

namespace pr = protocol;
using table::press;

constexpr double kAskAgainAfterMs = 3000;  // wall clock

// "N / M" with N below M.
bool has_free_seat(const std::string& numuser) {
  // Both numbers must be read: "1 / 2" has a free seat, while "2 / 2" and an empty text have none.
  int n = 0, m = 0;
  return std::sscanf(numuser.c_str(), "%d / %d", &n, &m) == 2 && n < m;
}

// The factory keeps a reference to the loop, so the loop must outlive the session that holds the
// factory; the class declares `loop_` before `session_` for this order.
platform::MultiplayerClientFactory websocket_factory(platform::EventLoop& loop) {
  return [&loop] { return std::make_unique<platform::WebSocketMultiplayerClient>(loop, platform::WebSocketClientOptions{}); };
}

}  // namespace

OnlineAutoplay::OnlineAutoplay(const platform::Library& library, const Settings& settings, IdTokenFile token,
                               OnlineAutoplayOptions options)
    : library_(library),
      token_(std::move(token)),
      options_(std::move(options)),
      loop_(platform::LoopSettings{.time_scale = options_.time_scale}),
      raiz_(std::make_shared<platform::DisplayObject>()),
      rnd_(options_.seed),
      session_(loop_, websocket_factory(loop_),
               {settings.game_server_host, static_cast<std::uint16_t>(settings.game_server_port), false}) {
  stage_.add_child(raiz_);
  table_settings_.nombre = token_.name;
  online::LobbyHooks g;
  g.vuelvemenu = [this] { fail("left the lobby"); };
  g.en_mesa = [this] { return game_ && game_->en_mesa(); };
  g.game_room_joined = [this](const pr::Object& room) { sit_down(room); };
  lobby_ = std::make_unique<online::OnlineLobby>(loop_, library_, *raiz_, session_, std::move(g));
  // Before the lost connection's own handler, which it tells whether the run goes on.
  reconnect_ = reconnect_at_table(static_cast<platform::TimeMs>(settings.game_rejoin_window_s) * 1000);
  login_error_ = session_.router().on_event("login_error", [this](const pr::Object& f) {
    fail("login refused: " + pr::get_text(f, "reason").value_or(pr::get_text(f, "code").value_or("")));
    return true;
  });
  lost_ = session_.router().on_event("connection_lost", [this](const pr::Object& f) {
    if (reconnect_->reconnecting()) return true;
    fail("connection to the game server lost: " + pr::get_text(f, "reason").value_or(""));
    return true;
  });
  finger_.attach([this] { tick(); });
}

OnlineAutoplay::~OnlineAutoplay() { finger_.stop(); }

std::unique_ptr<online::TableReconnect> OnlineAutoplay::reconnect_at_table(platform::TimeMs window) {
  online::TableReconnectHooks h;
  h.at_table = [this] { return game_ && game_->en_juego(); };
  h.trouble = [this] { game_->avisaqueloechamosotro(); };
  h.new_client = [this](platform::MultiplayerClient& c) {
    game_->set_client(c);
    progress();
  };
  h.login = [this](platform::MultiplayerClient&) { lobby_->reloguea(); };
  h.gave_up = [this](const std::string& why) { fail("connection to the game server lost: " + why); };
  h.log = [](const std::string& line) { std::cerr << "velmora: " << line << "\n"; };
  return std::make_unique<online::TableReconnect>(loop_, session_, window, std::move(h), options_.time_scale);
}

OnlineAutoplayResult OnlineAutoplay::play() {
  // Opened before signing in, so a path that cannot be written ends the run with 0 games and no
  // contact with the server.
  if (!options_.log.empty()) {
    log_file_.open(options_.log, std::ios::binary | std::ios::trunc);
    if (!log_file_) return {0, "cannot write the game log " + options_.log};
    writer_ = std::make_unique<escoba::json_lines_log>(log_file_, [this] { return static_cast<double>(loop_.now()); });
  }
  lobby_->cargapantalla2({token_.subject, token_.name, "", [this] { return token_.token; }});
  finger_.start();
  loop_.run();
  // A failed flush is reported only when nothing failed earlier, so it does not hide the first
  // cause.
  if (writer_ && !log_file_.flush() && result_.failure.empty()) result_.failure = "the game log could not be written";
  return result_;
}

void OnlineAutoplay::tick() {
  if (loop_.now() - last_progress_ > options_.quiet_limit_s * 1000.0 * options_.time_scale)
    return fail("time-out: nothing happened for " + std::to_string(options_.quiet_limit_s) + " s " + where());
  if (follower_ && !follower_->ended_by().empty())
    return fail("game " + std::to_string(result_.games + 1) + " ended early (" + follower_->ended_by() + ")");
  // Back after a drop, the server had no game to seat this player at again:
  // the lobby took the table away.
  if (game_ && !game_->en_mesa() && follower_ && follower_->own_seat() != 0 && !follower_->result().terminada)
    return fail("game " + std::to_string(result_.games + 1) + " ended early (not held by the server any more)");
  if (game_ && game_->en_mesa()) table_step();
  else lobby_step();
}

void OnlineAutoplay::lobby_step() {
  const unsigned screen = lobby_->pantalla();
  if (screen == 5 && !logging_in_ && lobby_->pantalla_actual()) {
    auto* login = lobby_->pantalla_actual()->find("login_bt");
    // Marked as logging in only once the press has landed; a button that is hidden or cannot be
    // pressed yet is tried again on the next tick.
    if (login && login->visible() && press(stage_, login)) logging_in_ = true, progress();
  } else if (screen == 6 && group_ask_due()) {
    group_screen_ = lobby_->pantalla_actual();
    group_asked_at_ = loop_.now();
    lobby_->joingrupo(1);
    progress();
  } else if (screen == 7 && !seat_asked_ && !lobby_->esperando()) {
    const auto& salas = lobby_->salas();
    // Takes the first room with a free seat and stops there. When none has one, no progress is
    // noted, so waiting for a room counts towards the time-out.
    for (std::size_t i = 0; i < salas.size(); ++i)
      if (has_free_seat(salas[i]->texto("numuser"))) {
        seat_asked_ = true;
        lobby_->joinroom(i);
        return progress();
      }
  }
}

// The lobby's own join may show the groups screen again after the group was
// asked for (the end of a game), and an answer may be slow: ask again then.
bool OnlineAutoplay::group_ask_due() const {
  // The remembered screen is compared by address and not read, so it may already be gone. A
  // different screen is asked at once, the same one after 3 s of wall clock (30,000 app ms at time
  // scale 10).
  return lobby_->pantalla_actual() != group_screen_ ||
         loop_.now() - group_asked_at_ > kAskAgainAfterMs * options_.time_scale;
}

void OnlineAutoplay::table_step() {
  report_chat();
  auto* v = game_->vista();
  // A touch lands on whatever lies there now, so the finger waits until no
  // card is on the move (a hand card flying over the table would select a
  // table card instead).
  if (v && v->touchable() && !v->hand(1).empty() && v->at_rest()) {
    // The capture's cards are selected before the play button is pressed. Each is looked up again
    // by number, and one no longer found is skipped; with no capture nothing is touched.
    for (int n : table::capturavisible(*v))
      if (auto* c = game_->vista()->card(n)) table::touch_card(stage_, *c);
    press(stage_, &game_->pantallacincom()->jugar_bt());
    progress();
  }
  if (auto* s = game_->pantallacincom(); s && s->jnuevo() && press(stage_, s->jnuevo())) progress();
}

// What the table shows of the in-game chat goes to the output, for checks;
// then the finger closes it, as it would lie over the cards.
void OnlineAutoplay::report_chat() {
  const auto& shown = game_->chatprmt();
  for (; chat_reported_ < shown.size(); ++chat_reported_) {
    auto text = [&](const char* name) {
      const auto* t = shown[chat_reported_]->find_as<platform::TextField>(name);
      return t ? t->text() : std::string{};
    };
    std::cout << "chat: " << text("player") << " " << text("txt") << std::endl;
  }
  if (!shown.empty() && press(stage_, shown.back()->find("cerrar_bt"))) progress();
  // `shown` is read again after the press. With three lines printed and the last one closed, the
  // index drops to 2, so the next line to arrive at that place is printed too.
  chat_reported_ = std::min(chat_reported_, shown.size());
}

void OnlineAutoplay::sit_down(const pr::Object& room) {
  const auto sala = online::read_game_room(room, session_.user_id());
  if (!sala) return fail("the game room does not hold this player");
  // Back in the room of the game on the table (a reconnect): it goes on there.
  if (game_ && game_->en_mesa() && game_->sala() && game_->sala()->id == sala->id) return game_->set_sala(*sala);
  online::PartidaOnlineHooks hooks;
  // As in the app: the room list where the player waited goes when the game begins.
  hooks.partida_empezada = [this] { lobby_->leave_screen(); };
  hooks.muestra_resultado = [this](bool won) { loop_.post([this, won] { game_over(won); }); };
  hooks.menu = [this] { loop_.post([this] { game_over(std::nullopt); }); };
  hooks.log = [](const std::string& line) { std::cerr << "velmora: " << line << "\n"; };
  game_ = std::make_unique<online::PartidaOnline>(stage_, library_, *session_.client(), rnd_, table_settings_, hooks);
  game_->set_sala(*sala);
  chat_reported_ = 0;
  follower_ = std::make_unique<online::GameLogFollower>(
      sink(), result_.games + 1, [this] { return game_ ? game_->sala() : std::nullopt; },
      hooks.log);
  registros_ = online::registra_partida(session_.router(), *game_, [this] { return session_.user_id(); },
                                        follower_.get());
  progress();
}

// Without a log file the follower still gets a sink, so the winner can be checked all the same.
escoba::game_event_sink& OnlineAutoplay::sink() { return writer_ ? *writer_ : no_log_; }

// The table found the end by itself; the log, from the same commands, must agree.
std::string OnlineAutoplay::check_log(std::optional<bool> hasganado) const {
  const std::string game = "game " + std::to_string(result_.games + 1);
  // A follower that stopped is a failure only when a log was asked for; otherwise the game counts
  // with its winner unchecked.
  if (!follower_->stopped().empty()) return writer_ ? "the log of " + game + " stopped: " + follower_->stopped() : "";
  const escoba::resultado_partida& r = follower_->result();
  if (!r.terminada) return "the table ended " + game + " before its log did";
  // A draw is no win for this seat, so a table reporting false agrees with it.
  const bool own_win = !r.empate && !r.ganadores.empty() && r.ganadores[0] == follower_->own_seat();
  if (hasganado && *hasganado != own_win) return "the table and the log disagree on who won " + game;
  return "";
}

// The next game starts from the lobby, as a player would start it.
void OnlineAutoplay::game_over(std::optional<bool> hasganado) {
  // A second ending posted for the same game finds no table and is ignored.
  if (!game_) return;
  if (const std::string wrong = check_log(hasganado); !wrong.empty()) return fail(wrong);
  registros_.clear();
  game_.reset();
  follower_.reset();
  // With two games asked, the first end gives 1 and goes on to the lobby; the second gives 2 and
  // quits.
  if (++result_.games >= options_.games) return loop_.quit();
  // Forgotten so that a new groups screen at a reused address is not taken for the old one.
  group_screen_ = nullptr;
  seat_asked_ = false;
  progress();
  lobby_->cargapantallatres();
}

void OnlineAutoplay::fail(const std::string& why) {
  // Keeps the first reason; failures that follow from it do not replace it.
  if (result_.failure.empty()) result_.failure = why;
  finger_.stop();
  loop_.quit();
}

std::string OnlineAutoplay::where() const {
  if (game_ && game_->en_mesa()) return "at the table";
  if (game_) return "in a game room, waiting for the game";
  switch (lobby_->pantalla()) {
    case 5: return "on the connection screen";
    case 6: return "on the groups screen";
    case 7: return seat_asked_ ? "on the room list, a seat asked" : "on the room list";
    default: return "on screen " + std::to_string(lobby_->pantalla());
  }
}

void OnlineAutoplay::progress() { last_progress_ = loop_.now(); }

}  // namespace velmora::shell

// Construction, the commands the game answers, the table's screen and its
// teardown, and the small helpers every step shares.
#include "online/game/partida_online.h"

#include "online/game/convierteplayerid.h"
#include "platform/widgets/button_tap.h"

namespace velmora::online {

namespace {
// Null for a missing parent or a missing field, so callers can skip the text instead of failing.
platform::TextField* campo(platform::DisplayObject* o, const char* name) {
  return o ? o->find_as<platform::TextField>(name) : nullptr;
}
}  // namespace

// No table exists after construction: screen_ and the parts built on it are made in
// build_screen(), which is why the command handlers test screen_ before using it. The client is
// kept by address and must outlive this object.
PartidaOnline::PartidaOnline(platform::Stage& stage, const platform::Library& library,
                             platform::MultiplayerClient& client, escoba::random_source& rnd,
                             table::TableSettings& settings, PartidaOnlineHooks hooks)
    : stage_(stage),
      library_(library),
      client_(&client),
      rnd_(rnd),
      settings_(settings),
      hooks_(std::move(hooks)),
      sounds_(hooks_.play_sound, settings_.musica),
      timers_(stage.loop()),
      timeavisanocontinua_(stage.loop(), 3000),
      timenocontinua_(stage.loop(), 13000),
      timeavisanosale_(stage.loop(), 8000),
      timenosale_(stage.loop(), 18000) {}

// Timers stop first, since their callbacks use the screen and view that quitatablam() destroys.
// The chat is removed again at the end because quitatablam() returns early when there is no table.
PartidaOnline::~PartidaOnline() {
  paratimer();
  paracuentas();
  quitatablam();
  if (chat_mc_) chat_mc_->remove_from_parent();
}

// Maps each command name to its handler. The handlers capture this object, so they must not be
// called after it is destroyed.
CommandHandlers PartidaOnline::comandos() {
  // Adapts the steps that need no parameters to the common handler signature by dropping the
  // object.
  auto sin_params = [](std::function<void()> f) { return [f](const protocol::Object&) { f(); }; };
  return {
      {"ready", [this](const protocol::Object& o) { startGame(o); }},
      {"ready1", [this](const protocol::Object& o) { startGame1(o); }},
      {"ready2", [this](const protocol::Object& o) { startGame2(o); }},
      {"repartido", [this](const protocol::Object& o) { yarepartido(o); }},
      {"echacarta", [this](const protocol::Object& o) { muestraechacarta(o); }},
      {"recibidopasaturno", [this](const protocol::Object& o) { recibidopasaturno(o); }},
      {"echacartarenuncio", [this](const protocol::Object& o) { muestraechacartarenuncio(o); }},
      {"recibidorenuncio", sin_params([this] { continuatrasrenuncio(); })},
      {"muestracuadro", sin_params([this] { muestrafinbaza(); })},
      {"avisoordenador", sin_params([this] { avisajuegapc(); })},
      {"avisoordenadoralotro", sin_params([this] { avisajuegapc2(); })},
      {"juegaordenador", sin_params([this] { juegapcm(); })},
      {"casiloechamos", sin_params([this] { avisaqueloechamos(); })},
      {"casiloechamosotro", sin_params([this] { avisaqueloechamosotro(); })},
      {"lohemosechado", sin_params([this] { loechamos(); })},
      {"tehemosechado", sin_params([this] { teechamos(); })},
      {"abandona", sin_params([this] { muestraabandona(); })},
      {"reanuda", [this](const protocol::Object& o) { reanuda(o); }},
      {"barajacompromiso", [this](const protocol::Object& o) { barajacompromiso(o); }},
      {"barajarevela", [this](const protocol::Object& o) { barajarevela(o); }},
      {"error", [this](const protocol::Object& o) { rechazada(o); }},
  };
}

void PartidaOnline::actualiza_sala(const protocol::Object& room) {
  // An update without an id is dropped as well, because an empty optional never equals the room's
  // id.
  if (!sala_ || protocol::get_int(room, "id") != sala_->id) return;
  online::update_game_room(*sala_, room);
}

// Turns a server seat (1 or 3) into a place on this screen: 0 for the own player, 2 for the
// opponent. Boxes, hands and piles are numbered one higher. On the device of player id 2, seat 3
// is view 0 and so box 1.
int PartidaOnline::vista(int seat) const { return convierteplayerid(seat, own_player_id()); }

// The way back from a view to its seat, needed because the rules keep their scores by seat.
int PartidaOnline::asiento(int view) const { return asiento_de_vista(view, own_player_id()); }

std::array<int, 4> PartidaOnline::puntuacionestot() const {
  std::array<int, 4> out{};
  // The result is indexed by view and the rules' array by seat - 1. For player id 2, view 0 is
  // seat 3 and reads entry 2. Entries 1 and 3 of the result stay 0.
  for (int v : {0, 2}) out[v] = partida_.partida().puntuacionestot[asiento(v) - 1];
  return out;
}

std::array<escoba::contadores, 4> PartidaOnline::puntuaciones() const {
  std::array<escoba::contadores, 4> out{};
  for (int v : {0, 2}) out[v] = partida_.partida().puntuaciones[asiento(v) - 1];
  return out;
}

int PartidaOnline::escobas(int view) const { return partida_.partida().puntuaciones[asiento(view) - 1][escoba::kEscobas]; }

// Creates the parts in the order they depend on each other: the screen, the view on its root, then
// the turn and the sheets, which use both. quitatablam() takes them down again.
void PartidaOnline::build_screen() {
  // Without a room a default one is used, which leaves the names and photos blank. It is a local
  // copy, and j1 and j2 refer into it.
  const GameRoom sala = sala_.value_or(GameRoom{});
  const SeatedPlayer& j1 = sala.player(1);
  const SeatedPlayer& j2 = sala.player(2);
  screen_ = std::make_unique<table::TableScreen>(stage_, library_, 2, j1.nombre, j1.photo);
  if (auto* rival = screen_->cuadropuntos().rival()) rival->rellena(j2.nombre, j2.photo);
  view_ = std::make_unique<table::TableView>(
      stage_.loop(), library_, screen_->root(), settings_.tipobar, [this] { sounds_.lanza(); },
      table::FlightTimers{timers_.timedespl2, timers_.timedespl1, timers_.timedespl3});
  // The rules are handed over as callbacks, so the turn asks partida_ for its current state each
  // time. The last one reads sheets_ only when called, which matters because sheets_ is created
  // after turn_.
  turn_ = std::make_unique<table::TableTurn>(
      *screen_, *view_, timers_,
      table::TableTurnRules{[this](const table::HumanSelection& sel) {
                              return partida_.compruebarenuncio(sel.table_cards()) == escoba::error_jugada::ninguno;
                            },
                            [this] { tirarcm(); }, [this] { renunciarcm(); }, [this] { salirm1(); },
                            [this] { return sheets_->dialogo(); }});
  sheets_ = std::make_unique<table::TableSheets>(*screen_, *view_, settings_);
  // Each time the view comes to rest, the score box and the chat are put back on top and the turn
  // is refreshed.
  view_->set_on_rest([this] {
    screen_->raise_score_box();
    turn_->refresh();
    raise_chat();
  });
  extras_ = library_.create("pantalla5");
  // An empty object takes the place of a missing screen part, so it can still be added and
  // searched; its fields and chat button are then simply not found.
  if (!extras_) extras_ = std::make_shared<platform::DisplayObject>();
  screen_->root().add_child(extras_);
  screen_->cuadropuntos().ceros();
  turn_->quita_botones();
  screen_->nomuestratabla();
  platform::set_button_tap(screen_->homebt(), [this] { salirm1(); });
  platform::set_button_tap(screen_->confbt(), [this] { opcm(); });
  if (auto* chat = chat_bt()) platform::set_button_tap(*chat, [this] { chatpr(); });
  rellenanombres();
}

void PartidaOnline::rellenanombres() {
  const GameRoom sala = sala_.value_or(GameRoom{});
  // All four boxes are hidden and set idle first, though only views 0 and 2, boxes 1 and 3, have a
  // player in this game.
  for (int s = 1; s <= 4; ++s) {
    screen_->cuadroap(s).object()->set_visible(false);
    screen_->cuadroap(s).idle();
  }
  for (int id = 1; id <= 2; ++id) {
    const SeatedPlayer& j = sala.player(id);
    screen_->cuadroap(vista(id == 1 ? 1 : 3) + 1).avatar().rellena(j.nombre, j.photo);
  }
  // Has to be set before the photos are asked for, as each request keeps a weak reference to it.
  // Replacing it also cuts off answers to requests made for an earlier filling.
  mesa_viva_ = std::make_shared<bool>(true);
  for (int v : {0, 2}) pide_foto(screen_->cuadroap(v + 1).avatar());
  pide_foto(screen_->cuadropuntos().avatar());
  if (auto* rival = screen_->cuadropuntos().rival()) pide_foto(*rival);
}

// The photo may arrive after the table is gone, and the callback holds a plain reference to the
// avatar. It therefore touches the avatar only while mesa_viva_ still exists. Without a loader or
// an address nothing is requested.
void PartidaOnline::pide_foto(table::Avatar& avatar) {
  if (!hooks_.carga_foto || avatar.photo_address().empty()) return;
  hooks_.carga_foto(avatar.photo_address(),
                    [viva = std::weak_ptr<bool>(mesa_viva_), &avatar](platform::DisplayObject::Ptr foto) {
                      if (viva.lock() && foto) avatar.muestrafoto(std::move(foto));
                    });
}

platform::DisplayObject* PartidaOnline::chat_bt() const { return extras_ ? extras_->find("chat_bt") : nullptr; }

std::string PartidaOnline::textoinf2() const {
  auto* t = campo(extras_.get(), "textoinf2");
  return t ? t->text() : std::string{};
}

std::string PartidaOnline::textoinf4() const {
  auto* t = campo(extras_.get(), "textoinf4");
  return t ? t->text() : std::string{};
}

// Each line is written only if its field exists. The layer is then brought to the front, so the
// text is not covered by what was added since.
void PartidaOnline::set_info(const std::string& l2, const std::string& l4) {
  if (auto* t = campo(extras_.get(), "textoinf2")) t->set_text(l2);
  if (auto* t = campo(extras_.get(), "textoinf4")) t->set_text(l4);
  if (extras_) extras_->bring_to_front();
}

void PartidaOnline::paratimer() {
  timers_.paratimer();
  // These four are not part of timers_, so they are stopped here one by one. Detaching the
  // callbacks as well keeps an old one from running if the timer is started again.
  for (platform::Timer* t : {&timeavisanocontinua_, &timenocontinua_, &timeavisanosale_, &timenosale_}) {
    t->reset();
    t->detach_all();
  }
}

// Resetting an empty notice does nothing, so this can be called at every send, relayed move or
// claim, whether or not a notice is showing.
void PartidaOnline::paracuentas() {
  aviso_mc_.reset();
  aviso_mc2_.reset();
}

void PartidaOnline::quitatablam() {
  // Makes a second call do nothing, so the destructor can call it whatever state the table is in.
  if (!screen_) return;
  sheets_.reset();
  notice_.reset();
  // Dropped before the screen that owns the avatars, so that a late photo finds the token gone.
  mesa_viva_.reset();
  turn_.reset();
  view_.reset();
  extras_.reset();
  if (avisobaraja_) avisobaraja_->remove_from_parent();
  // The screen goes after sheets_, turn_ and view_, which were built with references to it or to
  // its root.
  screen_.reset();
  if (chat_mc_) chat_mc_->remove_from_parent();
  chatpr1bool_ = false;
  chatprmt_.clear();
}

// Publishes the value as a user variable of this device. The play steps call it when their display
// has ended: 6 after a move, 10 after a claim.
void PartidaOnline::estado(int value) { client_->set_user_variables({{"estado", protocol::Value(value)}}); }

void PartidaOnline::envia(const std::string& cmd, const std::string& key, const std::vector<int>& cards) {
  protocol::IntArray list(cards.begin(), cards.end());
  // Stays empty when no room is known, and the command is then sent without one.
  std::optional<std::int64_t> room;
  if (sala_) room = sala_->id;
  client_->send_extension(cmd, {{key, protocol::Value(std::move(list))}}, room);
}

// Only logs, and only if a log hook is set. Callers return right after it or ask for the table
// again.
void PartidaOnline::malformed(const std::string& cmd, const std::string& why) {
  if (hooks_.log) hooks_.log("comando " + cmd + " ignorado: " + why);
}

// The counters as the rules keep them; the score table's rows are by seat.
void PartidaOnline::recuento() { screen_->cuadropuntos().muestracontadores(partida_.partida().puntuaciones); }

// The screen needs both numberings: the box by view and the score row by seat. For player id 2,
// view 0 gives box 1 and seat 3.
void PartidaOnline::anota_escoba(int v, int n) {
  screen_->anota_escoba(v + 1, asiento(v), n);
}

// Rewrites both counts from the rules at each turn start, so a box cannot drift from the score
// kept there.
void PartidaOnline::muestraescobas() {
  for (int v : {0, 2}) screen_->cuadroap(v + 1).set_escobas(escobas(v));
}

}  // namespace velmora::online

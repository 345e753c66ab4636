#include "table/table_game.h"

#include <algorithm>
#include <cstdio>

#include "rules/carta_imagen.h"
#include "rules/puntuacion.h"

namespace velmora::table {

TableGame::TableGame(platform::Stage& stage, const platform::Library& library, escoba::random_source& rnd,
                     TableSettings& settings, TableHooks hooks)
    : stage_(stage),
      library_(library),
      rnd_(rnd),
      settings_(settings),
      hooks_(std::move(hooks)),
      sounds_(hooks_.play_sound, settings_.musica),
      timers_(stage.loop()),
      p_(escoba::comienzapartida(settings.ajustes)) {}

TableGame::~TableGame() {
  timers_.paratimer();
  dialog_.reset();
  options_.reset();
  banners_.clear();
  stars_.clear();
  for (auto& [n, card] : cards_) card->clip().remove_from_parent();
}

void TableGame::set_sink(escoba::game_event_sink* sink, int game_number) {
  sink_ = sink;
  game_number_ = game_number;
}

platform::TimeMs TableGame::now() const { return stage_.loop().now() - start_; }

void TableGame::comienza_fn() {
  if (hooks_.detener_musica) hooks_.detener_musica();
  start_ = stage_.loop().now();
  p_ = escoba::comienzapartida(settings_.ajustes);
  if (hooks_.cuenta_jugada) hooks_.cuenta_jugada(settings_.ajustes);
  build_screen();
  inicializar();
  if (sink_) {
    mark_log(now());
    std::vector<std::string> players;
    for (int s = 1; s <= 4; ++s)
      if (p_.enjuego(s)) players.emplace_back(s == 1 ? "humano" : escoba::texto(settings_.ajustes.tipounjugador));
    sink_->game(game_number_, players);
  }
  comienzapartida();
}

void TableGame::build_screen() {
  const int n = static_cast<int>(settings_.ajustes.numjugadores);
  screen_ = std::make_unique<TableScreen>(stage_, library_, n, settings_.nombre, settings_.foto);
  for (int s = 1; s <= 4; ++s) {
    SeatBox& box = screen_->cuadroap(s);
    if (s == 1) {
      box.avatar().rellena(settings_.nombre, settings_.foto);
    } else {
      const int shown = (n == 2) ? 2 : s;
      box.avatar().rellena("JUG " + std::to_string(shown), "pc");
    }
    box.set_escobas(0);
  }
  screen_->cuadropuntos().ceros();
  screen_->jugar_bt().set_visible(false);
  screen_->renunciar_bt().set_visible(false);
  screen_->nomuestratabla();
  TableScreen::on_tap(screen_->homebt(), [this] { salir(); });
  TableScreen::on_tap(screen_->confbt(), [this] { opc(); });
}

void TableGame::inicializar() {
  for (auto& [n, card] : cards_) card->clip().remove_from_parent();
  cards_.clear();
  for (auto& h : hands_) h.clear();
  for (auto& pile : piles_) pile.clear();
  mesa_.clear();
  sel_.clear();
  marcadas_.clear();
}

void TableGame::comienzapartida() {
  for (int s = 1; s <= 4; ++s) screen_->cuadroap(s).object()->set_visible(p_.enjuego(s));
  screen_->muestrabaraja(settings_.tipobar);
  manos();
}

CardView* TableGame::carta(int valortotal) const {
  auto it = cards_.find(valortotal);
  return it == cards_.end() ? nullptr : it->second.get();
}

std::vector<const Banner*> TableGame::banners() const {
  std::vector<const Banner*> out;
  for (const auto& b : banners_)
    if (!b->finished()) out.push_back(b.get());
  return out;
}

CardView& TableGame::nueva_carta(escoba::cartas c) {
  auto clip = library_.create_clip("carta");
  if (!clip) clip = std::make_shared<platform::Clip>(std::make_shared<std::vector<platform::ClipFrame>>(141));
  clip->set_name("carta" + std::to_string(c.valortotal));
  auto view = std::make_unique<CardView>(c.valortotal, clip, stage_.loop(), [this] { sounds_.lanza(); });
  view->place(draw_pile());
  view->show_picture(escoba::imagenreverso(settings_.tipobar));
  screen_->root().add_child(clip);
  CardView& ref = *view;
  cards_[c.valortotal] = std::move(view);
  return ref;
}

int TableGame::indice_en(const std::vector<CardView*>& list, const CardView* card) const {
  auto it = std::find(list.begin(), list.end(), card);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TableGame::prune() {
  std::erase_if(banners_, [](const auto& b) { return b->finished(); });
  std::erase_if(stars_, [](const auto& s) { return s->finished(); });
}

void TableGame::anuncia(const char* style, const std::string& message, double y, bool stars) {
  prune();
  banners_.push_back(std::make_unique<Banner>(library_, style, message, screen_->root(), 263, y, stage_.loop()));
  if (stars) stars_.push_back(std::make_unique<Stars>(library_, screen_->root(), stage_.loop()));
}

void TableGame::anota_escoba(int seat) {
  ++escobas_[seat - 1];
  screen_->cuadroap(seat).set_escobas(escobas_[seat - 1]);
  screen_->cuadropuntos().muestraescobas(seat, escobas_[seat - 1]);
}

void TableGame::muestraescobas() {
  for (int s = 1; s <= 4; ++s)
    if (p_.enjuego(s)) screen_->cuadroap(s).set_escobas(escobas_[s - 1]);
}

void TableGame::recuento() {
  // The counters of the piles as they lie on the screen, by the model's recount.
  escoba::partida shown = p_;
  for (int s = 0; s < 4; ++s) {
    shown.cartasganadas[s].clear();
    for (CardView* c : piles_[s]) shown.cartasganadas[s].push_back(escoba::cartas(c->valortotal()));
  }
  escoba::actualizapuntos(shown);
  for (int s = 0; s < 4; ++s) shown.puntuaciones[s][escoba::kEscobas] = escobas_[s];
  screen_->cuadropuntos().muestracontadores(shown.puntuaciones);
}

void TableGame::dibujaborde(CardView& card, BorderUse use) { dibujaborde(card, use, card.placement()); }

void TableGame::dibujaborde(CardView& card, BorderUse use, const Placement& at) {
  const platform::Rect box = border_box(use, settings_.tipobar, at.x, at.y, 100 * at.scale, 148 * at.scale);
  auto border = std::make_shared<platform::RectangleShape>(box, kBorderColor, kBorderWidth);
  border->set_name("borde");
  screen_->root().add_child(border);
  if (auto old = bordes_.find(card.valortotal()); old != bordes_.end()) bordes_list_.push_back(old->second);
  bordes_[card.valortotal()] = border;
  bordes_list_.push_back(border);
}

void TableGame::quitaborde(int valortotal) {
  auto it = bordes_.find(valortotal);
  if (it == bordes_.end()) return;
  it->second->remove_from_parent();
  std::erase(bordes_list_, it->second);
  bordes_.erase(it);
}

void TableGame::quitabordes() {
  for (auto& b : bordes_list_) b->remove_from_parent();
  bordes_list_.clear();
  bordes_.clear();
}

void TableGame::touchables(bool on) {
  touchable_ = on;
  auto wire = [&](CardView* c) {
    if (on)
      c->clip().set_on_tap([this, c](const platform::PointerEvent&) { seleccionac(c); });
    else
      c->clip().clear_handler(platform::PointerKind::Tap);
  };
  for (CardView* c : hands_[0]) wire(c);
  for (CardView* c : mesa_) wire(c);
}

void TableGame::limpia() {
  quitabordes();
  sel_.clear();
  marcadas_.clear();
  touchables(false);
}

void TableGame::amontona(int seat, std::span<const std::uint8_t> selecc) {
  for (std::uint8_t i : selecc) {
    if (i >= mesa_.size()) {
      std::fprintf(stderr, "velmora: a capture names table card %d of %zu\n", i, mesa_.size());
      std::abort();
    }
    CardView* c = mesa_[i];
    piles_[seat - 1].push_back(c);
    c->clip().bring_to_front();
    c->amonton(seat, sounds_.on());
    mesa_.erase(mesa_.begin() + i);
  }
  recuento();
}

escoba::posiciones_mesa TableGame::mesa_seleccionada() const {
  escoba::posiciones_mesa bits = 0;
  for (int n : sel_.table_cards()) {
    const int i = indice_en(mesa_, carta(n));
    if (i >= 0) bits |= escoba::bit_mesa(i);
  }
  return bits;
}

void TableGame::posicionapanel() {
  const int m = static_cast<int>(mesa_.size());
  for (int k = 0; k < m; ++k) {
    CardView& card = *mesa_[k];
    card.atusitio(k, m);
    // A card the human touched while the re-layout was pending: its border
    // waits for it at its new place.
    if (touchable_ && bordes_.count(card.valortotal())) {
      quitaborde(card.valortotal());
      dibujaborde(card, BorderUse::touched, table_slot(layout_for_relayout(m), k));
    }
  }
}

void TableGame::marcacartaspc() {
  for (CardView* c : mesa_)
    if (marcadas_.count(c->valortotal())) dibujaborde(*c, BorderUse::marked);
}

}  // namespace velmora::table

/*
 * Decides the script from three shared fields: whose turn it is, `vez_`, which each computer move
 * raises by one, and the current step. A player's move goes from abre_paso through touches to
 * tirarc and, on landing, compruebajugada; comienzabaza1 then picks the next step. A claim sets
 * its next step itself. The selection must last until the landing, since the capture is read from
 * it.
 */
#include "tutorial/leccion.h"

#include <algorithm>

#include "rules/carta.h"

namespace velmora::tutorial {

namespace {

bool contiene(const std::vector<int>& lista, int carta) {
  return std::find(lista.begin(), lista.end(), carta) != lista.end();
}

}  // namespace

leccion::leccion() = default;

// The normal run as turno/vez: 1/1 leads to pc_descarta, 3/2 to poner_carta, 1/2 to pc_falla, 3/3
// to renuncio and 1/3 to final. The computer's unplayed third card keeps quedan_cartas true up to
// the end.
std::optional<paso> leccion::comienzabaza1() {
  if (!quedan_cartas() || paso_ == paso::final) return std::nullopt;
  if (turno_ == 1) {
    if (vez_ == 1 || vez_ == 2) {
      turno_ = 3;
      paso_ = vez_ == 1 ? paso::pc_descarta : paso::pc_falla;
    } else {
      paso_ = paso::final;
    }
    return paso_;
  }
  if (vez_ != 2 && vez_ != 3) return std::nullopt;
  turno_ = 1;
  paso_ = vez_ == 2 ? paso::poner_carta : paso::renuncio;
  return paso_;
}

void leccion::abre_paso() {
  switch (paso_) {
    // A 4, a 9 and a 2: together 15.
    case paso::primera_captura: marcadas_ = {24, 9, 12}; break;
    case paso::poner_carta: marcadas_ = {1}; break;
    case paso::renuncio: marcadas_ = {escoba::kSieteDeOros, 18}; break;
    case paso::ultima_captura: marcadas_.clear(); break;
    default: marcadas_.clear(); tocables_.clear(); return;
  }
  tocables_ = marcadas_;
  if (paso_ == paso::ultima_captura) {
    // Any card of the table or the hand may be tried here, with none marked.
    tocables_ = cartaspuestas_;
    tocables_.insert(tocables_.end(), cartasj1_.begin(), cartasj1_.end());
  }
}

bool leccion::tocable(int carta) const { return contiene(tocables_, carta); }

bool leccion::con_estrella(int carta) const { return contiene(marcadas_, carta) && !seleccionada(carta); }

bool leccion::en_mano(int carta) const { return contiene(cartasj1_, carta); }

std::optional<int> leccion::cartaj1sel() const {
  const std::optional<int> c = seleccion_.hand_card();
  // A thrown card stays selected until it lands, so being selected does not prove it is still in
  // the hand.
  return c && en_mano(*c) ? c : std::nullopt;
}

bool leccion::muestra_renunciar() const {
  return !tocables_.empty() && !cartaj1sel() && renunciable_ && suma() == 15;
}

const char* leccion::texto_banner() const {
  // all_of is true for an empty list, hence the tests for empty marks below.
  const bool todas = std::all_of(marcadas_.begin(), marcadas_.end(), [this](int c) { return seleccionada(c); });
  if (vez_ == 1) return todas && !marcadas_.empty() ? kTexto1Listo : kTexto1Inicial;
  if (vez_ == 3 && renunciable_) return todas && !marcadas_.empty() ? kTexto6Listo : kTexto6Inicial;
  return nullptr;
}

toque leccion::seleccionac(int carta) {
  toque t{.aceptado = tocable(carta), .carta = carta};
  if (!t.aceptado) return t;
  const table::HumanSelection::Touch r = seleccion_.toca(carta, en_mano(carta));
  t.seleccionada = r.selected;
  t.soltada = r.dropped_hand_card.value_or(0);
  return t;
}

std::optional<tirada> leccion::tirarc() {
  const std::optional<int> carta = cartaj1sel();
  if (!carta) return std::nullopt;
  tirada t{.carta = *carta, .suma15 = suma() == 15};
  // No touch is accepted while the card is on its way; the selection stays for compruebajugada.
  tocables_.clear();
  cartasj1_.erase(std::find(cartasj1_.begin(), cartasj1_.end(), *carta));
  cartaspuestas_.push_back(*carta);
  t.mesa = static_cast<int>(cartaspuestas_.size());
  return t;
}

int leccion::juegapc() {
  ++vez_;
  // Needs a card left, as front() on an empty vector is undefined. The script gets here twice,
  // with three cards dealt.
  const int carta = cartaspc_.front();
  cartaspc_.erase(cartaspc_.begin());
  seleccion_.clear();
  seleccion_.toca(carta, false);
  cartaspuestas_.push_back(carta);
  renunciable_ = true;
  return carta;
}

std::vector<int> leccion::seleccion_en_mesa() const {
  std::vector<int> cartas;
  for (int c : cartaspuestas_) {
    if (seleccionada(c)) cartas.push_back(c);
  }
  std::reverse(cartas.begin(), cartas.end());
  return cartas;
}

std::vector<int> leccion::compruebajugada() {
  std::vector<int> captura;
  // The capture has to be read before limpia empties the selection.
  if (suma() == 15) captura = seleccion_en_mesa();
  limpia();
  return captura;
}

std::vector<int> leccion::renunciarc() {
  renunciable_ = false;
  std::vector<int> reclamadas = seleccion_en_mesa();
  limpia();
  paso_ = paso::ultima_captura;
  return reclamadas;
}

void leccion::retira(const std::vector<int>& cartas) {
  std::erase_if(cartaspuestas_, [&](int c) { return contiene(cartas, c); });
}

void leccion::limpia() {
  seleccion_.clear();
  tocables_.clear();
  marcadas_.clear();
}

}  // namespace velmora::tutorial

/*
 * Plays the human seat by reading the model to decide and then touching cards and buttons on the
 * stage. Each call to act makes at most one move, trying the end button first, then a claim, then
 * a normal play. Random draws decide when it passes up a capture or tries a bad sum, so the same
 * draws on the same table lead to the same choices.
 */
#include "table/scripted_player.h"

#include "ai/ranking_captura.h"
#include "rules/posibilidades.h"
#include "rules/renuncio.h"
#include "table/finger.h"

namespace velmora::table {

namespace {
// How often the player misses a capture on purpose, and tries a wrong sum.
constexpr double kDiscardAnyway = 0.15;
constexpr double kWrongSum = 0.1;
}  // namespace

// Looks for table cards that make 15 with the last one, trying the smallest groups first and
// returning the first match. If the last card is worth 5, a 7 and a 3 at positions 0 and 2 of a
// four-card table give {0, 2, 3}.
std::vector<int> renuncio_visible(const escoba::partida& p) {
  const auto right = escoba::renuncio_abierto(p);
  if (right.reclamante != 1 || p.cartaspuestas.empty()) return {};
  escoba::lista_cartas rest = p.cartaspuestas;
  const escoba::cartas last = rest.back();
  // Only the last card is removed, so positions in `rest` are still valid on the full table, and
  // the size of `rest` is the position of the removed card.
  rest.pop_back();
  escoba::combinaciones combis;
  escoba::calculaposibilidades(rest, combis);
  for (int k = 1; k <= escoba::combinaciones::kMaxGrupo; ++k) {
    for (int g = 0; g < combis.grupos(k); ++g) {
      if (combis.suma(k, g) + last.valor != 15) continue;
      std::vector<int> out;
      for (int j = 0; j < k; ++j) out.push_back(combis.indice(k, g, j));
      out.push_back(static_cast<int>(rest.size()));
      return out;
    }
  }
  return {};
}

ScriptedPlayer::ScriptedPlayer(platform::Stage& stage, TableGame& game, escoba::random_source& choices)
    : stage_(stage), game_(game), choices_(choices) {}

void ScriptedPlayer::touch_card(int valortotal) {
  if (CardView* c = game_.carta(valortotal)) table::touch_card(stage_, *c);
}

bool ScriptedPlayer::press(platform::DisplayObject& button) { return table::press(stage_, &button); }

bool ScriptedPlayer::act() {
  // Checked before touchable, because the button can be waiting while the cards do not respond.
  if (end_buttons()) return true;
  if (!game_.touchable()) return false;
  if (claim()) return true;
  play();
  return true;
}

bool ScriptedPlayer::end_buttons() {
  TableScreen* screen = game_.pantallados();
  if (!screen || !screen->jnuevo()) return false;
  return press(*screen->jnuevo());
}

bool ScriptedPlayer::claim() {
  const std::vector<int> positions = renuncio_visible(game_.partida());
  if (positions.empty()) return false;
  const auto& mesa = game_.partida().cartaspuestas;
  for (int i : positions) touch_card(mesa[i].valortotal);
  if (!press(game_.pantallados()->renunciar_bt())) {
    // The button did not take the press, so the same cards are touched again to undo the selection
    // before play makes its own.
    for (int i : positions) touch_card(mesa[i].valortotal);
    return false;
  }
  ++claims_;
  return true;
}

void ScriptedPlayer::play() {
  const escoba::partida& p = game_.partida();
  const auto& hand = p.cartasj1;
  const auto& mesa = p.cartaspuestas;
  // The first draw must exceed 0.15 to capture; otherwise, or with no capture available, a random
  // hand card is put down.
  if (!p.posibilidades.empty() && choices_.draw() > kDiscardAnyway) {
    const int best = escoba::rankingcaptura(p.posibilidades, mesa.size());
    const escoba::posibles& r = p.posibilidades[best];
    if (choices_.draw() < kWrongSum) {
      // A hand card with one table card that does not make 15: refused, then put right.
      for (const escoba::cartas& t : mesa) {
        // With a hand card worth 7, a table 8 is passed over because it would be a real capture,
        // and a 3 is used. If every table card makes 15, no wrong try is made.
        if (r.cartaspos[0].valor + t.valor == 15) continue;
        touch_card(r.cartaspos[0].valortotal);
        touch_card(t.valortotal);
        press(game_.pantallados()->jugar_bt());
        // Touching both cards again empties the selection, so the real capture below starts clean.
        touch_card(t.valortotal);
        touch_card(r.cartaspos[0].valortotal);
        ++refusals_;
        break;
      }
    }
    // Entry 0 is the hand card and entries 1 to numcartas are the table cards, so the loop
    // includes its upper bound.
    touch_card(r.cartaspos[0].valortotal);
    for (int i = 1; i <= r.numcartas; ++i) touch_card(r.cartaspos[i].valortotal);
  } else {
    touch_card(hand[escoba::random_index(choices_, static_cast<int>(hand.size()))].valortotal);
  }
  press(game_.pantallados()->jugar_bt());
  ++plays_;
}

}  // namespace velmora::table

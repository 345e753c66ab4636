// The shuffle commitment checked at the end of every deal; a deck that does
// not match shows a notice on the table for the rest of the game.
#include "online/game/compromiso_baraja.h"
#include "online/game/partida_online.h"

namespace velmora::online {

void PartidaOnline::barajacompromiso(const protocol::Object& params) {
  const auto reparto = protocol::get_int(params, "reparto");
  const auto hash = protocol::get_text(params, "hash");
  if (!reparto || !hash) return malformed("barajacompromiso", "deal number or hash");
  compromiso_ = {static_cast<int>(*reparto), *hash};
}

void PartidaOnline::barajarevela(const protocol::Object& params) {
  const auto reparto = protocol::get_int(params, "reparto");
  const auto orden = protocol::get_int_array(params, "orden");
  const auto sal = protocol::get_text(params, "sal");
  if (!reparto || !orden || !sal) return malformed("barajarevela", "deal number, order or salt");
  if (!screen_) return;
  if (!compromiso_ && reparto_a_medias_ == *reparto) return;
  const std::vector<int> cards(orden->begin(), orden->end());
  const bool ok = compromiso_ && compromiso_->first == *reparto && hash_coincide(compromiso_->second, cards, *sal) &&
                  reparto_coincide(cards, es_propio(partida_.partida().mano), manos_dadas_, mesa_dada_);
  compromiso_.reset();
  if (ok) return;
  baraja_mala_ = true;
  if (hooks_.log) hooks_.log("barajarevela: the deal does not match its commitment (deal " +
                             std::to_string(*reparto) + ")");
  if (!avisobaraja_) avisobaraja_ = library_.create("avisobaraja");
  if (avisobaraja_) screen_->root().add_child(avisobaraja_);
}

}  // namespace velmora::online

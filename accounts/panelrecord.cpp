/*
 * Builds the panel with its two counts hidden, asks the client for the kind's record list and
 * fills the texts when the list arrives. The answer is matched against the player's own key,
 * `mia`, an Apple identifier or an e-mail depending on the account.
 */
#include "accounts/panelrecord.h"

#include "accounts/textos_puntos.h"
#include "accounts/ui_helpers.h"

namespace velmora::accounts {

panelrecord::panelrecord(const platform::Library& library, std::string_view nombre, ScoreClient* cliente,
                         AccountKind cuenta, const ScoreKind& tipo, std::string mia)
    : objeto_(crea(library, nombre)), cuenta_(cuenta), mia_(std::move(mia)), pendientes_(cliente) {
  muestra(*objeto_, "puntosrecord", false);
  muestra(*objeto_, "puntostu", false);
  // Without a client the counts stay hidden and the panel remains as built.
  if (!cliente) return;
  // A record list that never answers leaves the waiting sign running.
  pendientes_.add(cliente->record_list(tipo, cuenta, [this](const std::vector<Item>& items) { completa(items); },
                                       nullptr));
}

void panelrecord::completa(const std::vector<Item>& items) {
  RecordStanding r = read_record_standing(items, cuenta_ == AccountKind::apple ? "idapple" : "email", mia_);
  // A list without a record shows 0.
  escribe(*objeto_, "puntosrecord", std::to_string(r.record.value_or(0)));
  muestra(*objeto_, "puntosrecord", true);
  // Position 0 means the player is not in the list, so texto_posicion gets no number.
  if (r.posicion > 0) {
    escribe(*objeto_, "puntostu", std::to_string(r.misganadas));
    escribe(*objeto_, "posicion", texto_posicion(r.posicion));
  } else {
    escribe(*objeto_, "posicion", texto_posicion(std::nullopt));
  }
  muestra(*objeto_, "puntostu", true);
  muestra(*objeto_, "esperamc", false);
}

}  // namespace velmora::accounts

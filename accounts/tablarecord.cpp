/*
 * Builds the result screen, fills in its texts and then follows the sign-in state. Signed out, it
 * shows the prompt and waits for conectado, which stores the new session and takes the same
 * decision again. Signed in, it sends an unsent win first and adds the record panel when the
 * answer comes, or adds the panel directly.
 */
#include "accounts/tablarecord.h"

#include "accounts/textos_puntos.h"
#include "accounts/ui_helpers.h"

namespace velmora::accounts {

GameCounts game_counts_of(const LocalStatistics& memoria, std::string_view dificultad,
                          std::string_view tipounjugador) {
  GameCounts e;
  e.started_of_kind = memoria.started(dificultad, tipounjugador);
  e.won_of_kind = memoria.won(dificultad, tipounjugador);
  const std::pair<const char*, const char*> tipos[] = {
      {"facil", "facil"}, {"facil", "dificil"}, {"medio", "facil"}, {"medio", "dificil"}, {"multi", "facil"}};
  // Four individual kinds plus online, which has a single row because its counters do not depend
  // on strength; a second online row would count those games twice.
  for (const auto& [d, t] : tipos) {
    e.started_in_all += memoria.started(d, t);
    e.won_in_all += memoria.won(d, t);
  }
  return e;
}

// `library` is kept by reference and used again for the prompt and the panel, so it must outlive
// the screen. The handlers capture `this`, so the screen must not be moved while they can still
// run.
tablarecord::tablarecord(const platform::Library& library, ScoreClient* cliente, TablaFinal datos,
                         TablaRecordHooks hooks)
    : library_(library),
      cliente_(cliente),
      datos_(std::move(datos)),
      hooks_(std::move(hooks)),
      tablafinal_(crea(library, "tablarecord")),
      pendientes_(cliente) {
  // Both controls start hidden because the signed-out path never shows them; segun_sesion turns
  // them on once there is an account.
  muestra(*tablafinal_, "esperando", false);
  muestra(*tablafinal_, "recordbt", false);
  escribe_textos();
  pulsa(*tablafinal_, "menubt", [this] { if (hooks_.menubt) hooks_.menubt(); });
  segun_sesion();
}

void tablarecord::escribe_textos() {
  const GameCounts& s = datos_.stats;
  // Both fields name the kind the same way, online too.
  escribe(*tablafinal_, "tipopartida1", texto_tipopartida(datos_.tipo));
  escribe(*tablafinal_, "tipopartida2", texto_tipopartida(datos_.tipo));
  escribe(*tablafinal_, "partjugtipo", std::to_string(s.started_of_kind) + " PARTIDAS");
  escribe(*tablafinal_, "partgantipo", std::to_string(s.won_of_kind) + " PARTIDAS");
  escribe(*tablafinal_, "porcentipo", porcentaje(s.won_of_kind, s.started_of_kind));
  escribe(*tablafinal_, "partjugtotal", std::to_string(s.started_in_all));
  escribe(*tablafinal_, "partgantotal", std::to_string(s.won_in_all));
  escribe(*tablafinal_, "porcentotal", porcentaje(s.won_in_all, s.started_in_all));
}

void tablarecord::segun_sesion() {
  if (!datos_.sesion.account()) return muestra_prompt();
  muestra(*tablafinal_, "esperando", true);
  muestra(*tablafinal_, "recordbt", true);
  pulsa(*tablafinal_, "recordbt", [this] { if (hooks_.recordbt) hooks_.recordbt(); });
  // The send comes before the panel, which is added only from the success callback. With no win,
  // or one already sent, the panel step runs right away.
  if (datos_.hasganado && !enviada_) return envia_victoria();
  loaderGetCompleteHandler();
}

void tablarecord::envia_victoria() {
  // Set before the request goes out, so a failed send is not repeated by a later pass through
  // segun_sesion.
  enviada_ = true;
  if (!cliente_) return;
  bool online = datos_.tipo.dificultad == escoba::modo::multi;
  // Online, a lost network is not reported: the waiting sign stays.
  ScoreClient::Failure fallo = online ? ScoreClient::Failure{} : ScoreClient::Failure{[this] {
    if (hooks_.errorcarga) hooks_.errorcarga();
  }};
  // Dereferencing the account is valid only because segun_sesion has already returned when there
  // is none; keep that check ahead of any new call to this method.
  pendientes_.add(cliente_->send_win(datos_.tipo, *datos_.sesion.account(), datos_.sesion.yo,
                                     [this] { loaderGetCompleteHandler(); }, std::move(fallo)));
}

void tablarecord::muestra_prompt() {
  faceconecta1_ = crea(library_, "faceconect1");
  faceconecta1_->set_position(54, 451);
  pulsa(*faceconecta1_, "loginfb", [this] { if (hooks_.logfacebook) hooks_.logfacebook(); });
  muestra(*faceconecta1_, "loginios", static_cast<bool>(hooks_.logApple));
  // The Apple hook is tested now, while the prompt is built, and a null handler leaves the button
  // deaf. The other hooks are tested at the tap.
  pulsa(*faceconecta1_, "loginios", hooks_.logApple ? std::function<void()>([this] { hooks_.logApple(); }) : nullptr);
  tablafinal_->add_child(faceconecta1_);
}

void tablarecord::conectado(const ScoreSession& sesion) {
  // Only a screen that shows the prompt carries on: once per screen.
  if (!sesion.account() || !faceconecta1_) return;
  // Must precede segun_sesion, which reads the account from here.
  datos_.sesion = sesion;
  if (faceconecta1_) faceconecta1_->remove_from_parent();
  // This reset closes the guard at the top: a second conectado finds no prompt and returns.
  faceconecta1_.reset();
  // A win about to be sent gets its probe here; otherwise the record panel's brings one.
  if (datos_.hasganado && !enviada_ && cliente_ && hooks_.errorcarga)
    pendientes_.add(cliente_->probe(hooks_.errorcarga));
  segun_sesion();
}

void tablarecord::loaderGetCompleteHandler() {
  // The probe stands before the guard below, so a repeated call probes again even though it adds
  // no second panel.
  if (cliente_ && hooks_.errorcarga) pendientes_.add(cliente_->probe(hooks_.errorcarga));
  auto cuenta = datos_.sesion.account();
  // An existing panel is kept, so repeated calls cannot stack panels on the screen.
  if (!cuenta || panel_) return;
  const char* nombre = *cuenta == AccountKind::google ? "googlenofriends1" : "applenofriends1";
  panel_ = std::make_unique<panelrecord>(library_, nombre, cliente_, *cuenta, datos_.tipo, datos_.sesion.key());
  panel_->objeto()->set_position(54, 453);
  muestra(*tablafinal_, "esperando", false);
  tablafinal_->add_child(panel_->objeto());
}

}  // namespace velmora::accounts

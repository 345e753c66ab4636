/*
 * Shows five ranking kinds with the player's results and opens the list of the one tapped. The
 * constructor labels the entries and asks for the summary; completadatos fills them and attaches
 * their taps, and ioErrorHandler puts up the notice instead. One child list at a time lives in
 * lista_, created by abre_lista and given up by cierra_lista.
 */
#include "accounts/rankings/eligepuntos.h"

#include "accounts/textos_puntos.h"
#include "accounts/ui_helpers.h"
#include "platform/loop/release_later.h"

namespace velmora::accounts {
namespace {

struct RankingEntry {
  const char* clip;  // the entry on the menu, named after its endpoint
  const char* tipopunt;
  ScoreKind kind;
};
// The order is a contract: the same index picks the entry here, its values in Summary's `ganadas`
// and `posicion`, and the list opened by the header's methods, such as 4 for dificilganadas.
const RankingEntry kRankingEntries[5] = {
    {"ganadasfacil", "individual dificil 2 jug", {escoba::modo::facil, escoba::fuerza::dificil}},
    {"ganadasfacilfacil", "individual facil 2 jug", {escoba::modo::facil, escoba::fuerza::facil}},
    {"ganadasmedio", "individual dificil 4 jug", {escoba::modo::medio, escoba::fuerza::dificil}},
    {"ganadasmediofacil", "individual facil 4 jug", {escoba::modo::medio, escoba::fuerza::facil}},
    {"ganadasdificil", "multijugador", {escoba::modo::multi, escoba::fuerza::dificil}},
};

}  // namespace

platform::DisplayObject::Ptr muestra_nointernet(const platform::Library& library, platform::DisplayObject& sobre) {
  auto aviso = crea(library, "nointernet");
  aviso->set_position(250, 350);
  aviso->set_scale(0.7);
  // The handler belongs to the notice itself, so a shared pointer in it would keep the notice
  // alive in a cycle.
  std::weak_ptr<platform::DisplayObject> vivo = aviso;
  aviso->set_on_tap([vivo](const platform::PointerEvent&) {
    if (auto a = vivo.lock()) a->remove_from_parent();
  });
  sobre.add_child(aviso);
  return aviso;
}

eligepuntos::eligepuntos(const RankingsContext& ctx, AccountKind cuenta, std::function<void()> volver)
    : ctx_(ctx),
      cuenta_(cuenta),
      pantalla_(crea(ctx.library, cuenta == AccountKind::apple ? "eligepuntosapple" : "eligepuntosgoogle")),
      pendientes_(ctx.client) {
  pulsa(*pantalla_, "volverbt", std::move(volver));
  for (const RankingEntry& e : kRankingEntries) {
    if (auto* entrada = pantalla_->find(e.clip)) escribe(*entrada, "tipopunt", e.tipopunt);
  }
  // Without a client listo_ stays false, so no list can be opened.
  if (!ctx_.client) return;
  pendientes_.add(ctx_.client->summary(cuenta_, ctx_.session.yo, [this](const Summary& r) { completadatos(r); },
                                       [this] { ioErrorHandler(); }));
}

eligepuntos::~eligepuntos() = default;

void eligepuntos::ioErrorHandler() { avisos_.push_back(muestra_nointernet(ctx_.library, *pantalla_)); }

void eligepuntos::completadatos(const Summary& r) {
  listo_ = true;
  for (int i = 0; i < 5; ++i) {
    platform::DisplayObject* entrada = pantalla_->find(kRankingEntries[i].clip);
    if (!entrada) continue;
    muestra(*entrada, "esperando", false);
    // Count and position are checked apart: 12 and 3 give "12 partidas" and "nº 3", while missing
    // values give an empty text and "sin nivel".
    escribe(*entrada, "puntos", r.ganadas[i] ? std::to_string(*r.ganadas[i]) + " partidas" : "");
    escribe(*entrada, "orden", r.posicion[i] ? "nº " + std::to_string(*r.posicion[i]) : "sin nivel");
    pulsa(*pantalla_, kRankingEntries[i].clip, [this, i] { abre_lista(i); });
  }
}

void eligepuntos::abre_lista(int i) {
  // The public methods reach this without a tap, so it checks that the summary has arrived and
  // that no list is open already.
  if (!listo_ || lista_) return;
  lista_ = std::make_unique<pantallapuntuacioneslista>(ctx_, cuenta_, kRankingEntries[i].kind,
                                                       [this] { cierra_lista(); });
  pantalla_->add_child(lista_->pantalla());
}

// Called from the list's own back button: it is dropped on the next turn.
void eligepuntos::cierra_lista() {
  if (!lista_) return;
  // Detached at once so the list disappears now, although its object is freed later: its back
  // button's handler is still running.
  lista_->pantalla()->remove_from_parent();
  platform::release_later(ctx_.loop, std::move(lista_));
}

}  // namespace velmora::accounts

#pragma once
// The result screen `tablarecord`, shown over the table when a game is
// decided: the kind just played, the local statistics of that kind and of
// all kinds with their percentages, and by sign-in state either the record
// panel of the kind (after sending a win, or at once when there is none to
// send) or the sign-in prompt `faceconect1`. A win is sent at most once per
// screen, also when the player signs in from the prompt afterwards.
//
// The caller plays the result sound and puts the screen on its table; the
// buttons only call the hooks.
#include <functional>
#include <memory>

#include "accounts/score_client.h"
#include "accounts/local_statistics.h"
#include "accounts/panelrecord.h"
#include "accounts/score_session.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"

namespace velmora::accounts {

// Games started and won of one kind and over all five kinds.
struct GameCounts {
  std::uint64_t started_of_kind = 0, won_of_kind = 0;
  std::uint64_t started_in_all = 0, won_in_all = 0;
};
GameCounts game_counts_of(const LocalStatistics& memoria, std::string_view dificultad,
                          std::string_view tipounjugador);

struct TablaFinal {
  ScoreKind tipo;
  bool hasganado = false;
  GameCounts stats;
  ScoreSession sesion;
};

struct TablaRecordHooks {
  std::function<void()> menubt;       // leaves the screen
  std::function<void()> recordbt;     // opens the rankings (`cargapuntuaciones1`)
  std::function<void()> logfacebook;  // Google sign-in from the prompt
  std::function<void()> logApple;     // Apple sign-in; unset where Apple sign-in is not offered
  std::function<void()> errorcarga;   // the no-internet notice
};

class tablarecord {
 public:
  tablarecord(const platform::Library& library, ScoreClient* cliente, TablaFinal datos, TablaRecordHooks hooks);
  const platform::DisplayObject::Ptr& pantalla() const { return tablafinal_; }

  // A sign-in from the prompt succeeded: the prompt goes, the win is sent.
  void conectado(const ScoreSession& sesion);
  // The win submission answered, or there was nothing to send.
  void loaderGetCompleteHandler();

  platform::DisplayObject* faceconecta1() const { return faceconecta1_.get(); }
  const panelrecord* panel() const { return panel_.get(); }

 private:
  void escribe_textos();
  void segun_sesion();
  void envia_victoria();
  void muestra_prompt();

  const platform::Library& library_;
  ScoreClient* cliente_;
  TablaFinal datos_;
  TablaRecordHooks hooks_;
  platform::DisplayObject::Ptr tablafinal_;
  platform::DisplayObject::Ptr faceconecta1_;
  std::unique_ptr<panelrecord> panel_;
  bool enviada_ = false;
  PendingRequests pendientes_;
};

}  // namespace velmora::accounts

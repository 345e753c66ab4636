#pragma once
// The game as this device follows it: the game server's commands applied,
// in the server's seats (1 and 3), to an `escoba::partida` through the rules
// engine, so that the table and the game log show what the rules say. The
// opponent's cards this device was never sent stand as `kCartaOculta`; a
// card the opponent plays takes the place of one of them.
//
// Every step first checks that the command fits the game followed so far
// (a card where the move says, a deal when the hands are empty...); one
// that does not is refused with its reason and changes nothing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "online/game/comandos_partida.h"
#include "online/game/resumed_deal.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/fin_partida.h"
#include "rules/partida.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"

namespace velmora::online {

// A step's outcome: what the rules made of it, or why it was refused.
template <class T>
struct StepOutcome {
  std::optional<T> value;
  std::string reason;
  explicit operator bool() const { return value.has_value(); }
  const T* operator->() const { return &*value; }
  const T& operator*() const { return *value; }
};

// A relayed move: the engine's result and the table it was played on.
struct FollowedMove {
  escoba::resultado_jugada result;
  escoba::lista_cartas before;
};

class FollowedGame {
 public:
  FollowedGame();

  // A new game, for the player of `own_seat`.
  void empieza(int own_seat);
  int own_seat() const { return own_seat_; }
  const escoba::partida& partida() const { return p_; }

  // "ready" and "ready2" (a deal with its table; the next one after a scored
  // deal) and "ready1" (the next round of hands).
  StepOutcome<escoba::resultado_reparto> reparto(const ReceivedDeal& r);
  StepOutcome<escoba::resultado_reparto> ronda(const ReceivedDeal& r);
  // "repartido" of round 1: the opening escobas, if any, are taken.
  StepOutcome<escoba::resultado_apertura> apertura();
  // "repartido" and "recibidopasaturno": the turn of `seat` opens.
  StepOutcome<int> abre_turno(int seat);
  StepOutcome<FollowedMove> juega(const std::vector<int>& cards);
  StepOutcome<escoba::resultado_renuncio> renuncia(const std::vector<int>& cards);
  // "muestracuadro": the table is swept and the deal scored.
  StepOutcome<escoba::resultado_finbaza> finbaza();
  // After a scored deal: the game's end, if the totals reach it.
  escoba::resultado_partida muestratabladef();
  // The deal drawn again from what the server keeps.
  StepOutcome<int> reanuda(const ResumedDeal& r);
  // Whether what the server keeps is the deal as followed here: the own hand,
  // the opponent's card count, the table and both piles.
  bool coincide(const ResumedDeal& r) const;

  // The own player's selection: a move or a claim the rules would accept.
  escoba::error_jugada compruebaseleccion(int hand_card, const std::vector<int>& table_cards) const;
  escoba::error_jugada compruebarenuncio(const std::vector<int>& table_cards) const;
  // Whether the game has ended by the rules.
  bool terminada() const { return p_.estado == escoba::fase::terminada; }

 private:
  bool on_table(const std::vector<int>& cards, escoba::posiciones_mesa& mask, int& played) const;
  bool known(int card) const;
  std::string nuevas(const std::vector<int>& cards) const;

  escoba::partida p_;
  int own_seat_ = 1;
};

}  // namespace velmora::online

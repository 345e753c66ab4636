#pragma once
// A scripted online player: what one device knows of a two-player game (its
// seat, its hand, the table) and the requests it answers each event with,
// as docs/protocol.md orders them. It plays legal moves found by the rules
// engine's capture search, sends every "estado" signal, and, to exercise
// renuncio, misses a capture now and then and claims every miss of the
// opponent's. After a rejoin it redraws from "reanuda" and answers what the
// server waits for. No sockets: the load tool and the tests feed it events.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "protocol/message.h"
#include "rules/mesa.h"

namespace velmora::load {

struct AjustesJugador {
  double fallos = 0.2;   // chance of putting a card down when a capture is open
  bool reclama = true;   // claims the opponent's missed captures
  std::uint64_t semilla = 1;
};

class JugadorOnline {
 public:
  explicit JugadorOnline(AjustesJugador ajustes = {});

  // After the end of a game: ready for the next one, same identity.
  void nueva_partida();

  // One event from the server; answers the requests it calls for, in order.
  std::vector<protocol::Message> recibe(const protocol::Message& evento);

  int asiento() const { return asiento_; }
  bool empezada() const { return empezada_; }
  bool terminada() const { return terminada_; }
  // Moves this player made, moves relayed to it, claims, and the codes of
  // the refusals it got (request errors and refused game commands).
  int jugadas() const { return jugadas_; }
  int relevadas() const { return relevadas_; }
  int reclamaciones() const { return reclamaciones_; }
  const std::vector<std::string>& rechazos() const { return rechazos_; }
  // The "estado" values it has sent, in order of first use.
  const std::vector<int>& estados() const { return estados_; }
  // True while a move of its own waits for the relay (for round-trip times).
  bool esperando_jugada() const { return esperando_; }

 private:
  std::vector<protocol::Message> respuesta(const std::string& cmd, const protocol::Object& params);
  void nuevas_cartas(const protocol::Object& params, bool con_mesa);
  void muestra_jugada(const protocol::IntArray& cartas);
  void muestra_renuncio(const protocol::IntArray& cartas);
  std::vector<protocol::Message> juega();
  std::vector<protocol::Message> reanuda(const protocol::Object& params);
  std::optional<protocol::IntArray> renuncio_abierto() const;
  protocol::Message estado(int valor);
  void sala(const protocol::Object& room);
  std::vector<protocol::Message> entra(const protocol::Object& room);

  AjustesJugador ajustes_;
  std::mt19937_64 azar_;
  escoba::mano_cartas mano_;
  escoba::lista_cartas cartaspuestas_;
  escoba::lista_cartas mesa_antes_;  // the table before the opponent's last discard
  int descarte_rival_ = 0;           // that discard, while a claim may follow it
  std::int64_t mi_id_ = 0;
  int asiento_ = 0;
  int turno_ = 0;
  bool empezada_ = false;
  bool terminada_ = false;
  bool esperando_ = false;
  int jugadas_ = 0, relevadas_ = 0, reclamaciones_ = 0;
  std::vector<std::string> rechazos_;
  std::vector<int> estados_;
};

}  // namespace velmora::load

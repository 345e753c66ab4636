/*
 * Runs a turn from the capture search to the decision on what follows. A play is validated before
 * anything changes, then the card moves from hand to table and the play is settled as a capture or
 * a discard. `busquedahecha` says whether `posibilidades` matches the current hand and table;
 * playing a card clears it.
 */
#include "rules/captura.h"

#include <bit>

#include "rules/amonton.h"
#include "rules/asientos.h"
#include "rules/puntuacion.h"

namespace escoba {

void comienzabaza(partida& p) {
  // The table combinations come first because the hand's possibilities are built from them.
  calculaposibilidades(p.cartaspuestas, p.combis);
  rellenaposibilidades(p.jugador(p.turno), p.cartaspuestas, p.combis, p.posibilidades);
  p.busquedahecha = true;
}

void comienzabaza1(partida& p) {
  pasaturno(p);
  comienzabaza(p);
}

error_jugada compruebaseleccion(const partida& p, const jugada& j) {
  if (p.estado != fase::juego) return error_jugada::fuera_de_fase;
  const mano_cartas& mano = p.jugador(p.turno);
  // Both range checks come before the sum: `mano[...]` is unchecked, and `sumamesa` aborts on a
  // position beyond the table.
  if (j.cartasel < 0 || j.cartasel >= static_cast<int>(mano.size()))
    return error_jugada::carta_invalida;
  if (!dentrodemesa(j.mesa, p.cartaspuestas.size())) return error_jugada::mesa_invalida;
  if (j.mesa != 0 && mano[j.cartasel].valor + sumamesa(p.cartaspuestas, j.mesa) != 15)
    return error_jugada::no_suman_15;
  return error_jugada::ninguno;
}

siguiente_paso continuacion(const partida& p) {
  if (!p.manosvacias()) return siguiente_paso::turno;
  if (!p.barajacartas.empty()) return siguiente_paso::ronda;
  return siguiente_paso::finbaza;
}

bool estadoinicial(const partida& p) {
  const bool cuatro = p.ajustes.numjugadores == 4;
  // Four table cards and three per seat have left the 40: 40 - 4 - 12 = 24 with four seats, 40 - 4
  // - 6 = 30 with two.
  if (p.barajacartas.size() != (cuatro ? 24u : 30u)) return false;
  for (int s = 1; s <= 4; ++s)
    if (p.enjuego(s) && p.jugador(s).size() != 3) return false;
  return true;
}

namespace {

bool siguejugando(const partida& p) { return !p.manosvacias() || !p.barajacartas.empty(); }

void aplicacaptura(partida& p, posiciones_mesa mesa, resultado_jugada& r) {
  const std::size_t enmesa = p.cartaspuestas.size();
  r.captura = true;
  // Compared with the table size before any card leaves. Three table cards plus the played one
  // need a mask of four bits.
  r.escoba = static_cast<std::size_t>(std::popcount(mesa)) == enmesa;
  r.anunciaescoba = r.escoba && !estadoinicial(p);
  p.ultimoganador = p.turno - 1;
  if (r.escoba) ++p.puntuaciones[p.turno - 1][kEscobas];
  p.renunciable = false;
  p.teniaposibilidades = false;
  const cartas_movidas m = cartasamonton(p, p.turno, mesa);
  r.tomadas.push_back(r.carta);
  for (const cartas& c : m.tomadas)
    if (!(c == r.carta)) r.tomadas.push_back(c);
  r.selecc = m.selecc;
  actualizapuntos(p);
  r.realinear = !p.cartaspuestas.empty() && siguejugando(p);
}

void aplicadescarte(partida& p, resultado_jugada& r) {
  p.renunciable = true;
  p.teniaposibilidades = !p.posibilidades.empty();
  r.teniaposibilidades = p.teniaposibilidades;
  // Each possibility that starts with the discarded card counts as one miss, so a card with two
  // open captures adds 2. The list dates from before the discard reached the table.
  for (const posibles& x : p.posibilidades) r.numperdidas += x.cartaspos[0] == r.carta;
  if (r.numperdidas > 0) r.reclamante = reclamante(p.ajustes.numjugadores, p.turno);
  const std::size_t n = p.cartaspuestas.size();
  r.realinear = (n == 6 || n == 9) && siguejugando(p);
}

}  // namespace

resultado_jugada juegacarta(partida& p, const jugada& j) {
  resultado_jugada r;
  r.error = compruebaseleccion(p, j);
  if (r.error != error_jugada::ninguno) return r;
  // The search must see the hand and table as they were before the play, or a discard could not be
  // checked for missed captures.
  if (!p.busquedahecha) comienzabaza(p);
  mano_cartas& mano = p.jugador(p.turno);
  r.asiento = p.turno;
  r.carta = mano[j.cartasel];
  mano.erase_at(j.cartasel);
  p.cartaspuestas.push_back(r.carta);
  p.ultimojugador = p.turno;
  p.busquedahecha = false;
  if (j.mesa != 0)
    aplicacaptura(p, j.mesa | bit_mesa(static_cast<int>(p.cartaspuestas.size()) - 1), r);
  else
    aplicadescarte(p, r);
  r.continuacion = continuacion(p);
  return r;
}

resultado_jugada juegacarta(partida& p, int asiento, const jugada& j) {
  // Outside `juego` the turn is not compared, so the call below answers `fuera_de_fase` instead.
  if (p.estado == fase::juego && asiento != p.turno) {
    resultado_jugada r;
    r.error = error_jugada::fuera_de_turno;
    return r;
  }
  return juegacarta(p, j);
}

}  // namespace escoba

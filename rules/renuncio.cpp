/*
 * Decides whether a claim is open, lists the captures a discard missed and carries a claim out.
 * The right to claim is derived from the game state each time, and validation consults it before
 * looking at the chosen cards. Throughout, the last table card is taken to be the one just
 * discarded, so discards must be appended to the table.
 */
#include "rules/renuncio.h"

#include <bit>

#include "rules/amonton.h"
#include "rules/asientos.h"
#include "rules/mensajes.h"
#include "rules/puntuacion.h"

namespace escoba {

derecho_renuncio renuncio_abierto(const partida& p) {
  if (p.estado != fase::juego || !p.renunciable || p.ultimojugador == 0 ||
      p.cartaspuestas.empty())
    return {};
  return {p.ultimojugador, reclamante(p.ajustes.numjugadores, p.ultimojugador)};
}

namespace {

// Groups of `size` table positions below `fin`, in lexicographic order, that
// add up to `falta`; each one is appended as a copy of `r` with them filled in.
void buscagrupos(const lista_cartas& t, int fin, int size, int falta, int desde,
                 posibles& r, int hechos, int suma, std::vector<posibles>& out) {
  if (hechos == size) {
    if (suma == falta) out.push_back(r);
    return;
  }
  for (int i = desde; i < fin; ++i) {
    const int s = suma + t[i].valor;
    // The table is not sorted by value, so a card that overshoots does not end the search.
    if (s > falta) continue;
    r.cartaspos[hechos + 1] = t[i];
    r.mesa |= bit_mesa(i);
    buscagrupos(t, fin, size, falta, i + 1, r, hechos + 1, s, out);
    // The card slot is overwritten by the next candidate, but this bit would stay set and leak
    // into later groups.
    r.mesa &= ~bit_mesa(i);
  }
}

}  // namespace

void posiblesperdidas(const partida& p, std::vector<posibles>& out) {
  out.clear();
  const lista_cartas& t = p.cartaspuestas;
  if (t.empty()) return;
  const int ultima = static_cast<int>(t.size()) - 1;
  const cartas carta = t[ultima];
  const int falta = 15 - carta.valor;
  for (int size = 1; size <= 8 && size <= ultima; ++size) {
    posibles r;
    r.cartaspos[0] = carta;
    r.numcartas = static_cast<std::uint8_t>(size);
    r.mesa = bit_mesa(ultima);
    // Searching only below `ultima` keeps the played card from being used twice. A played 7 leaves
    // 8 to find: beside a 5, a 3 and an 8, size 1 yields the 8 and size 2 the 5 with the 3.
    buscagrupos(t, ultima, size, falta, 0, r, 0, 0, out);
  }
}

error_jugada compruebarenuncio(const partida& p, int quien, posiciones_mesa mesa) {
  if (p.estado != fase::juego) return error_jugada::fuera_de_fase;
  const derecho_renuncio d = renuncio_abierto(p);
  if (d.contra == 0 || quien != d.reclamante) return error_jugada::sin_renuncio;
  // The turn may still be with the seat that discarded or have already passed to the claimant;
  // both are accepted.
  if (p.turno != d.contra && p.turno != d.reclamante) return error_jugada::fuera_de_turno;
  const std::size_t n = p.cartaspuestas.size();
  if (!dentrodemesa(mesa, n)) return error_jugada::mesa_invalida;
  // n is at least 1 here, because no right is open on an empty table.
  if (!(mesa & bit_mesa(static_cast<int>(n) - 1))) return error_jugada::sin_carta_jugada;
  if (sumamesa(p.cartaspuestas, mesa) != 15) return error_jugada::no_suman_15;
  return error_jugada::ninguno;
}

resultado_renuncio renuncia(partida& p, int quien, posiciones_mesa mesa) {
  resultado_renuncio r;
  r.error = compruebarenuncio(p, quien, mesa);
  // Nothing in the game has been written yet, so a refused claim leaves it unchanged.
  if (r.error != error_jugada::ninguno) return r;
  r.reclamante = quien;
  r.contra = p.ultimojugador;
  // Must be worked out before the cards leave the table, as it compares the claim with the full
  // table size.
  r.escoba = static_cast<std::size_t>(std::popcount(mesa)) == p.cartaspuestas.size();
  r.banner = r.escoba ? kRenuncioYEscoba : kRenuncio;
  // Stored as an index, so seat 3 is kept as 2.
  p.ultimoganador = quien - 1;
  if (r.escoba) ++p.puntuaciones[quien - 1][kEscobas];
  const cartas_movidas m = cartasamonton(p, quien, mesa);
  r.tomadas = m.tomadas;
  r.selecc = m.selecc;
  // Runs after the move because it counts the piles; the escoba added above survives, since the
  // recount does not touch that counter.
  actualizapuntos(p);
  // The missed card now lies in the claimant's pile: nothing is left to claim.
  p.renunciable = false;
  p.teniaposibilidades = false;
  r.continuacion = continuacion(p);
  r.realinear = !p.cartaspuestas.empty() && r.continuacion != siguiente_paso::finbaza;
  r.reabreturno = quien == p.turno;
  return r;
}

}  // namespace escoba

/*
 * Holds the display texts as shared constants; some are whole messages and others are openings
 * that the end-of-game code completes with seat numbers.
 */
#pragma once
// The texts the game shows, exactly as the player sees them.

namespace escoba {

inline constexpr const char* kNoSuman15 = "LAS CARTAS NO SUMAN 15!!";
inline constexpr const char* kEscoba = "ESCOBA!!";
inline constexpr const char* kEscobaDeMano = "ESCOBA DE MANO!!";
inline constexpr const char* kDosEscobasDeMano = "DOS ESCOBAS DE MANO!!";
inline constexpr const char* kRenuncio = "RENUNCIO!!";
inline constexpr const char* kRenuncioYEscoba = "RENUNCIO Y ESCOBA!!";
inline constexpr const char* kComenzamos = "COMENZAMOS!!";
inline constexpr const char* kUltimaRonda = "ULTIMA RONDA!!";
inline constexpr const char* kHasGanado = "ENHORABUENA. HAS GANADO!!";
// The trailing space matters because the number is appended directly, giving "HA GANADO EL JUGADOR
// 2".
inline constexpr const char* kHaGanadoElJugador = "HA GANADO EL JUGADOR ";
// Also ends in a space, for a list such as "1 Y 3".
inline constexpr const char* kHanEmpatado = "HAN EMPATADO LOS JUGADORES ";
inline constexpr const char* kHaHabidoUnEmpate = "HA HABIDO UN EMPATE!!";

}  // namespace escoba

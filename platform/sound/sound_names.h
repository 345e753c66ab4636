#pragma once
// The app's sound library: the names code plays them by.
#include <array>
#include <string_view>

namespace velmora::platform {

inline constexpr std::string_view kSoundLanza = "lanza";          // a card is thrown
inline constexpr std::string_view kSoundPremio = "premio";        // a banner: escoba, renuncio...
inline constexpr std::string_view kSoundTuTurno = "tuturno";      // the human's turn begins
inline constexpr std::string_view kSoundNo = "soundno";           // a refused selection
inline constexpr std::string_view kSoundResultado = "resultado";  // the result after a win
inline constexpr std::string_view kSoundCrono = "crono";          // countdown tick
inline constexpr std::string_view kSoundFin = "finsound";         // countdown end
inline constexpr std::string_view kSoundFondo = "fondosound";     // background music loop

inline constexpr std::array<std::string_view, 8> kSoundNames = {
    kSoundLanza, kSoundPremio, kSoundTuTurno, kSoundNo,
    kSoundResultado, kSoundCrono, kSoundFin, kSoundFondo};

}  // namespace velmora::platform

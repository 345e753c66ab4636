#pragma once
// What a single-player table reads from the app fields, and the hooks by
// which it reaches the rest of the app. The document object owns the
// settings; the in-game options change `tipobar` and `musica` in place.
#include <functional>
#include <string>
#include <string_view>

#include "rules/ajustes.h"

namespace velmora::table {

struct TableSettings {
  escoba::ajustes_partida ajustes;  // numjugadores, dificultad, tipounjugador
  int tipobar = 2;                  // deck style 0..2
  bool musica = true;               // sound switch
  std::string nombre = "JUG 1";     // seat 1's avatar: name and picture id
  std::string foto = "yo";
};

struct TableHooks {
  // Plays a library sound at a volume (the table checks `musica`).
  std::function<void(std::string_view, double)> play_sound;
  // The background music stops when a game starts.
  std::function<void()> stop_music;
  // The local statistics: a game started / won of this kind, stored at once.
  std::function<void(const escoba::ajustes_partida&)> count_started;
  std::function<void(const escoba::ajustes_partida&)> count_won;
  // The exit dialog's yes, after the table is torn down: the main menu.
  std::function<void()> exited;
  // The end-of-game button: the result screen, or whatever stands for it.
  std::function<void()> end_pressed;
  // The next-deal button was shown: a new break between deals begins.
  std::function<void()> next_deal_shown;
  // The next-deal button was pressed: whoever shows full-screen adverts
  // decides when the deal starts (pasosiguientemano). Unset: at once.
  std::function<void()> next_deal_pressed;
  // The sound button of the in-game options flipped `musica`.
  std::function<void(bool)> sound_switched;
};

}  // namespace velmora::table

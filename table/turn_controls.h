#pragma once
// The controls of a screen that the own turn works with: JUGAR, RENUNCIO and,
// where the screen has one, the table button that holds the score box up.
// Every table has all three; the lesson has no score box.
#include <functional>

#include "platform/display/display_object.h"

namespace velmora::table {

struct TurnControls {
  platform::DisplayObject& root;       // where the keyboard's focus is drawn
  platform::DisplayObject& jugar;      // JUGAR
  platform::DisplayObject& renunciar;  // RENUNCIO
  platform::DisplayObject* tabla = nullptr;  // the table button; null when none
  std::function<void(bool)> muestratabla;    // the score box up (true) or down
};

}  // namespace velmora::table

#pragma once
// The in-game options: the options screen `pantopc` at (-120, 0) over a
// running game, its menu button hidden, raised to the top on every displayed
// frame. The seat and strength toggles show the current choice dimmed to 0.4
// and do not respond; the deck buttons and the sound button work; the start
// button (`comienza`) closes it.
#include <functional>
#include <memory>

#include "platform/display/display_object.h"
#include "platform/loop/frame_subscription.h"
#include "table/table_screen.h"
#include "table/table_settings.h"

namespace velmora::table {

class OptionsSheet {
 public:
  OptionsSheet(TableScreen& screen, TableSettings& settings, std::function<void(bool)> musica_cambiada,
               std::function<void()> comienza1);
  ~OptionsSheet();
  OptionsSheet(const OptionsSheet&) = delete;
  OptionsSheet& operator=(const OptionsSheet&) = delete;

  platform::DisplayObject& object() { return *object_; }
  // An online game: always two seats and no strength, whatever else is changed on the sheet.
  void set_online();

 private:
  void show_choices();
  void elige_baraja(int tipobar);
  void sound_fn();
  platform::DisplayObject* part(const char* name) const { return object_->find(name); }

  TableSettings& settings_;
  std::function<void(bool)> musica_cambiada_;
  std::shared_ptr<platform::DisplayObject> object_;
  platform::FrameSubscription muestraopciones_;
  bool online_ = false;
};

}  // namespace velmora::table

#pragma once
// The countdown clips of a stall: `cuentaatras` next to the own hand and
// `cuentaatrasopo` next to the opponent's seat box. Each shows its start
// value, one less every second, and "FIN" at 0, then stops. With sound on,
// the own countdown ticks from 5 on; the opponent's plays its end sound at 0.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"

namespace velmora::online {

inline constexpr double volumencuenta = 0.7;

struct CountdownSounds {
  std::function<void(std::string_view, double)> play;
  std::function<void(std::string_view)> stop;
};

class CuentaAtras {
 public:
  enum class Kind { own, opponent };
  CuentaAtras(const platform::Library& library, platform::DisplayObject& parent, platform::EventLoop& loop,
              Kind kind, int inicio, bool musica, CountdownSounds sonidos);
  ~CuentaAtras();
  CuentaAtras(const CuentaAtras&) = delete;
  CuentaAtras& operator=(const CuentaAtras&) = delete;

  // Stops the count and the sound it started, and takes the clip off the screen.
  void para();
  std::string texto() const;
  platform::DisplayObject& object() { return *object_; }

 private:
  void muestra();
  void tick();

  Kind kind_;
  int cuenta_;
  bool musica_;
  bool sonando_ = false;
  CountdownSounds sonidos_;
  std::shared_ptr<platform::DisplayObject> object_;
  platform::Timer timer_;
};

}  // namespace velmora::online

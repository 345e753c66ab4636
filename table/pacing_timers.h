#pragma once
// The shared pacing timers of a single-player game. Each but the three flight
// timers is a repeating timer used as a one-shot delay: `arm` attaches the next
// step and starts it, and the step's wrapper stops and detaches it on its
// first tick. The flight timers tick every 10 ms and the flight counts 20.
#include <array>
#include <functional>

#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"

namespace velmora::table {

struct PacingTimers {
  explicit PacingTimers(platform::EventLoop& loop);
  PacingTimers(const PacingTimers&) = delete;
  PacingTimers& operator=(const PacingTimers&) = delete;

  platform::Timer timereparte;            // 250 ms before each card leaves the deck
  platform::Timer timedespl1;             // 10 ms ticks of an opening card's flight
  platform::Timer timedespl2;             // 10 ms ticks of a dealt card's flight
  platform::Timer timedespl3;             // 10 ms ticks of a played card's flight
  platform::Timer timeprimeraescoba;      // 300 ms before a single opening escoba
  platform::Timer timedosescobas;         // 300 ms before the first of two
  platform::Timer timesegundaescoba;      // 300 ms before the second of two
  platform::Timer timemarcar;             // 500 ms before the borders are drawn
  platform::Timer timeamonton;            // 1500 ms before a capture leaves the table
  platform::Timer time;                   // 1000 ms before the next turn
  platform::Timer timeatusitio;           // 400 ms before the table is laid out again
  platform::Timer timefinbaza;            // 600 ms before the sweep
  platform::Timer timemuestratabla;       // 1500 ms before the score table
  platform::Timer timesiguientemano;      // 400 ms before the next deal
  platform::Timer timecompruebarenuncio;  // 300 ms before a computer's claim is carried out

  // Every timer, for stopping them all.
  std::array<platform::Timer*, 15> all();
  // Stops and resets every timer and detaches every handler.
  void paratimer();
  // True when no timer is running.
  bool idle();
};

// Arms a one-shot delay: on the first tick the timer stops, the handler is
// detached and `step` runs. Arming a timer that is already armed is a fault
// of the chain and aborts.
void arm(platform::Timer& timer, std::function<void()> step);

// Runs `step(n)` on every tick of a flight timer; after the 20th tick the
// timer is reset and stopped and its handler detached, then `landed` runs.
void fly(platform::Timer& timer, std::function<void(int)> step, std::function<void()> landed);

}  // namespace velmora::table

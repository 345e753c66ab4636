/*
 * Sets up the game's delays as repeating timers and gives them two uses: a single delayed step,
 * and a flight that counts its ticks. Both uses refuse a timer that still runs or holds a handler,
 * so a chain must finish or be stopped before its timer is used again. Stopping and the idle check
 * walk one shared list of pointers.
 */
#include "table/pacing_timers.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/loop/one_shot.h"
#include "table/card_geometry.h"

namespace velmora::table {

PacingTimers::PacingTimers(platform::EventLoop& loop)
    : timereparte(loop, 250),
      timedespl1(loop, 10),
      timedespl2(loop, 10),
      timedespl3(loop, 10),
      timeprimeraescoba(loop, 300),
      timedosescobas(loop, 300),
      timesegundaescoba(loop, 300),
      timemarcar(loop, 500),
      timeamonton(loop, 1500),
      time(loop, 1000),
      timeatusitio(loop, 400),
      timefinbaza(loop, 600),
      timemuestratabla(loop, 1500),
      timesiguientemano(loop, 400),
      timecompruebarenuncio(loop, 300) {}

// A timer left out of this list would be neither stopped by paratimer nor seen by idle.
std::array<platform::Timer*, 15> PacingTimers::all() {
  return {&timereparte,   &timedespl1,  &timedespl2,        &timedespl3,        &timeprimeraescoba,
          &timedosescobas, &timesegundaescoba, &timemarcar, &timeamonton,       &time,
          &timeatusitio,  &timefinbaza, &timemuestratabla,  &timesiguientemano, &timecompruebarenuncio};
}

void PacingTimers::paratimer() {
  for (platform::Timer* t : all()) {
    t->reset();
    // Stopping alone is not enough: a handler left attached would make the next arm or fly on this
    // timer abort.
    t->detach_all();
  }
}

bool PacingTimers::idle() {
  for (platform::Timer* t : all())
    if (t->running()) return false;
  return true;
}

void arm(platform::Timer& timer, std::function<void()> step) {
  if (timer.running() || timer.has_handlers()) {
    std::fprintf(stderr, "velmora: a pacing step was armed twice\n");
    std::abort();
  }
  platform::start_once(timer, std::move(step));
}

void fly(platform::Timer& timer, std::function<void(int)> step, std::function<void()> landed) {
  if (timer.running() || timer.has_handlers()) {
    std::fprintf(stderr, "velmora: a flight was started twice\n");
    std::abort();
  }
  // The flight takes its step number from the timer's count, so a leftover count would make it
  // land early.
  timer.reset();
  // The handler must detach itself, but its id exists only once attach returns, so both share this
  // cell, filled in afterwards.
  auto id = std::make_shared<platform::Timer::HandlerId>(0);
  *id = timer.attach([&timer, id, step = std::move(step), landed = std::move(landed)] {
    const int n = timer.current_count();
    step(n);
    // The last step is drawn before landing: step(20) runs, then the code falls through to the
    // cleanup.
    if (n < kFlightSteps) return;
    // Copy first: detaching destroys this lambda.
    std::function<void()> next = landed;
    // The timer is freed before the continuation runs, so `landed` may start the next flight on
    // the same timer.
    timer.reset();
    timer.detach(*id);
    next();
  });
  timer.start();
}

}  // namespace velmora::table

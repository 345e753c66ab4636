#pragma once
// Drops an object on the next turn of the event loop. A screen closed by one
// of its own buttons cannot be destroyed inside that button's handler; the
// posted task keeps it alive until the handler has returned.
#include <memory>

#include "platform/loop/event_loop.h"

namespace velmora::platform {

template <class T>
void release_later(EventLoop& loop, std::unique_ptr<T> object) {
  if (!object) return;
  std::shared_ptr<T> keep(std::move(object));
  loop.post([keep] {});
}

template <class T>
void release_later(EventLoop& loop, std::shared_ptr<T> object) {
  if (!object) return;
  loop.post([keep = std::move(object)] {});
}

}  // namespace velmora::platform

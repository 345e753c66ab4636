#include "server/game/net/memory_trim.h"

#include <malloc.h>

namespace velmora::server::game {

std::size_t trim_free_memory(std::size_t slack) {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  // Free chunks inside the heap plus the free top of each arena.
  const std::size_t free_bytes = info.fordblks;
  if (free_bytes <= slack) return 0;
  malloc_trim(0);
  return free_bytes;
#else
  (void)slack;
  return 0;
#endif
}

}  // namespace velmora::server::game

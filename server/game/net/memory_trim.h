#pragma once
// Gives the allocator's free memory back to the system once a burst is over:
// glibc keeps freed heap in its arenas, so a server that once held large
// queues would otherwise stay at its peak size after the load went.

#include <cstddef>

namespace velmora::server::game {

// When the allocator holds more than `slack` bytes free, trims its arenas.
// Returns the bytes it held free before (0 when it did not trim).
std::size_t trim_free_memory(std::size_t slack);

}  // namespace velmora::server::game

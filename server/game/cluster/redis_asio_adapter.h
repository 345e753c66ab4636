#pragma once
// Drives a hiredis asynchronous context from an asio io_context, as
// hiredis's own adapters do for other loops: asio only waits for the socket
// to be readable or writable and tells hiredis, which does the reading and
// writing itself. Nothing here blocks the loop.

#include <boost/asio/io_context.hpp>

struct redisAsyncContext;

namespace velmora::server::game {

// False if the context already has an event loop attached.
bool attach_to_asio(redisAsyncContext* context, boost::asio::io_context& io);

}  // namespace velmora::server::game

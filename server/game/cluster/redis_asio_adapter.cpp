/*
 * Lets asio's readiness waits stand in for an event loop of hiredis's own. hiredis asks for
 * reading or writing through the add and delete functions, which set flags on a watch; arm() turns
 * a flag into a one-shot wait, and its handler calls back into hiredis and arms itself again while
 * the flag stays set. hiredis holds the watch from attaching until it calls cleanup(), which
 * deletes it.
 */
#include "server/game/cluster/redis_asio_adapter.h"

#include <boost/asio/posix/stream_descriptor.hpp>
#include <hiredis/async.h>

#include <memory>

namespace velmora::server::game {

namespace {

using boost::asio::posix::stream_descriptor;

struct Watch {
  Watch(boost::asio::io_context& io, redisAsyncContext* c) : socket(io, c->c.fd), context(c) {}
  stream_descriptor socket;
  redisAsyncContext* context;
  bool want_read = false, want_write = false;
  bool read_armed = false, write_armed = false;
  // hiredis may free the watch inside a handler; waits still queued check this.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

void arm(Watch* w, bool read) {
  bool& armed = read ? w->read_armed : w->write_armed;
  // One wait per direction at most: arming again while one is queued would add a second handler
  // for the same event.
  if (armed || !(read ? w->want_read : w->want_write)) return;
  armed = true;
  const auto kind = read ? stream_descriptor::wait_read : stream_descriptor::wait_write;
  w->socket.async_wait(kind, [w, read, alive = w->alive](boost::system::error_code ec) {
    if (!*alive) return;
    (read ? w->read_armed : w->write_armed) = false;
    if (ec || !(read ? w->want_read : w->want_write)) return;
    if (read)
      redisAsyncHandleRead(w->context);
    else
      redisAsyncHandleWrite(w->context);
    if (*alive) arm(w, read);
  });
}

void add_read(void* p) {
  auto* w = static_cast<Watch*>(p);
  w->want_read = true;
  arm(w, true);
}
// Only clears the flag: a wait already queued stays, and its handler finds nothing wanted, or
// serves a new request made meanwhile.
void del_read(void* p) { static_cast<Watch*>(p)->want_read = false; }
void add_write(void* p) {
  auto* w = static_cast<Watch*>(p);
  w->want_write = true;
  arm(w, false);
}
void del_write(void* p) { static_cast<Watch*>(p)->want_write = false; }

void cleanup(void* p) {
  auto* w = static_cast<Watch*>(p);
  *w->alive = false;
  boost::system::error_code ignored;
  w->socket.cancel(ignored);
  w->socket.release();  // hiredis closes its own socket
  delete w;
}

}  // namespace

bool attach_to_asio(redisAsyncContext* context, boost::asio::io_context& io) {
  if (context->ev.data != nullptr) return false;
  auto* w = new Watch(io, context);
  context->ev.addRead = add_read;
  context->ev.delRead = del_read;
  context->ev.addWrite = add_write;
  context->ev.delWrite = del_write;
  context->ev.cleanup = cleanup;
  context->ev.data = w;
  return true;
}

}  // namespace velmora::server::game

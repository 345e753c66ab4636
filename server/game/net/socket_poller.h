#pragma once
// An epoll set of its own for the plain WebSocket sockets, inside the io
// thread's loop: the set's descriptor is one descriptor of the io context,
// and when it turns readable every ready socket is handed to its watcher in
// one batch. The sockets are level-triggered, so a watcher reads once per
// readiness and nothing is lost when it stops early; asking the kernel
// again for a socket that has no bytes (a speculative read) or re-arming it
// after every frame (an epoll call per read) is never needed. Watchers add
// and remove themselves; removal happens before the socket is closed.

#include <sys/epoll.h>

#include <array>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>

namespace velmora::server::game {

class SocketPoller {
 public:
  class Watcher {
   public:
    // `readable` also when the peer hung up or the socket failed: the read
    // then tells which. `failed`: the socket failed or both directions
    // are shut, which the kernel reports whatever the watcher asked for.
    virtual void on_ready(bool readable, bool writable, bool failed) = 0;

   protected:
    ~Watcher() = default;
  };

  explicit SocketPoller(boost::asio::any_io_executor ex);
  SocketPoller(const SocketPoller&) = delete;
  SocketPoller& operator=(const SocketPoller&) = delete;

  // False with errno set when the kernel refused the socket.
  bool add(int fd, Watcher& w);
  // What wakes the watcher: bytes to read, room to write, or both.
  void watch(int fd, Watcher& w, bool readable, bool writable);
  void remove(int fd);

 private:
  static constexpr std::size_t kBatch = 256;
  void wait();
  void poll();
  bool change(int op, int fd, Watcher& w, bool readable, bool writable);

  boost::asio::posix::stream_descriptor set_;
  std::array<epoll_event, kBatch> events_{};
  bool waiting_ = false;
};

}  // namespace velmora::server::game

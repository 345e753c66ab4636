/*
 * Waits on one epoll descriptor through asio and calls the watcher of each ready socket on the
 * executor's thread. The cycle is wait(), then poll(), then wait() again, started by the first
 * add(). A full batch posts another poll() instead, so other work in the loop gets its turn.
 */
#include "server/game/net/socket_poller.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <boost/asio/post.hpp>

namespace velmora::server::game {

namespace {

int new_epoll_set() {
  const int fd = ::epoll_create1(EPOLL_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "epoll_create1");
  return fd;
}

}  // namespace

SocketPoller::SocketPoller(boost::asio::any_io_executor ex) : set_(ex, new_epoll_set()) {}

bool SocketPoller::change(int op, int fd, Watcher& w, bool readable, bool writable) {
  epoll_event ev{};
  ev.events = (readable ? static_cast<std::uint32_t>(EPOLLIN | EPOLLRDHUP) : 0u) |
              (writable ? static_cast<std::uint32_t>(EPOLLOUT) : 0u);
  // The kernel hands this pointer back with each event, so the watcher must stay at its address
  // until it is removed.
  ev.data.ptr = &w;
  return ::epoll_ctl(set_.native_handle(), op, fd, &ev) == 0;
}

bool SocketPoller::add(int fd, Watcher& w) {
  if (!change(EPOLL_CTL_ADD, fd, w, true, false)) return false;
  wait();
  return true;
}

void SocketPoller::watch(int fd, Watcher& w, bool readable, bool writable) {
  change(EPOLL_CTL_MOD, fd, w, readable, writable);
}

void SocketPoller::remove(int fd) {
  epoll_event ignored{};
  ::epoll_ctl(set_.native_handle(), EPOLL_CTL_DEL, fd, &ignored);
}

// Keeps at most one wait outstanding. The flag is cleared before poll(), whose own wait() would
// otherwise do nothing.
void SocketPoller::wait() {
  if (waiting_) return;
  waiting_ = true;
  set_.async_wait(boost::asio::posix::stream_descriptor::wait_read, [this](boost::system::error_code ec) {
    waiting_ = false;
    if (!ec) poll();
  });
}

// A full batch may have left ready sockets behind: the next batch comes on
// the next turn of the loop, after whatever else is waiting there.
void SocketPoller::poll() {
  // The zero timeout collects what is ready without blocking the loop.
  const int n = ::epoll_wait(set_.native_handle(), events_.data(), static_cast<int>(events_.size()), 0);
  for (int i = 0; i < n; ++i) {
    const auto flags = events_[i].events;
    static_cast<Watcher*>(events_[i].data.ptr)
        ->on_ready(flags & (EPOLLIN | EPOLLRDHUP), flags & EPOLLOUT, flags & (EPOLLHUP | EPOLLERR));
  }
  if (n == static_cast<int>(events_.size())) return boost::asio::post(set_.get_executor(), [this] { poll(); });
  wait();
}

}  // namespace velmora::server::game

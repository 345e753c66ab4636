#pragma once
// A write buffer between a WebSocket stream and its socket (plain or TLS).
// While held, the bytes of every frame the WebSocket stream writes (events,
// and its own pongs and close frames alike) are gathered in memory and
// their writes complete at once; release() hands them to the socket in one
// write. Not held, a write goes out at once and completes when it is sent.
// Everything passes through in order, so the socket sees exactly the byte
// stream the WebSocket layer wrote, only in fewer, larger writes. Past
// kMaxGathered unsent bytes a write waits for the socket, so a client that
// does not read still backs up into the session's bounded queue. Reads pass
// straight through.
//
// The socket and the buffers live in a shared block that a write in flight
// keeps alive, so the stream may go while the socket still writes.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>

namespace velmora::server::game {

template <class NextLayer>
class GatheringStream {
 public:
  using next_layer_type = NextLayer;
  using executor_type = typename NextLayer::executor_type;
  static constexpr std::size_t kMaxGathered = 256 * 1024;
  static constexpr std::size_t kKeptBytes = 1024;

  explicit GatheringStream(NextLayer next) : shared_(std::make_shared<Shared>(std::move(next))) {}

  executor_type get_executor() noexcept { return shared_->next.get_executor(); }
  NextLayer& next_layer() noexcept { return shared_->next; }
  const NextLayer& next_layer() const noexcept { return shared_->next; }

  // Gather from now on, until release().
  void hold() { shared_->held = true; }
  void release() {
    shared_->held = false;
    if (!shared_->flushing && !shared_->gathered.empty()) Shared::flush(shared_);
  }

  template <class MutableBuffers, class ReadToken>
  auto async_read_some(const MutableBuffers& buffers, ReadToken&& token) {
    return shared_->next.async_read_some(buffers, std::forward<ReadToken>(token));
  }

  template <class ConstBuffers, class WriteToken>
  auto async_write_some(const ConstBuffers& buffers, WriteToken&& token) {
    return boost::asio::async_initiate<WriteToken, void(boost::beast::error_code, std::size_t)>(
        [shared = shared_](auto handler, const ConstBuffers& b) { Shared::write(shared, b, std::move(handler)); },
        token, buffers);
  }

 private:
  using Handler = boost::asio::any_completion_handler<void(boost::beast::error_code, std::size_t)>;
  struct Waiting {
    Handler handler;
    std::size_t bytes;
  };

  struct Shared {
    explicit Shared(NextLayer n) : next(std::move(n)) {}
    NextLayer next;
    std::string gathered;          // written by the WebSocket layer, not yet handed to the socket
    std::string sending;           // handed to the socket, in flight
    std::vector<Waiting> waiting;  // writes that complete with the next flush
    std::vector<Waiting> in_flight;
    boost::beast::error_code error;  // the socket failed: every later write fails too
    bool held = false;
    bool flushing = false;

    template <class ConstBuffers, class H>
    static void write(const std::shared_ptr<Shared>& s, const ConstBuffers& buffers, H handler) {
      if (s->error) return complete_later(s, std::move(handler), s->error, 0);
      const std::size_t n = boost::asio::buffer_size(buffers);
      const std::size_t at = s->gathered.size();
      s->gathered.resize(at + n);
      boost::asio::buffer_copy(boost::asio::buffer(s->gathered.data() + at, n), buffers);
      if (s->held && s->gathered.size() + s->sending.size() <= kMaxGathered)
        return complete_later(s, std::move(handler), {}, n);
      s->waiting.push_back({Handler(std::move(handler)), n});
      if (!s->flushing) flush(s);
    }

    // A write that completes without waiting is still never called from
    // inside its own initiation.
    template <class H>
    static void complete_later(const std::shared_ptr<Shared>& s, H handler, boost::beast::error_code ec,
                               std::size_t n) {
      auto ex = boost::asio::get_associated_executor(handler, s->next.get_executor());
      boost::asio::post(ex, boost::beast::bind_handler(std::move(handler), ec, n));
    }

    static void flush(const std::shared_ptr<Shared>& s) {
      s->flushing = true;
      s->sending.swap(s->gathered);
      s->gathered.clear();
      s->in_flight = std::move(s->waiting);
      s->waiting.clear();
      boost::asio::async_write(s->next, boost::asio::buffer(s->sending),
                               [s](boost::beast::error_code ec, std::size_t) { flushed(s, ec); });
    }

    static void flushed(const std::shared_ptr<Shared>& s, boost::beast::error_code ec) {
      s->flushing = false;
      s->sending.clear();
      // A burst's buffer is not kept by a connection that goes quiet.
      if (s->sending.capacity() > kKeptBytes) std::string().swap(s->sending);
      if (ec) s->error = ec;
      auto done = std::move(s->in_flight);
      s->in_flight.clear();
      if (s->error) {
        for (Waiting& w : s->waiting) done.push_back(std::move(w));
        s->waiting.clear();
        s->gathered.clear();
      }
      for (Waiting& w : done)
        boost::asio::dispatch(boost::beast::bind_handler(std::move(w.handler), s->error, s->error ? 0 : w.bytes));
      if (!s->error && !s->flushing && !s->gathered.empty() && (!s->held || !s->waiting.empty())) flush(s);
    }
  };

  std::shared_ptr<Shared> shared_;
};

// The WebSocket closing handshake ends with the socket's own teardown.
template <class NextLayer, class TeardownHandler>
void async_teardown(boost::beast::role_type role, GatheringStream<NextLayer>& stream, TeardownHandler&& handler) {
  using boost::beast::websocket::async_teardown;
  async_teardown(role, stream.next_layer(), std::forward<TeardownHandler>(handler));
}

template <class NextLayer>
void teardown(boost::beast::role_type role, GatheringStream<NextLayer>& stream, boost::beast::error_code& ec) {
  using boost::beast::websocket::teardown;
  teardown(role, stream.next_layer(), ec);
}

}  // namespace velmora::server::game

#pragma once
// What the hub needs of one client's connection, whether it is plain or
// TLS underneath.

#include <memory>
#include <string>
#include <string_view>

namespace velmora::server::game {

using Frame = std::shared_ptr<const std::string>;

// One encoded event on its way to one connection or to each receiver of a
// broadcast in turn. Plain sessions copy its text into their write buffer;
// TLS sessions queue a shared copy, made once for all the receivers.
class OutFrame {
 public:
  explicit OutFrame(std::string_view text) : text_(text) {}
  // A frame already shared (one carried from elsewhere) stays shared.
  explicit OutFrame(Frame shared) : text_(*shared), shared_(std::move(shared)) {}
  std::string_view text() const { return text_; }
  std::size_t size() const { return text_.size(); }
  const Frame& shared() const {
    if (!shared_) shared_ = std::make_shared<const std::string>(text_);
    return shared_;
  }

 private:
  std::string_view text_;
  mutable Frame shared_;
};

class Connection {
 public:
  virtual ~Connection() = default;
  // Queues one frame; a client that leaves too many unread is dropped.
  virtual void send(const OutFrame& frame) = 0;
  // Closes once every queued frame has been written, with this close code.
  enum class Farewell { normal, service_restart };
  virtual void close_after_flush(Farewell farewell) = 0;
  // Drops the connection now, without a closing handshake.
  virtual void abort(std::string_view why) = 0;
  virtual bool closing() const = 0;
};

}  // namespace velmora::server::game

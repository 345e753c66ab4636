#pragma once
// What the hub needs of one client's connection, whether it is plain or
// TLS underneath.

#include <memory>
#include <string>
#include <string_view>

namespace velmora::server::game {

using Frame = std::shared_ptr<const std::string>;

class Connection {
 public:
  virtual ~Connection() = default;
  // Queues one frame; a client that leaves too many unread is dropped.
  virtual void send(Frame frame) = 0;
  // Closes once every queued frame has been written, with this close code.
  enum class Farewell { normal, service_restart };
  virtual void close_after_flush(Farewell farewell) = 0;
  // Drops the connection now, without a closing handshake.
  virtual void abort(std::string_view why) = 0;
  virtual bool closing() const = 0;
};

}  // namespace velmora::server::game

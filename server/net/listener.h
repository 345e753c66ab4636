#pragma once
// Accepts connections and starts a session for each, on its own strand
// (or straight on the io context when the server runs one io thread).

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>

#include <memory>
#include <optional>
#include <string>

#include "server/net/server_state.h"
#include "server/net/warning_throttle.h"

namespace velmora::net {

class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(boost::asio::io_context& io, std::shared_ptr<ServerState> state);

  // Binds and listens; empty on success, else why it could not.
  std::optional<std::string> open(const ListenAddress& address);
  void run();
  void stop();
  ListenAddress local_address() const;

 private:
  void do_accept();
  void on_accept(boost::beast::error_code ec, boost::asio::ip::tcp::socket socket);
  void on_accept_failed(boost::beast::error_code ec);
  void start_session(boost::asio::ip::tcp::socket socket);

  boost::asio::io_context& io_;
  std::shared_ptr<ServerState> state_;
  boost::asio::ip::tcp::acceptor acceptor_;
  ListenAddress bound_;
  // Out of descriptors, a pending connection stays ready to accept and
  // fails again at once: wait before the next try instead of spinning.
  boost::asio::steady_timer pause_;
  std::chrono::milliseconds pause_for_{0};
  WarningThrottle accept_warnings_{std::chrono::seconds(1)};
};

}  // namespace velmora::net

#pragma once
// Accepts connections and starts a session for each, on its own strand.

#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <optional>
#include <string>

#include "server/net/server_state.h"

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
  void start_session(boost::asio::ip::tcp::socket socket);

  boost::asio::io_context& io_;
  std::shared_ptr<ServerState> state_;
  boost::asio::ip::tcp::acceptor acceptor_;
  ListenAddress bound_;
};

}  // namespace velmora::net

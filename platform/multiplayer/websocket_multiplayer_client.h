#pragma once
// The MultiplayerClient on Boost.Beast: its own io thread runs the socket;
// frames are decoded on the loop thread, where every event, in order, goes
// to the handlers. A frame that is not a well-formed event of
// docs/protocol.md is logged and dropped. Destroying the client closes the
// socket and joins the thread; nothing of it runs afterwards.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/loop/event_loop.h"
#include "platform/multiplayer/message_client.h"

namespace velmora::platform {

namespace detail {
class SessionHandle;
}

struct WebSocketClientOptions {
  // Extra certificate authorities in PEM (e.g. a test's own); the system's
  // are always trusted.
  std::string extra_ca_file;
  std::function<void(const std::string&)> log;  // may be empty
};

class WebSocketMultiplayerClient final : public MessageClient {
 public:
  WebSocketMultiplayerClient(EventLoop& loop, WebSocketClientOptions options = {});
  ~WebSocketMultiplayerClient() override;

  void set_handlers(MultiplayerHandlers handlers) override { handlers_ = std::move(handlers); }
  void connect(const MultiplayerAddress& address) override;
  void logout() override;
  void disconnect() override;
  bool connected() const override { return started_ && !ended_; }

 private:
  void send(protocol::Message request) override;
  void receive(const std::string& frame);
  void report_end(ConnectionLost lost);
  void tell_lost(const ConnectionLost& lost);
  void log(const std::string& line) const;

  EventLoop& loop_;
  WebSocketClientOptions options_;
  MultiplayerHandlers handlers_;
  boost::asio::io_context io_;
  boost::asio::ssl::context tls_;
  std::unique_ptr<detail::SessionHandle> session_;
  std::thread thread_;
  bool started_ = false;
  bool ended_ = false;  // loop thread: no event reaches the handlers after it
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::platform

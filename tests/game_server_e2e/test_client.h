#pragma once
// A blocking WebSocket client for the tests: sends messages and reads events
// with a twenty-second read time-out, so a server that stays silent fails the
// test rather than hanging it; long enough for a login or a move on a loaded
// machine.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <optional>
#include <string>
#include <variant>

#include "protocol/codec.h"

namespace velmora::testing {

class TestClient {
 public:
  // `from`: the loopback address to connect from (127.0.0.2 and up stand
  // for other machines).
  explicit TestClient(unsigned short port, const char* from = nullptr) : ws_(io_) {
    boost::asio::ip::tcp::endpoint at(boost::asio::ip::make_address("127.0.0.1"), port);
    if (from) {
      ws_.next_layer().open(boost::asio::ip::tcp::v4());
      ws_.next_layer().bind({boost::asio::ip::make_address(from), 0});
    }
    ws_.next_layer().connect(at);
    ws_.next_layer().set_option(boost::asio::ip::tcp::no_delay(true));
    ws_.handshake("127.0.0.1", "/");
    ws_.text(true);
  }

  void send(const protocol::Message& m) { send_text(protocol::encode(m)); }
  // False once the connection is gone.
  bool send_text(const std::string& text) {
    boost::beast::error_code ec;
    ws_.text(true);
    ws_.write(boost::asio::buffer(text), ec);
    return !ec;
  }
  void send_binary(const std::string& bytes) {
    boost::beast::error_code ec;
    ws_.binary(true);
    ws_.write(boost::asio::buffer(bytes), ec);
    ws_.text(true);
  }

  // The next event; nullopt once the connection has ended (or stayed silent 20 s).
  std::optional<protocol::Message> next() {
    if (ended_) return std::nullopt;
    boost::beast::flat_buffer buffer;
    std::optional<boost::beast::error_code> result;
    ws_.async_read(buffer, [&](boost::beast::error_code ec, std::size_t) { result = ec; });
    io_.restart();
    io_.run_for(std::chrono::seconds(20));
    if (!result) {
      drop();  // silent too long: the test fails on what it then misses
      io_.restart();
      io_.run();
    }
    if (!result || *result) {
      ended_ = true;
      return std::nullopt;
    }
    auto decoded = protocol::decode(boost::beast::buffers_to_string(buffer.data()), {.max_bytes = 1 << 20});
    if (auto* m = std::get_if<protocol::Message>(&decoded)) return *m;
    return protocol::Message{"undecodable", {}};
  }

  // Skips events until one of this type (and, for extension responses, cmd).
  std::optional<protocol::Message> next_of(std::string_view type, std::string_view cmd = "") {
    while (auto m = next()) {
      if (m->type != type) continue;
      if (cmd.empty() || protocol::get_text(m->fields, "cmd") == cmd) return m;
    }
    return std::nullopt;
  }

  // Reads the connection event, logs in and tells whether it was accepted.
  bool log_in(const protocol::Message& login_request) {
    next();
    send(login_request);
    auto answer = next();
    return answer && answer->type == "login";
  }

  // Reads until the connection ends; the reason of the connection_lost that
  // came last, or "" when the last event was something else.
  std::string lost_reason() {
    auto last = drain();
    if (!last || last->type != "connection_lost") return "";
    return protocol::get_text(last->fields, "reason").value_or("");
  }

  // Reads until the connection ends; the last event seen before it.
  std::optional<protocol::Message> drain() {
    std::optional<protocol::Message> last;
    while (auto m = next()) last = m;
    return last;
  }

  // The close code the server sent, once the connection has ended.
  std::uint16_t close_code() const { return static_cast<std::uint16_t>(ws_.reason().code); }

  void drop() {
    boost::beast::error_code ec;
    ws_.next_layer().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    ws_.next_layer().close(ec);
  }

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
  bool ended_ = false;
};

inline protocol::Message login(std::string name, std::string token, std::string zone = "escoba") {
  return {"login", {{"zone", std::move(zone)}, {"name", std::move(name)}, {"password", std::move(token)}}};
}

}  // namespace velmora::testing

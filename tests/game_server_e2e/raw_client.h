#pragma once
// A client that speaks WebSocket byte by byte: it sends the upgrade, then
// whatever bytes the test wrote (see client_frames.h), and reads the
// server's frames one at a time, with a twenty-second time-out so a silent
// server fails the test rather than hanging it.

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace velmora::testing {

struct ServerFrame {
  std::uint8_t opcode = 0;
  bool fin = false;
  std::string payload;
  // A close frame's code; 0 when it has none.
  std::uint16_t close_code() const {
    if (payload.size() < 2) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(payload[0]) << 8 |
                                      static_cast<unsigned char>(payload[1]));
  }
};

class RawClient {
 public:
  explicit RawClient(unsigned short port) : socket_(io_) {
    socket_.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    socket_.set_option(boost::asio::ip::tcp::no_delay(true));
    timeval wait{20, 0};
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    send_bytes(
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    boost::system::error_code ec;
    boost::asio::read_until(socket_, in_, "\r\n\r\n", ec);
    const std::string head(static_cast<const char*>(in_.data().data()), in_.size());
    const auto end = head.find("\r\n\r\n");
    upgraded_ = !ec && head.starts_with("HTTP/1.1 101") &&
                head.find("s3pPLMBiTxaQ9kYGzzhZRbK+xOo=") != std::string::npos;
    in_.consume(end == std::string::npos ? in_.size() : end + 4);
  }

  bool upgraded() const { return upgraded_; }

  bool send_bytes(const std::string& bytes) {
    boost::system::error_code ec;
    boost::asio::write(socket_, boost::asio::buffer(bytes), ec);
    return !ec;
  }

  // The next frame from the server; nullopt once the connection has ended.
  std::optional<ServerFrame> next() {
    unsigned char head[2];
    if (!read(head, 2)) return std::nullopt;
    ServerFrame f;
    f.fin = head[0] & 0x80;
    f.opcode = head[0] & 0x0f;
    std::uint64_t n = head[1] & 0x7f;
    if (head[1] & 0x80) return std::nullopt;  // a server never masks
    if (n >= 126) {
      unsigned char ext[8];
      const int bytes = n == 126 ? 2 : 8;
      if (!read(ext, bytes)) return std::nullopt;
      n = 0;
      for (int i = 0; i < bytes; ++i) n = n << 8 | ext[i];
    }
    f.payload.resize(n);
    if (n && !read(f.payload.data(), n)) return std::nullopt;
    return f;
  }

  // Skips frames until one of this opcode.
  std::optional<ServerFrame> next_of(std::uint8_t opcode) {
    while (auto f = next())
      if (f->opcode == opcode) return f;
    return std::nullopt;
  }

  // True when the server closed the socket (no frame follows).
  bool ended() { return !next(); }

 private:
  bool read(void* to, std::size_t n) {
    boost::system::error_code ec;
    boost::asio::read(socket_, in_, boost::asio::transfer_at_least(n > in_.size() ? n - in_.size() : 0), ec);
    if (in_.size() < n) return false;
    std::memcpy(to, in_.data().data(), n);
    in_.consume(n);
    return true;
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  boost::asio::streambuf in_;
  bool upgraded_ = false;
};

}  // namespace velmora::testing

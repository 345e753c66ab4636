#pragma once
// One HTTP/1.1 connection, plain or TLS: a chain of small steps
// (handshake → read header → [100 Continue] → read body → answer → write →
// read again while kept alive). A WebSocket upgrade hands the stream away.
// All steps run on the connection's strand (the io context itself when the
// server has one io thread).

#include <boost/beast/core/flat_buffer.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <optional>

#include "server/net/server_state.h"

namespace velmora::net {

template <class Stream>
class HttpSession : public Closable, public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  HttpSession(Stream&& stream, std::shared_ptr<ServerState> state);
  ~HttpSession() override;

  void run();
  void close() override;

 private:
  void on_handshake(boost::beast::error_code ec);
  void do_read();
  void on_header(boost::beast::error_code ec, std::size_t bytes);
  void on_continue(boost::beast::error_code ec, std::size_t bytes);
  void do_read_body();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  bool refuse_bad_request(boost::beast::error_code ec);
  bool hand_over_upgrade();
  void answer();
  void send(Response response);
  void on_write(bool keep_alive, boost::beast::error_code ec, std::size_t bytes);
  void do_close();
  void expire_after_idle();

  Stream stream_;
  std::shared_ptr<ServerState> state_;
  SessionRegistry::Ticket ticket_ = 0;
  boost::beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Request request_;
  std::chrono::steady_clock::time_point started_;  // of the request being answered
  std::string client_;                             // the peer's address, for the log
  std::shared_ptr<Response> response_;  // kept alive until its write completes
  bool busy_ = false;      // between a request's arrival and its answer's write
  bool stopping_ = false;  // no more requests on this connection
  bool closed_ = false;
};

}  // namespace velmora::net

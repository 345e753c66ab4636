#pragma once
// A blocking HTTP/1.1 client on one kept-alive connection, for tests.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <string>

namespace velmora::testing {

namespace http = boost::beast::http;

class HttpConnection {
 public:
  HttpConnection(const std::string& host, unsigned short port) : socket_(io_) {
    socket_.connect({boost::asio::ip::make_address(host), port});
  }

  http::response<http::string_body> send(http::request<http::string_body> request) {
    request.set(http::field::host, "127.0.0.1");
    request.prepare_payload();
    http::write(socket_, request);
    return read();
  }

  http::response<http::string_body> get(const std::string& target) {
    return send({http::verb::get, target, 11});
  }

  // Raw bytes, for requests no well-behaved client would make.
  void write_raw(const std::string& bytes) { boost::asio::write(socket_, boost::asio::buffer(bytes)); }

  http::response<http::string_body> read() {
    http::response<http::string_body> response;
    http::read(socket_, buffer_, response);
    return response;
  }

  // True when the server has closed the connection.
  bool closed_by_server() {
    boost::beast::error_code ec;
    char c;
    socket_.read_some(boost::asio::buffer(&c, 1), ec);
    return ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset;
  }

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  boost::beast::flat_buffer buffer_;
};

}  // namespace velmora::testing

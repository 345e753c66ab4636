#pragma once
// One HTTP/1.1 exchange with a server on loopback, for the daemon's tests.

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <map>
#include <string>

namespace velmora::testing {

struct HttpCallResult {
  int status = 0;
  // Keyed by the spelling the server sent, so lookups are case-sensitive; a repeated header keeps
  // its last value.
  std::map<std::string, std::string> headers;
  std::string body;
};

// Waits at most a minute for the whole exchange, so a server that never
// answers fails the test (an exception) instead of holding it.
inline HttpCallResult http_call(unsigned short port, boost::beast::http::verb verb,
                                const std::string& target,
                                const std::map<std::string, std::string>& headers = {},
                                const std::string& body = "") {
  namespace http = boost::beast::http;
  boost::asio::io_context io;
  boost::beast::tcp_stream stream(io);
  // Set once, so the three steps share one deadline; tcp_stream applies it to asynchronous
  // operations only.
  stream.expires_after(std::chrono::minutes(1));
  http::request<http::string_body> request{verb, target, 11};
  request.set(http::field::host, "127.0.0.1");
  for (const auto& [name, value] : headers) request.set(name, value);
  if (verb == http::verb::post) {
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    request.body() = body;
  }
  // Derives Content-Length from the body, so it must follow the body's assignment.
  request.prepare_payload();
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  boost::system::error_code failed;
  stream.async_connect({boost::asio::ip::make_address("127.0.0.1"), port}, [&](boost::system::error_code ec) {
    if (ec) return void(failed = ec);
    http::async_write(stream, request, [&](boost::system::error_code ec, std::size_t) {
      if (ec) return void(failed = ec);
      http::async_read(stream, buffer, response, [&](boost::system::error_code ec, std::size_t) { failed = ec; });
    });
  });
  // Blocks until no handler is left, which keeps the locals they capture by reference alive.
  io.run();
  // Transport errors only: a 404 is returned as a result.
  if (failed) throw boost::system::system_error(failed, "HTTP exchange with 127.0.0.1");
  HttpCallResult result{static_cast<int>(response.result_int()), {}, response.body()};
  for (const auto& field : response) {
    result.headers[std::string(field.name_string())] = std::string(field.value());
  }
  return result;
}

}  // namespace velmora::testing

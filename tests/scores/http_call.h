#pragma once
// One HTTP/1.1 exchange with a server on loopback, for the daemon's tests.

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <map>
#include <string>

namespace velmora::testing {

struct HttpCallResult {
  int status = 0;
  std::map<std::string, std::string> headers;
  std::string body;
};

inline HttpCallResult http_call(unsigned short port, boost::beast::http::verb verb,
                                const std::string& target,
                                const std::map<std::string, std::string>& headers = {},
                                const std::string& body = "") {
  namespace http = boost::beast::http;
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  http::request<http::string_body> request{verb, target, 11};
  request.set(http::field::host, "127.0.0.1");
  // These replace the Host set above if they name it, but on a POST the content type set below
  // replaces theirs.
  for (const auto& [name, value] : headers) request.set(name, value);
  if (verb == http::verb::post) {
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    request.body() = body;
  }
  // Derives Content-Length from the body, so it has to come after the body is assigned.
  request.prepare_payload();
  http::write(socket, request);
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response);
  HttpCallResult result{static_cast<int>(response.result_int()), {}, response.body()};
  for (const auto& field : response) {
    // A header sent twice keeps its last value, and lookups in the map are case-sensitive.
    result.headers[std::string(field.name_string())] = std::string(field.value());
  }
  return result;
}

}  // namespace velmora::testing

/*
 * Makes one blocking HTTP/1.1 request over a connection opened for that call and closed on return,
 * so calls share no state.
 */
#pragma once
// One plain GET to a server on 127.0.0.1, answered as "STATUS BODY".

#include <boost/asio/ip/address.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <string>

namespace velmora::testing {

// An empty `bearer` sends no Authorization header. Failing to connect, write or read throws; an
// HTTP error status is returned as text, such as "404 " before its body.
inline std::string http_get(unsigned short port, const std::string& target, const std::string& bearer = "") {
  namespace http = boost::beast::http;
  boost::asio::io_context io;
  boost::beast::tcp_stream stream(io);
  stream.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  http::request<http::empty_body> request(http::verb::get, target, 11);
  request.set(http::field::host, "127.0.0.1");
  if (!bearer.empty()) request.set(http::field::authorization, "Bearer " + bearer);
  http::write(stream, request);
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  return std::to_string(response.result_int()) + " " + response.body();
}

}  // namespace velmora::testing

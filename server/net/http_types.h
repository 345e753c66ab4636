#pragma once
// The message and handler types of the shared HTTP edge.

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <functional>

namespace velmora::net {

namespace http = boost::beast::http;

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Answers on the io thread; must not block.
using Handler = std::function<Response(const Request&)>;

// Answers later, from any thread, by calling the reply once.
using Reply = std::function<void(Response)>;
using AsyncHandler = std::function<void(const Request&, Reply)>;

using PlainStream = boost::beast::tcp_stream;
using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// Takes over a connection whose request asks for a WebSocket upgrade; the
// request has not been answered yet (the hook accepts it).
using PlainUpgrade = std::function<void(PlainStream&&, Request&&)>;
using TlsUpgrade = std::function<void(TlsStream&&, Request&&)>;

// A small text answer that keeps the connection as the request asked.
Response text_response(const Request& request, http::status status, std::string body,
                       std::string content_type = "text/plain; charset=utf-8");

}  // namespace velmora::net

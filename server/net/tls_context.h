#pragma once
// The server side TLS context from a certificate chain and a key file.

#include <boost/asio/ssl/context.hpp>

#include <memory>
#include <string>
#include <variant>

namespace velmora::net {

// The context, or why the files could not be used.
std::variant<std::unique_ptr<boost::asio::ssl::context>, std::string> load_tls_context(
    const std::string& certificate_file, const std::string& key_file);

}  // namespace velmora::net

/*
 * Builds a server context limited to TLS 1.2 and later, and reports the first file that fails as
 * text instead of throwing an error code.
 */
#include "server/net/tls_context.h"

namespace velmora::net {

namespace ssl = boost::asio::ssl;

std::variant<std::unique_ptr<ssl::context>, std::string> load_tls_context(
    const std::string& certificate_file, const std::string& key_file) {
  if (certificate_file.empty() || key_file.empty())
    return std::string("TLS needs both --tls-cert and --tls-key");
  auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
  boost::system::error_code ec;
  context->use_certificate_chain_file(certificate_file, ec);
  if (ec) return "cannot use TLS certificate " + certificate_file + ": " + ec.message();
  // Loaded after the certificate on purpose: OpenSSL then also refuses a key that does not belong
  // to that certificate.
  context->use_private_key_file(key_file, ssl::context::pem, ec);
  if (ec) return "cannot use TLS key " + key_file + ": " + ec.message();
  return context;
}

}  // namespace velmora::net

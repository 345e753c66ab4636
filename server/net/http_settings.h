#pragma once
// What an operator may set about a server's HTTP edge.

#include <chrono>
#include <cstddef>
#include <string>

#include "server/net/listen_address.h"

namespace velmora::net {

struct HttpSettings {
  ListenAddress listen;                   // loopback, a free port
  std::string tls_certificate;            // PEM chain; with tls_key, serve HTTPS
  std::string tls_key;                    // PEM private key
  std::size_t body_limit = 64 * 1024;     // larger bodies get 413
  std::size_t header_limit = 16 * 1024;   // larger headers get 431
  std::chrono::seconds idle_timeout{30};  // a connection silent this long is closed
  int threads = 1;                        // io threads
  std::string server_name = "velmora";    // the Server header

  bool tls() const { return !tls_certificate.empty() || !tls_key.empty(); }
};

}  // namespace velmora::net

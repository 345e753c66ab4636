#pragma once
// A throwaway self-signed certificate for 127.0.0.1 in a test's folder,
// made with the openssl command, for servers started with --tls-cert/--tls-key
// and clients that trust only it.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmora::testing {

struct SelfSignedCertificate {
  std::string certificate;  // PEM
  std::string key;          // PEM
  bool made = false;

  explicit SelfSignedCertificate(const std::filesystem::path& folder)
      : certificate((folder / "cert.pem").string()), key((folder / "key.pem").string()) {
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                                " -addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + certificate +
                                " 2>/dev/null";
    made = std::system(command.c_str()) == 0;
  }
};

}  // namespace velmora::testing

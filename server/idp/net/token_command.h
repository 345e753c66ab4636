#pragma once
// `escoba-idp token`: one signed ID token on stdout, for scripts and tests.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

namespace velmora::idp {

struct TokenCommand {
  std::string data;
  std::string subject;
  std::string name;
  std::string email;
  std::string photo;
  std::string kind = "google";
  std::int64_t ttl = 3600;
  std::string audience;
  std::string issuer;  // empty: the one serve recorded, for the kind

  void add_to(CLI::App& app);
  int run() const;
};

}  // namespace velmora::idp

#pragma once
// ID tokens for the simulated players, from `escoba-idp token`: the same
// tokens a signed-in app would send, so the server verifies each login for
// real.

#include <optional>
#include <string>
#include <vector>

namespace velmora::load {

// One token for `subject`; empty with `error` set when the tool failed.
std::optional<std::string> mint_token(const std::string& idp_binary, const std::string& idp_data,
                                      const std::string& subject, std::string& error);

// Tokens for every subject, minted by a few processes at a time.
std::optional<std::vector<std::string>> mint_tokens(const std::string& idp_binary, const std::string& idp_data,
                                                    const std::vector<std::string>& subjects, std::string& error);

}  // namespace velmora::load

/*
 * Converts account kinds to and from their text names.
 */
#include "identity/verifier_settings.h"

namespace velmora::identity {

std::string to_string(AccountKind kind) { return kind == AccountKind::apple ? "apple" : "google"; }

// The match is exact, case included; on other text kind keeps its old value.
bool parse_account_kind(const std::string& text, AccountKind& kind) {
  if (text == "google") kind = AccountKind::google;
  else if (text == "apple") kind = AccountKind::apple;
  else return false;
  return true;
}

}  // namespace velmora::identity

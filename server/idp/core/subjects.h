#pragma once
// One stable subject per account kind and e-mail, kept in the data folder:
// the same person signing in again is the same user. Google-kind subjects
// are 21 digits; Apple-kind ones look like Apple's
// ("001234.<32 hex>.1234"). Thread-safe.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "identity/token_verifier.h"
#include "server/idp/core/data_folder.h"

namespace velmora::idp {

class Subjects {
 public:
  // Empty with a reason when the file exists but is damaged (it is then
  // left untouched).
  static std::optional<Subjects> load(const DataFolder& folder, std::string& error);
  Subjects(Subjects&& other) noexcept;

  // The subject, made and saved on first use; empty with a reason when it
  // could not be saved.
  std::optional<std::string> subject_for(identity::AccountKind kind, const std::string& email, std::string& error);

 private:
  explicit Subjects(const DataFolder& folder) : folder_(folder) {}
  DataFolder folder_;
  std::mutex mutex_;
  std::map<std::string, std::string> subjects_;  // "kind:email" → sub
};

std::string new_subject(identity::AccountKind kind);

}  // namespace velmora::idp

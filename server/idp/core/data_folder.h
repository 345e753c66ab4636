#pragma once
// The provider's data folder: its signing key, the subjects it gave out,
// the refresh tokens (hashed) and the issuer it announced. Files are
// written whole to a temporary name and renamed, readable by the owner only.

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::idp {

class DataFolder {
 public:
  // The folder, made (0700) if missing; empty with a reason when it is not
  // a folder or cannot be written.
  static std::optional<DataFolder> open(const std::filesystem::path& path, std::string& error);

  std::filesystem::path file(const std::string& name) const { return path_ / name; }

  // Empty when the file does not exist; the error is set when it exists
  // but cannot be read.
  std::optional<std::string> read(const std::string& name, std::string& error) const;
  // Writes the whole file (0600); false with a reason on failure.
  bool write(const std::string& name, const std::string& content, std::string& error) const;

 private:
  explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace velmora::idp

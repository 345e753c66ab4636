/*
 * Opens one directory and reads and writes whole files in it. open checks the path before a
 * DataFolder exists, and the private constructor leaves no other way to make one from a path.
 * write fills a sibling file ending in .new, flushes it and renames it over the target, so the
 * final name shows either the old content or the new.
 */
#include "server/idp/core/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace velmora::idp {

namespace fs = std::filesystem;

std::optional<DataFolder> DataFolder::open(const fs::path& path, std::string& error) {
  if (path.empty()) {
    error = "no data folder given (--data DIR)";
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // mkdir makes one level only, so a missing parent folder ends in the error below.
    if (::mkdir(path.c_str(), 0700) != 0) {
      error = "cannot make data folder " + path.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  } else if (!fs::is_directory(path, ec)) {
    error = "data folder " + path.string() + " is not a folder";
    return std::nullopt;
  }
  // On a folder, X_OK is the right to reach the files inside it.
  if (::access(path.c_str(), R_OK | W_OK | X_OK) != 0) {
    error = "data folder " + path.string() + " is not writable: " + std::strerror(errno);
    return std::nullopt;
  }
  return DataFolder(path);
}

std::optional<std::string> DataFolder::read(const std::string& name, std::string& error) const {
  const auto path = file(name);
  std::error_code ec;
  // A missing file leaves error untouched, so callers must pass it in empty to tell this case from
  // a failed read.
  if (!fs::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool DataFolder::write(const std::string& name, const std::string& content, std::string& error) const {
  const auto path = file(name);
  // Kept in the same folder as the target because rename cannot cross file systems.
  const auto temporary = file(name + ".new");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0600);  // an older file of the same name may have had other bits
  bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  // The call stands before "&& ok" so that it runs even after a failure. The other way round, a
  // failed write would skip close and leak the descriptor.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // Rename only a complete file, so a crash never leaves half of one.
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace velmora::idp

/*
 * Reads a secret from a file, or makes one on first use. Reading checks type and size before
 * opening the file, then trims and checks the length; making goes through the read path whenever
 * the file already exists, so an existing secret is kept.
 */
#include "server/scores/net/secret_file.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace velmora::scores {
namespace {

constexpr std::uintmax_t kMaxSecretBytes = 4096;

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For "\tabc\n" the first kept index is 1 and the last 3, so 3 - 1 + 1 = 3 characters remain.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<std::string> read_secret_file(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The type is checked first, so a folder or device is not read. A failing file_size returns the
  // largest value of its type, which is over the cap and refused too.
  if (!std::filesystem::is_regular_file(file, ec) ||
      std::filesystem::file_size(file, ec) > kMaxSecretBytes) {
    error = "secret file " + file.string() + " is not a regular file of at most 4 KiB";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string secret = trimmed(text.str());
  // Counted after trimming, so padding with spaces does not help a short secret.
  if (secret.size() < 16) {
    error = "secret file " + file.string() + " holds fewer than 16 characters";
    return std::nullopt;
  }
  return secret;
}

std::optional<std::string> read_or_make_secret_file(const std::filesystem::path& file,
                                                    std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return read_secret_file(file, error);
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    error = "no random bytes for a new secret";
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  // Two digits a byte make 64 characters, which pass the reader's minimum and contain nothing it
  // would trim.
  for (unsigned char b : bytes) {
    secret += kHex[b >> 4];
    secret += kHex[b & 15];
  }
  // O_EXCL fails if the file has appeared since the check, so a secret made by another process is
  // not overwritten.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  const bool written = fd >= 0 && ::write(fd, secret.data(), secret.size()) ==
                                      static_cast<ssize_t>(secret.size());
  if (fd >= 0) ::close(fd);
  if (!written) {
    error = "cannot write secret file " + file.string();
    return std::nullopt;
  }
  return secret;
}

}  // namespace velmora::scores

#pragma once
// Secrets kept in files: read with a size cap and surrounding white space
// trimmed, or made once (random, owner-only) when the server may create it.

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::scores {

std::optional<std::string> read_secret_file(const std::filesystem::path& file, std::string& error);
// Reads the file, or creates it with 32 random bytes in hex when missing.
std::optional<std::string> read_or_make_secret_file(const std::filesystem::path& file,
                                                    std::string& error);

}  // namespace velmora::scores

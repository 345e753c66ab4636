#pragma once
// The finished games' record files in a game-log folder. The server writes
// them off its io thread, so a test waits (boundedly) for them to appear.

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace velmora::testing {

// The folder's .jsonl files once there are at least `count`, or whatever is
// there after twenty seconds.
inline std::vector<std::filesystem::path> record_files(const std::filesystem::path& folder, std::size_t count) {
  std::vector<std::filesystem::path> files;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    files.clear();
    if (std::filesystem::exists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".jsonl") files.push_back(entry.path());
    if (files.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < give_up);
  return files;
}

}  // namespace velmora::testing

/*
 * Keeps unacknowledged wins as one JSON text under a single store key. Adding and removing both
 * read the whole list, change the copy and write it back with a flush, so the store is the only
 * state. new_submission_key makes the key that ties a win to its later removal.
 */
#include "accounts/pending_submissions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <random>

namespace velmora::accounts {
namespace {

constexpr const char* kStoreKey = "enviospendientes";

}  // namespace

std::vector<PendingSubmission> PendingSubmissions::all() const {
  const auto stored = store_.read(kStoreKey);
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!text) return {};
  // With exceptions turned off, broken text gives a discarded value, which is not an array and so
  // ends as an empty list.
  const auto list = nlohmann::json::parse(*text, nullptr, false);
  if (!list.is_array()) return {};
  std::vector<PendingSubmission> submissions;
  for (const auto& e : list) {
    if (!e.is_object()) continue;
    PendingSubmission submission{e.value("clave", ""), e.value("ruta", ""), e.value("cuerpo", "")};
    // Entries without a key or with a path elsewhere are skipped, and the next save drops them
    // from the store.
    if (!submission.key.empty() && submission.path.starts_with("/escoba/"))
      submissions.push_back(std::move(submission));
  }
  return submissions;
}

bool PendingSubmissions::add(const PendingSubmission& submission) {
  auto submissions = all();
  submissions.push_back(submission);
  // With 201 entries, end() - 200 is the second one, so just the oldest goes.
  if (submissions.size() > kMost) submissions.erase(submissions.begin(), submissions.end() - kMost);
  return save(submissions);
}

bool PendingSubmissions::remove(const std::string& key) {
  auto submissions = all();
  std::erase_if(submissions, [&](const PendingSubmission& e) { return e.key == key; });
  return save(submissions);
}

bool PendingSubmissions::save(const std::vector<PendingSubmission>& submissions) {
  auto list = nlohmann::json::array();
  for (const auto& e : submissions) list.push_back({{"clave", e.key}, {"ruta", e.path}, {"cuerpo", e.body}});
  store_.write(kStoreKey, list.dump());
  return store_.flush();
}

std::string new_submission_key() {
  std::random_device azar;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(byte(azar));
  // The high four bits become 0100: 0xAB turns into 0x4B.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // 32 hex digits, 4 hyphens and the closing zero make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

}  // namespace velmora::accounts

/*
 * Keeps an ordered list as one JSON text in the key-value store. Adding reads the current list,
 * moves the entry to the front, trims the end, then writes and flushes. Decoding applies the same
 * size bounds as adding, so a stored text from elsewhere cannot bring in oversized entries.
 */
#include "platform/store/recent_opponents.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace velmora::platform {

namespace {

using json = nlohmann::json;

// Sizes are bytes, not characters; the name and photo may be empty.
bool fits(const RecentOpponent& o) {
  return !o.id.empty() && o.id.size() <= RecentOpponents::kMaxIdBytes &&
         o.name.size() <= RecentOpponents::kMaxNameBytes && o.photo.size() <= RecentOpponents::kMaxPhotoBytes;
}

// A missing or non-text member becomes empty, so an entry survives a bad name but not a bad id.
std::string text_member(const json& entry, const char* name) {
  const auto it = entry.find(name);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<RecentOpponent> decode(const std::optional<StoreValue>& value) {
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  if (!text) return {};
  // The last argument turns exceptions off; malformed text gives a discarded value, which fails
  // the array test below.
  const json doc = json::parse(*text, nullptr, false);
  if (!doc.is_array()) return {};
  std::vector<RecentOpponent> out;
  for (const json& entry : doc) {
    if (!entry.is_object()) continue;
    RecentOpponent o{text_member(entry, "id"), text_member(entry, "name"), text_member(entry, "photo")};
    // The first entry with an id wins, which is the newest, as the list runs newest first.
    const bool seen = std::any_of(out.begin(), out.end(), [&](const RecentOpponent& k) { return k.id == o.id; });
    if (fits(o) && !seen && out.size() < RecentOpponents::kMaxOpponents) out.push_back(std::move(o));
  }
  return out;
}

std::string encode(const std::vector<RecentOpponent>& list) {
  json doc = json::array();
  for (const auto& o : list) doc.push_back({{"id", o.id}, {"name", o.name}, {"photo", o.photo}});
  // Names come from other players: bytes that are not UTF-8 are replaced, not refused.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

RecentOpponents::RecentOpponents(KeyValueStore& store, std::string_view owner) : store_(store), owner_(owner) {}

std::vector<RecentOpponent> RecentOpponents::list() {
  // A list whose flush failed is still pending, so refresh leaves it and it is what gets decoded.
  store_.refresh(key());
  return decode(store_.read(key()));
}

bool RecentOpponents::add(const RecentOpponent& opponent) {
  if (!fits(opponent) || opponent.id == owner_) return false;
  std::vector<RecentOpponent> now = list();
  // Erasing first prevents a duplicate and keeps a full list from losing its last entry: adding c
  // to a, b, c gives c, a, b.
  std::erase_if(now, [&](const RecentOpponent& o) { return o.id == opponent.id; });
  now.insert(now.begin(), opponent);
  if (now.size() > kMaxOpponents) now.resize(kMaxOpponents);
  store_.write(key(), encode(now));
  return store_.flush();
}

}  // namespace velmora::platform

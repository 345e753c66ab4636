#pragma once
// Reading the score server's XML answers: every element named `item`, at any
// depth and in document order, with the text of its named children. An
// answer that is not well-formed XML is no answer at all (nullopt): nothing
// of it is shown. Counts that are not whole numbers read as 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/apple_profile.h"

namespace velmora::accounts {

// One `item`: its child elements' names and texts, in order.
struct Item {
  std::vector<std::pair<std::string, std::string>> campos;
  // The text of the first child of that name; "" when absent.
  std::string_view campo(std::string_view nombre) const;
};

std::optional<std::vector<Item>> read_items(std::string_view xml);

// A whole number of won games or a position; nullopt for "null", empty or bad text.
std::optional<std::uint64_t> read_count(std::string_view texto);

// Record list: the best count and, when the player's key is listed, the
// player's count and 1-based position (the last match counts).
struct RecordStanding {
  std::optional<std::uint64_t> record;  // none for an empty list
  std::uint64_t misganadas = 0;
  std::uint64_t posicion = 0;           // 0: not listed
};
RecordStanding read_record_standing(const std::vector<Item>& items, std::string_view clave, std::string_view mia);

// Summary: won games and position per kind, index 0..4 for kinds 1..5;
// nullopt where the server says "null". The last `item` counts.
struct Summary {
  std::optional<std::uint64_t> ganadas[5];
  std::optional<std::uint64_t> posicion[5];
};
Summary read_summary(const std::vector<Item>& items);

// Apple profile: name and e-mail of the last `item`; nullopt when none.
std::optional<AppleProfile> read_apple_profile(const std::vector<Item>& items);

// One row of a full ranking list, in server order.
struct RankingRow {
  std::string nombre;
  std::uint64_t ganadas = 0;
  std::string photo;  // "" when the player has none (Apple players)
  std::string idapple, email;
};
// A full list straight from the answer, without the general items between.
std::optional<std::vector<RankingRow>> read_ranking_rows(std::string_view xml);

// The 1-based place and count of the player's own row (the last match
// counts); 0 and 0 when absent. `apple`: matched by `idapple`, else by `email`.
struct OwnRow {
  std::uint64_t miorden = 0;
  std::uint64_t misganadas = 0;
};
OwnRow find_own_row(const std::vector<RankingRow>& filas, bool apple, std::string_view mia);

}  // namespace velmora::accounts

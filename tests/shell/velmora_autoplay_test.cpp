// `--headless --autoplay` starts its games the way the menu does: each one is
// counted in the store of the data folder like a game the player started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "accounts/local_statistics.h"
#include "shell/autoplay_mode.h"

namespace velmora::shell::testing {
namespace {

TEST(VelmoraAutoplay, EveryGameIsCountedForItsKindInTheDataFolder) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("velmora-autoplay-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(data);
  // The mode reads the process's own environment; it is put back at the end.
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
  AutoplayOptions o;
  o.seats = 4;
  o.strength = escoba::fuerza::dificil;
  o.games = 2;
  o.seed = 9;
  ASSERT_EQ(run_autoplay(o), 0);
  std::string error;
  accounts::LocalStatistics memoria = accounts::LocalStatistics::open(error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(memoria.count("partidasjugadasind4j"), 2u);
  for (const char* other : {"partidasjugadasind2j", "partidasjugadasind2jfacil", "partidasjugadasind4jfacil"})
    EXPECT_EQ(memoria.count(other), 0u) << other;
  EXPECT_LE(memoria.count("ganadasind4j"), 2u);
  if (saved) setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace velmora::shell::testing

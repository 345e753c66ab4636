#pragma once
// The edge's side of the zone's observer: each finished game's record goes to
// its own JSON Lines file in the game-log folder (when one is set), named by
// the game's id, written off the io thread; each result goes to the reporter.

#include <filesystem>
#include <memory>
#include <optional>

#include "server/game/core/zone_observer.h"
#include "server/game/net/record_writer.h"
#include "server/game/net/result_reporter.h"

namespace velmora::server::game {

class GameRecords final : public ZoneObserver {
 public:
  GameRecords(std::optional<std::filesystem::path> folder, ResultReporter& reporter);
  void game_finished(const GameRecord& record) override;
  void game_result(const GameResult& result) override;

  // The file a game's record goes to; nullopt for an id that is not a plain
  // file name (letters, digits, '-', '_'), so an id can never pick a path.
  std::optional<std::filesystem::path> file_for(std::string_view game_id) const;

 private:
  void write(const GameRecord& record) const;

  std::optional<std::filesystem::path> folder_;
  ResultReporter& reporter_;
  std::unique_ptr<RecordWriter> writer_;  // only with a folder
};

}  // namespace velmora::server::game

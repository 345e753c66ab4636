/*
 * Queues finished games for writing to disk and passes results straight to the reporter. The
 * writer calls back into write(), which logs a failure and gives that record up. Without a folder
 * there is no writer and records are dropped, while results still go out.
 */
#include "server/game/net/game_records.h"

#include <fstream>

#include <spdlog/spdlog.h>

namespace velmora::server::game {
namespace {

// Dots and slashes fail, so "../x" is refused. 128 characters pass, 129 do not.
bool plain_name(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

GameRecords::GameRecords(std::optional<std::filesystem::path> folder, ResultReporter& reporter)
    : folder_(std::move(folder)), reporter_(reporter) {
  if (folder_) writer_ = std::make_unique<RecordWriter>([this](const GameRecord& r) { write(r); });
}

std::optional<std::filesystem::path> GameRecords::file_for(std::string_view game_id) const {
  if (!folder_ || !plain_name(game_id)) return std::nullopt;
  return *folder_ / (std::string(game_id) + ".jsonl");
}

void GameRecords::game_finished(const GameRecord& record) {
  if (writer_) writer_->push(record);
}

void GameRecords::write(const GameRecord& record) const {
  auto path = file_for(record.game_id);
  if (!path) {
    spdlog::error("game record not written: the game id is not a plain file name");
    return;
  }
  // Written beside its final name and renamed, so a reader never sees half a game.
  auto partial = *path;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (const auto& line : record.lines) out << line << '\n';
    // Flushed before the test, so errors from buffered lines show up too. A failed open is also
    // caught here.
    out.flush();
    if (!out) {
      spdlog::error("game record {} not written to {}", record.game_id, partial.string());
      return;
    }
  }
  std::error_code ec;
  // The block above has closed the file by now. On POSIX systems the rename replaces an earlier
  // record of the same id.
  std::filesystem::rename(partial, *path, ec);
  if (ec) spdlog::error("game record {} not renamed: {}", record.game_id, ec.message());
}

void GameRecords::game_result(const GameResult& result) { reporter_.report(result); }

}  // namespace velmora::server::game

/*
 * Splits the recorded text into lines, reading from a copy so that recording can go on afterwards.
 */
#include "server/game/core/game_recorder.h"

namespace velmora::server::game {

std::vector<std::string> GameRecorder::lines() const {
  std::vector<std::string> lines;
  std::istringstream in(out_.str());
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace velmora::server::game

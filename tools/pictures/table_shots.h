#pragma once
// Offscreen pictures of a single-player game at moments worth seeing: cards
// being dealt, a card in flight, a capture with its borders, a banner with its
// stars, a refused selection, the exit dialog and the in-game options over a running game, the
// score table of a deal and the end of the game.
// Each is taken once, the first time it happens, into a folder as PNG.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/display/stage.h"
#include "shell/autoplay_mode.h"
#include "table/table_game.h"

namespace velmora::platform::sdl {
class SdlLibrary;
struct RenderResources;
class OffscreenRenderer;
}  // namespace velmora::platform::sdl

namespace velmora::tools {

class TableShots : public shell::FirstGameWatcher {
 public:
  explicit TableShots(std::filesystem::path folder);
  ~TableShots() override;

  // While attached, a finger coming onto the next-deal or end-of-game button
  // first takes the picture of the score table or of the end of the game.
  void attach(platform::Stage& stage) override;
  void detach(platform::Stage& stage) override;
  // Looks at the game and takes the pictures due now.
  void look(table::TableGame& game) override;
  const std::set<std::string>& taken() const { return taken_; }
  // The first thing that went wrong (no folder, no renderer, a picture not
  // written); empty while every picture was written.
  const std::string& error() const override { return error_; }

 private:
  void take(platform::Stage& stage, const std::string& name);
  // Opens the exit dialog, or the options, through its button, takes the
  // picture and closes it again as a player would.
  void look_at_dialogs(table::TableGame& game);
  std::filesystem::path folder_;
  std::unique_ptr<platform::sdl::SdlLibrary> sdl_;
  std::unique_ptr<platform::sdl::RenderResources> resources_;
  std::unique_ptr<platform::sdl::OffscreenRenderer> renderer_;
  std::set<std::string> taken_;
  std::string error_;
  void fail(const std::string& error);
};

}  // namespace velmora::tools

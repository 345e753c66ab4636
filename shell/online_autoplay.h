#pragma once
// One headless online run: the session and lobby of the app on the real
// loop, the online table when a room is joined, and a finger that logs in,
// enters group 1, sits in the first room with a free seat and plays each turn
// (a capture when it sees one, else its first card) through hit-testing.
// Each game is followed for its log, which also checks the table's own
// finding of the winner. A connection dropped at the table is mended as the
// app mends it (reconnect, rejoin); the run fails only when that gives up.
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamelog/json_lines_log.h"
#include "online/game/game_log_follower.h"
#include "online/game/partida_online.h"
#include "online/online_session.h"
#include "online/table_reconnect.h"
#include "online/online_lobby.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/loop/real_event_loop.h"
#include "platform/loop/timer.h"
#include "rules/random_source.h"
#include "shell/id_token_file.h"
#include "shell/online_autoplay_mode.h"
#include "shell/settings.h"
#include "table/table_settings.h"

namespace velmora::shell {

struct OnlineAutoplayResult {
  int games = 0;
  std::string failure;  // empty: every game was played
};

class OnlineAutoplay {
 public:
  OnlineAutoplay(const platform::Library& library, const Settings& settings, IdTokenFile token,
                 OnlineAutoplayOptions options);
  ~OnlineAutoplay();
  OnlineAutoplayResult play();

 private:
  void tick();
  void lobby_step();
  bool group_ask_due() const;
  void table_step();
  void report_chat();
  void sit_down(const protocol::Object& room);
  std::unique_ptr<online::TableReconnect> reconnect_at_table(platform::TimeMs window);
  void game_over(std::optional<bool> hasganado);
  std::string check_log(std::optional<bool> hasganado) const;
  escoba::game_event_sink& sink();
  void fail(const std::string& why);
  // Where the run stands, for a time-out's message.
  std::string where() const;
  void progress();

  const platform::Library& library_;
  IdTokenFile token_;
  OnlineAutoplayOptions options_;
  platform::RealEventLoop loop_;
  platform::Stage stage_{loop_};
  std::shared_ptr<platform::DisplayObject> raiz_;
  escoba::seeded_random rnd_;
  table::TableSettings table_settings_;
  online::OnlineSession session_;
  std::unique_ptr<online::OnlineLobby> lobby_;
  std::unique_ptr<online::TableReconnect> reconnect_;
  std::unique_ptr<online::PartidaOnline> game_;
  std::ofstream log_file_;
  std::unique_ptr<escoba::json_lines_log> writer_;
  escoba::game_event_sink no_log_;
  std::unique_ptr<online::GameLogFollower> follower_;
  std::vector<online::Subscription> registros_;
  online::Subscription login_error_, lost_;
  platform::Timer finger_{loop_, 100};
  OnlineAutoplayResult result_;
  bool logging_in_ = false, seat_asked_ = false;
  const platform::DisplayObject* group_screen_ = nullptr;  // the groups screen the group was asked on
  platform::TimeMs group_asked_at_ = 0;
  std::size_t chat_reported_ = 0;  // in-game chat lines of this game already printed
  platform::TimeMs last_progress_ = 0;
};

}  // namespace velmora::shell

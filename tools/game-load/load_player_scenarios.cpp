// Churn and stalls. A leaving player logs out or cuts its connection, then
// comes back on a new one after a short pause (a cut one gets its seat back
// through the server's rejoin). A stalled player either stops answering
// (mute: the turn and signal limits expel it) or stops reading (deaf: its
// pings go unanswered, so heartbeat trouble expels it); once its connection
// ends it comes back the same way.

#include "tools/game-load/load_player.h"

#include "protocol/codec.h"

namespace velmora::load {

namespace beast = boost::beast;
namespace pr = protocol;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::chrono::milliseconds kBackAfter{500};
constexpr int kMostMovesBeforeStall = 8;

}  // namespace

bool LoadPlayer::may_leave() const {
  return ws_ && logged_in_ && seated_ && !leaving_ && !leave_at_end_ && stall_ == Stall::none && !stopped_;
}

// Half the leavers go at once, mid-game; the others finish the game first.
void LoadPlayer::leave() {
  if (!may_leave()) return;
  if (random_() % 2 == 0) return leave_now();
  leave_at_end_ = true;
}

// Half by logout (the opponent is told "abandona"), half by a cut
// connection (the seat waits for the rejoin).
void LoadPlayer::leave_now() {
  leave_at_end_ = false;
  leaving_ = true;
  if (random_() % 2 == 0) {
    ++counts_.scenario.logouts;
    send({std::string(pr::request::kLogout), {}});  // the server closes after connection_lost
    return;
  }
  ++counts_.scenario.drops;
  cut();
}

// At the start of each game: whether and after how many own moves to stall.
void LoadPlayer::plan_stall() {
  std::uniform_real_distribution<double> chance;
  stall_in_moves_ = setup_.stall_share > 0 && chance(random_) < setup_.stall_share
                        ? 1 + static_cast<int>(random_() % kMostMovesBeforeStall)
                        : -1;
}

void LoadPlayer::after_own_move() {
  if (stall_in_moves_ < 0 || --stall_in_moves_ > 0) return;
  stall_in_moves_ = -1;
  begin_stall();
}

void LoadPlayer::begin_stall() {
  stalled_at_ = Clock::now();
  leaving_ = true;  // whatever the server does, this connection ends
  const bool mute = random_() % 2 == 0;
  stall_ = stall_kind_ = mute ? Stall::mute : Stall::deaf;
  ++(mute ? counts_.scenario.mute_stalls : counts_.scenario.deaf_stalls);
  arm_stall_timer();
}

// A deaf player starts reading again after stall_for, still answering
// nothing; a player still connected a stall_for after that (the server
// never expelled it) gives up and cuts the connection itself.
void LoadPlayer::arm_stall_timer() {
  scenario_timer_.expires_after(setup_.stall_for);
  scenario_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (ec || self->stopped_ || !self->ws_) return;
    if (self->stall_ == Stall::deaf) {
      self->stall_ = Stall::mute;
      if (!self->reading_) self->do_read();
      return self->arm_stall_timer();
    }
    ++self->counts_.scenario.stalls_outlasted;
    self->cut();
  });
}

void LoadPlayer::cut() {
  beast::error_code ignored;
  beast::get_lowest_layer(*ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(*ws_).close();
}

// A read or a write failed: the connection is over. A player on its way
// out comes back once neither is still pending.
void LoadPlayer::connection_over() {
  if (stopped_ || reading_ || writing_) return;
  if (!leaving_) return rejoin_after_drop();
  scenario_timer_.cancel();
  scenario_timer_.expires_after(kBackAfter);
  scenario_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec && !self->stopped_) self->come_back();
  });
}

void LoadPlayer::come_back() {
  ++counts_.scenario.reconnects;
  player_.nueva_partida();
  logged_in_ = seated_ = leaving_ = leave_at_end_ = false;
  stall_ = stall_kind_ = Stall::none;
  stall_in_moves_ = -1;
  connect();
}

}  // namespace velmora::load

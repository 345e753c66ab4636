/*
 * Plays one simulated player over a WebSocket as a chain of asynchronous callbacks: connect,
 * upgrade, login, then one read at a time. Each decoded event goes through handle() to player_,
 * and the requests it returns leave through answer(), which may withhold or pace them, and send(),
 * which queues them so that one write runs at a time. A failed read or write leads to
 * connection_over(). Callbacks hold a shared_ptr to the player, so it must be owned by one, and
 * apart from done_ its state has no locks: calls belong on its io_context's thread once that runs.
 */
#include "tools/game-load/load_player.h"

#include <algorithm>
#include <iostream>

#include "protocol/codec.h"

namespace velmora::load {

namespace beast = boost::beast;
namespace pr = protocol;
using Clock = std::chrono::steady_clock;

namespace {

bool is_move(const pr::Message& m) {
  if (m.type != pr::request::kExtension) return false;
  auto cmd = pr::get_text(m.fields, "cmd");
  return cmd == "echacarta" || cmd == "echacartarenuncio";
}

std::uint32_t micros_since(Clock::time_point t) {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t).count());
}

}  // namespace

Clock::time_point Pacer::slot() {
  auto now = Clock::now();
  // An idle spell earns no burst: a past next_ is moved up to now. At 50 moves a second, three
  // calls at one instant get now, now + 20 ms and now + 40 ms.
  if (next_ < now) next_ = now;
  auto at = next_;
  next_ += std::chrono::duration_cast<Clock::duration>(interval_);
  return at;
}

LoadPlayer::LoadPlayer(boost::asio::io_context& io, PlayerSetup setup, LoadCounts& counts,
                       const std::atomic<bool>& measuring, Pacer* pacer)
    : io_(io), pace_timer_(io), scenario_timer_(io), invite_timer_(io), setup_(std::move(setup)), counts_(counts),
      measuring_(measuring), pacer_(pacer), player_({.semilla = setup_.seed}), random_(setup_.seed) {}

void LoadPlayer::start() { connect(); }

void LoadPlayer::connect() {
  // Replaces the old stream, so no read or write may still be pending on it; queued frames and
  // paced moves of the old connection are dropped below.
  ws_.emplace(io_);
  buffer_.clear();
  queue_.clear();
  paced_.clear();
  started_ = Clock::now();
  ++connections_;
  beast::get_lowest_layer(*ws_).async_connect(setup_.server,
                                              beast::bind_front_handler(&LoadPlayer::on_connect, shared_from_this()));
}

void LoadPlayer::on_connect(beast::error_code ec) {
  if (ec && retry_connection()) return;
  if (ec) return static_cast<void>(std::cerr << setup_.name << ": connect: " << ec.message() << "\n");
  beast::get_lowest_layer(*ws_).socket().set_option(boost::asio::ip::tcp::no_delay(true), ec);
  ws_->async_handshake("127.0.0.1", setup_.target,
                       beast::bind_front_handler(&LoadPlayer::on_handshake, shared_from_this()));
}

void LoadPlayer::on_handshake(beast::error_code ec) {
  if (ec && retry_connection()) return;
  if (ec) return static_cast<void>(std::cerr << setup_.name << ": handshake: " << ec.message() << "\n");
  ws_->text(true);
  send({std::string(pr::request::kLogin), {{"zone", "escoba"}, {"name", setup_.name}, {"password", setup_.token}}});
  // Back to a running game: the server seats the player again at the login.
  if (!resuming_) sit_down();
  rejoining_ = resuming_ = false;
  do_read();
}

void LoadPlayer::do_read() {
  reading_ = true;
  ws_->async_read(buffer_, beast::bind_front_handler(&LoadPlayer::on_read, shared_from_this()));
}

void LoadPlayer::on_read(beast::error_code ec, std::size_t) {
  reading_ = false;
  if (ec) return connection_over();
  auto decoded = pr::decode(beast::buffers_to_string(buffer_.data()), {.max_bytes = 1 << 20});
  buffer_.consume(buffer_.size());
  if (measuring_) ++counts_.frames_received;
  if (auto* event = std::get_if<pr::Message>(&decoded)) handle(*event);
  if (stopped_ || reading_) return;
  // A deaf player reads again only when its stall is over.
  if (stall_ == Stall::deaf) return;
  do_read();
}

void LoadPlayer::handle(const pr::Message& event) {
  note_game_event(event);
  if (!logged_in_ && event.type == "login") {
    logged_in_ = true;
    counts_.logins_us.push_back(micros_since(started_));
    if (connections_ > 1) counts_.scenario.relogins_us.push_back(micros_since(started_));
  }
  count_signal(event);
  on_invitation(event);
  const bool waiting = player_.esperando_jugada();
  const auto refusals = player_.rechazos().size();
  auto requests = player_.recibe(event);
  if (waiting && !player_.esperando_jugada() && measuring_) {
    ++counts_.moves_relayed;
    counts_.round_trips_us.push_back(micros_since(move_sent_));
  }
  if (player_.rechazos().size() != refusals && measuring_) ++counts_.refusals;
  if (!seated_ && player_.empezada()) plan_stall();
  seated_ = seated_ || player_.empezada();
  in_game_ = in_game_ || player_.empezada();
  // Answers go out before game_over(), which may reset player_ and send the next join.
  for (const auto& request : requests) answer(request);
  if (player_.terminada()) game_over();
}

void LoadPlayer::count_signal(const pr::Message& event) {
  if (event.type != pr::event::kExtensionResponse) return;
  const auto cmd = pr::get_text(event.fields, "cmd");
  if (!cmd) return;
  const auto at = std::find(kSignals.begin(), kSignals.end(), *cmd);
  if (at != kSignals.end()) ++counts_.scenario.signals[static_cast<std::size_t>(at - kSignals.begin())];
  // stall_kind_ and not stall_: a deaf player that reads again has stall_ set to mute and would be
  // counted here too.
  if (*cmd == "tehemosechado" && stall_kind_ == Stall::mute)
    counts_.scenario.mute_expelled_ms.push_back(micros_since(stalled_at_) / 1000);
}

void LoadPlayer::answer(const pr::Message& request) {
  if (stall_ != Stall::none || leaving_) return;  // stalled: the server's limits take over
  // Counts down to a planned stall, which may begin on this very move, so the check is made again
  // below. With stall_in_moves_ at 3, two moves go out and the third is withheld.
  if (is_move(request)) after_own_move();
  if (stall_ != Stall::none || leaving_) return;
  if (!pacer_ || !is_move(request)) return send(request);
  paced_.push_back(request);
  pace_timer_.expires_at(pacer_->slot());
  pace_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    // A stall or a departure can begin while the move waits for its slot, so both are checked
    // again.
    if (ec || self->paced_.empty() || self->stall_ != Stall::none || self->leaving_) return;
    auto next = std::move(self->paced_.front());
    self->paced_.pop_front();
    self->send(next);
  });
}

void LoadPlayer::send(const pr::Message& request) {
  if (stopped_ || !ws_) return;
  // Taken at the send, so the wait for a pacer slot stays out of the round trip.
  if (is_move(request)) move_sent_ = Clock::now();
  if (measuring_) ++counts_.frames_sent;
  queue_.push_back(pr::encode(request));
  if (!writing_) do_write();
}

void LoadPlayer::do_write() {
  writing_ = true;
  // The buffer only points at the front string, which must stay in queue_ until on_write() pops
  // it.
  ws_->async_write(boost::asio::buffer(queue_.front()),
                   [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_write(ec); });
}

void LoadPlayer::on_write(beast::error_code ec) {
  writing_ = false;
  // With a read still pending this does nothing yet; that read's own failure then calls
  // connection_over() again.
  if (ec) return connection_over();
  queue_.pop_front();
  if (!queue_.empty()) do_write();
}

void LoadPlayer::stop() {
  stopped_ = true;
  pace_timer_.cancel();
  scenario_timer_.cancel();
  invite_timer_.cancel();
  if (ws_) cut();
}

}  // namespace velmora::load

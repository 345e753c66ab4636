/*
 * Passes what clients send to the zone and what the zone answers back to the clients. A frame goes
 * from received() through route() to the relay or the zone; the zone's events come back through
 * deliver() to send_frame(), which also starts the close when it sees connection_lost. Callbacks
 * carry a connection's id and look it up in connections_ again, so an answer for a closed
 * connection falls away. Calls that can change the zone's deadlines are followed by
 * schedule_tick(), which keeps one timer armed. Once shut_down() sets shutting_down_, requests are
 * ignored and the work left is to say goodbye and wait for the last closed().
 */
#include "server/game/net/game_hub.h"

#include <boost/asio/post.hpp>
#include <spdlog/spdlog.h>

#include <utility>

#include "protocol/codec.h"
#include "protocol/message_checks.h"
#include "server/game/net/hot_requests.h"
#include "server/game/net/memory_trim.h"

namespace velmora::server::game {

namespace pr = protocol;
using Ms = std::chrono::milliseconds;

namespace {

// Free heap beyond this is handed back to the system, checked once a second.
constexpr std::size_t kTrimSlack = 8u << 20;

pr::Message coded(std::string_view type, std::string_view code, std::string_view reason) {
  return {std::string(type), {{"code", std::string(code)}, {"reason", std::string(reason)}}};
}

// Reads the zone's verdict from its own output: the login counts as accepted if a login event is
// addressed to this very connection. One addressed to somebody else does not count.
bool logs_in(const Outgoings& out, ConnectionId c) {
  for (const Outgoing& o : out)
    if (o.to == c && o.message->type == pr::event::kLogin) return true;
  return false;
}

// Wall-clock time for the token check. now() would not do, since it counts from the hub's start.
std::int64_t unix_seconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

GameHub::GameHub(boost::asio::io_context& io, Zone& zone, LoginVerifier& verifier, EdgeLimits limits)
    : io_(io),
      zone_(zone),
      verifier_(verifier),
      limits_(limits),
      tick_timer_(io),
      trim_timer_(io),
      gate_(limits.login),
      login_timer_(io),
      close_timer_(io) {
  // This one call keeps the trimming going: each run arms the timer for the next, until
  // shut_down() cancels it.
  trim_memory();
}

// The steady clock never runs backwards, and the cast drops fractions: 1999.9 ms reads as 1999. A
// timer set to started_ + 1500 ms therefore finds at least 1500 here when it fires.
TimeMs GameHub::now() const {
  return std::chrono::duration_cast<Ms>(Clock::now() - started_).count();
}

ConnectionId GameHub::opened(std::shared_ptr<Connection> session, const std::string& address) {
  // Ids count up and are not given out again, so a late callback for a closed connection cannot
  // reach a newer one.
  ConnectionId c = next_id_++;
  // The entry must exist before the zone is told, because send_frame() drops events for an id it
  // cannot find.
  connections_[c].session = std::move(session);
  connections_[c].address = address.empty() ? "unknown" : address;
  // Accepted while stopping: told to go elsewhere before the zone hears of it.
  if (shutting_down_) {
    say_goodbye(connections_[c]);
    // The close timer has already fired by then, so nothing later would cut this connection off.
    if (cut_off_) connections_[c].session->abort("opened after the stop's wait for closes");
    return c;
  }
  deliver(zone_.connected(c, now()));
  let_in(c, address);
  return c;
}

// A full waiting room sheds its oldest idle connection rather than the new
// one, so idle floods cannot hold every descriptor.
void GameHub::let_in(ConnectionId c, const std::string& address) {
  for (ConnectionId shed : gate_.admit(c, address, Clock::now())) {
    auto it = connections_.find(shed);
    if (it == connections_.end()) continue;
    // The gate may pick the newcomer itself. It is told server_busy and closed after the flush,
    // while older ones are aborted without a word.
    if (shed == c) {
      lose(c, "server_busy");
    } else {
      it->second.session->abort("not logged in, making room for a new connection");
    }
  }
  schedule_login_deadline();
}

// Moves the timer only to an earlier deadline: armed for second 10, it stays put when the next
// deadline is second 12, and on_login_deadline() arms it again after firing.
void GameHub::schedule_login_deadline() {
  const auto next = gate_.next_deadline();
  if (!next || (login_timer_at_ && *login_timer_at_ <= *next) || shutting_down_) return;
  login_timer_at_ = next;
  login_timer_.expires_at(*next);
  login_timer_.async_wait([this](boost::system::error_code ec) {
    if (!ec) on_login_deadline();
  });
}

void GameHub::on_login_deadline() {
  // Cleared first, or schedule_login_deadline() would take the past time for an earlier armed
  // timer and return without setting one.
  login_timer_at_.reset();
  for (ConnectionId c : gate_.expired(Clock::now())) {
    // Taken out here rather than left to closed(), which comes only after the goodbye has been
    // flushed.
    gate_.leave(c);
    spdlog::info("connection {}: closed: not logged in in time", c);
    lose(c, "login_timeout");
  }
  schedule_login_deadline();
}

void GameHub::received(ConnectionId c, std::string_view frame) {
  ++figures_.messages_in;
  auto it = connections_.find(c);
  if (it == connections_.end() || shutting_down_) return;
  // A player another node holds: the node there reads the frame.
  if (relay_ && it->second.logged_in && relay_->carry_frame(c, frame)) return;
  // Most frames are a move or its "estado": those skip the JSON tree.
  if (auto hot = read_hot_request(frame)) return route(c, it->second, *hot);
  auto decoded = pr::decode(frame, limits_.decode);
  // An undecodable frame has no request name, so the answer carries an empty one. The connection
  // stays open.
  if (auto* error = std::get_if<pr::DecodeError>(&decoded)) return refuse(c, error->code, error->reason);
  const auto& request = std::get<pr::Message>(decoded);
  if (auto failure = pr::check_request(request)) return request_error(c, request.type, failure->code, failure->reason);
  const auto began = Clock::now();
  route(c, it->second, request);
  const auto took = Clock::now() - began;
  figures_.request_seconds.at(request.type).observe(took);
  if (request.type == pr::request::kExtension && pr::get_text(request.fields, "cmd") == "echacarta")
    figures_.move_round_trip.observe(took);
}

// The order of the cases matters. A login is looked at first, so a second one sent during the
// check gets an error instead of being held with the rest.
void GameHub::route(ConnectionId c, Peer& conn, const pr::Message& request) {
  if (request.type == pr::request::kLogin) return start_login(c, conn, request);
  // With 32 requests already held, the 33rd falls through and is refused as login_pending.
  if (conn.login_pending && conn.held.size() < kMaxHeld) return conn.held.push_back(request);
  if (!conn.logged_in) {
    const bool pending = conn.login_pending;
    return request_error(c, request.type, pending ? "login_pending" : "not_logged_in",
                         pending ? "too many requests wait on the login" : "log in first");
  }
  // Comes before the logout case, so a carried player's logout is offered to the relay too.
  if (relay_ && relay_->carry_request(c, request)) return;
  if (request.type == pr::request::kLogout) return logout(c, conn);
  deliver(zone_.received(c, request, now()));
  schedule_tick();
}

void GameHub::start_login(ConnectionId c, Peer& conn, const pr::Message& request) {
  if (conn.logged_in || conn.login_pending) {
    bool pending = conn.login_pending;
    return send(c, coded(pr::event::kLoginError, pending ? "login_pending" : "already_logged_in",
                         pending ? "a login is being checked" : "this connection is already logged in"));
  }
  // These are dereferenced without a test, so a login must have been checked for all three fields
  // before it gets here.
  auto name = *pr::get_text(request.fields, "name");
  auto zone = *pr::get_text(request.fields, "zone");
  auto token = *pr::get_text(request.fields, "password");
  // Captures the id, not conn, because the connection may close during the check. The post also
  // keeps finish_login() from running before login_pending is set below, even if the verifier were
  // to answer at once.
  auto done = [this, c, name, zone](identity::VerifyResult result) mutable {
    boost::asio::post(io_, [this, c, name = std::move(name), zone = std::move(zone),
                            result = std::move(result)]() mutable {
      finish_login(c, std::move(name), std::move(zone), std::move(result));
    });
  };
  // False means the check was not taken on. login_pending then stays false, so the client may send
  // another login on the same connection.
  conn.login_pending = verifier_.verify(std::move(token), unix_seconds(), std::move(done));
  gate_.checking(c, conn.login_pending);
  if (conn.login_pending) return;
  figures_.logins.at("server_busy").add();
  send(c, coded(pr::event::kLoginError, "server_busy", "too many logins at once; try again"));
}

void GameHub::finish_login(ConnectionId c, std::string name, std::string zone, identity::VerifyResult result) {
  auto it = connections_.find(c);
  if (it == connections_.end() || shutting_down_) return;
  // Must be cleared before release_held(), or route() would put the held requests straight back.
  it->second.login_pending = false;
  gate_.checking(c, false);
  if (auto* failure = std::get_if<identity::VerifyFailure>(&result)) {
    // The refusal log tells who, throttled; the reason is for debugging.
    spdlog::debug("connection {}: login refused: {}", c, failure->reason);
    figures_.logins.at("bad_token").add();
    note_refusal(c, "login", "bad_token");
    send(c, coded(pr::event::kLoginError, "bad_token", "the ID token was refused"));
  } else if (const auto& who = std::get<identity::VerifiedIdentity>(result); who.subject != name) {
    spdlog::debug("connection {}: login refused: the name is not the token's subject", c);
    figures_.logins.at("name_mismatch").add();
    note_refusal(c, "login", "name_mismatch");
    send(c, coded(pr::event::kLoginError, "name_mismatch", "the name is not the token's subject"));
  } else if (hooks_) {
    // Its game may live on another node's record: the zone hears of the
    // login once that is settled; requests behind it wait as before.
    it->second.login_pending = true;
    // The lambda holds its own copies of who and zone, since both end with this function and the
    // hook may call back later.
    hooks_->before_login(c, who, zone, [this, c, who, zone] { admit(c, who, zone); });
    return;
  } else {
    return admit(c, who, zone);
  }
  // Reached after a refused token or name. The held requests now go through route(), which answers
  // each with not_logged_in, behind the login error.
  release_held(c);
  schedule_tick();
}

void GameHub::admit(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone) {
  // Looked up again because the hook may call back long after finish_login() returned, when the
  // connection has closed or the stop has begun.
  auto it = connections_.find(c);
  if (it == connections_.end() || shutting_down_) return;
  it->second.login_pending = false;
  Outgoings out = zone_.logged_in(c, who, zone, now());
  it->second.logged_in = logs_in(out, c);
  figures_.logins.at(it->second.logged_in ? "accepted" : "refused_by_zone").add();
  if (it->second.logged_in) {
    // Logged in, so the login deadline no longer applies. After a refusal by the zone the
    // connection stays in the gate.
    gate_.leave(c);
    spdlog::info("connection {}: logged in as {}", c, who.subject);
    if (on_login_) on_login_(who);
  }
  // Handed over before the held requests are routed, so the login's answer goes ahead of theirs.
  deliver(std::move(out));
  release_held(c);
  schedule_tick();
}

// Draws from the same id counter as opened() but does not enter the gate, so no login deadline
// runs for it.
ConnectionId GameHub::adopt(std::shared_ptr<Connection> remote) {
  const ConnectionId c = next_id_++;
  Peer& peer = connections_[c];
  peer.session = std::move(remote);
  peer.address = "another node";
  peer.logged_in = true;
  return c;
}

void GameHub::log_in_adopted(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone) {
  // adopt() set the flag in advance; from here it has to follow the zone's answer, which admit()
  // reads.
  if (auto it = connections_.find(c); it != connections_.end()) it->second.logged_in = false;
  admit(c, who, zone);
}

// With the entry gone, a later closed() returns at its lookup, so no disconnect is reported.
void GameHub::let_go(ConnectionId c) { connections_.erase(c); }

void GameHub::login_carried(ConnectionId c) {
  auto it = connections_.find(c);
  if (it == connections_.end()) return;
  // Both flags come before release_held(): while login_pending is set route() holds requests
  // again, and without logged_in it refuses them before asking the relay.
  it->second.login_pending = false;
  it->second.logged_in = true;
  gate_.leave(c);
  release_held(c);
}

// The frame is passed on as bytes and its type is not looked at, so even a connection_lost starts
// no close here; that comes separately through close_carried().
void GameHub::carry_frame(ConnectionId c, const Frame& frame) {
  auto it = connections_.find(c);
  if (it == connections_.end()) return;
  ++figures_.messages_out;
  it->second.session->send(OutFrame(frame));
}

void GameHub::close_carried(ConnectionId c, Connection::Farewell farewell) {
  if (auto it = connections_.find(c); it != connections_.end()) it->second.session->close_after_flush(farewell);
}

void GameHub::apply(const std::function<Outgoings(Zone&, TimeMs)>& change) {
  deliver(change(zone_, now()));
  schedule_tick();
}

// Requests that came behind the login, now that its answer is out.
void GameHub::release_held(ConnectionId c) {
  auto it = connections_.find(c);
  if (it == connections_.end()) return;
  // Moved out first, because route() may append to held while this loop runs.
  auto held = std::move(it->second.held);
  it->second.held.clear();
  for (const pr::Message& request : held) {
    it = connections_.find(c);
    if (it == connections_.end()) return;
    route(c, it->second, request);
  }
}

void GameHub::logout(ConnectionId c, Peer& conn) {
  // Tells closed() that the zone has already heard of this departure, so it is not reported a
  // second time as a lost connection.
  conn.leaving = true;
  conn.logged_in = false;
  // A copy of the pointer, because conn refers into connections_ and the session is still needed
  // at the end, even if the entry goes meanwhile.
  auto session = conn.session;
  deliver(zone_.disconnected(c, /*deliberate=*/true, now()));
  schedule_tick();
  send(c, {std::string(pr::event::kConnectionLost), {{"reason", "logout"}}});
  session->close_after_flush(Connection::Farewell::normal);
}

void GameHub::refuse(ConnectionId c, std::string_view code, std::string_view reason) {
  request_error(c, "", code, reason);
}

void GameHub::request_error(ConnectionId c, std::string_view request, std::string_view code, std::string_view reason) {
  note_refusal(c, request, code);
  send(c, {std::string(pr::event::kRequestError),
           {{"request", std::string(request)}, {"code", std::string(code)}, {"reason", std::string(reason)}}});
}

// Counts the refusal even when the connection has gone; the log then names the client "unknown".
// An empty request name is logged as "a frame".
void GameHub::note_refusal(ConnectionId c, std::string_view request, std::string_view code) {
  figures_.refusals.at(code).add();
  auto it = connections_.find(c);
  const std::string client = it == connections_.end() ? "unknown" : it->second.address;
  figures_.refusal_log.note(client, request.empty() ? "a frame" : std::string(request), code);
}

void GameHub::overflowed(ConnectionId) { figures_.queue_drops.add(); }

// Only sends: the close follows from the message type in send_frame(), and the entry stays until
// closed().
void GameHub::lose(ConnectionId c, std::string_view reason) {
  send(c, {std::string(pr::event::kConnectionLost), {{"reason", std::string(reason)}}});
}

void GameHub::heartbeat_missed(ConnectionId c) {
  auto it = connections_.find(c);
  if (it == connections_.end()) return;
  // A silent connection that never logged in holds nothing worth waiting for.
  if (!it->second.logged_in) return it->second.session->abort("silent before logging in");
  // The flag tells the relay which it was: true for a missed heartbeat, false for an answered one.
  if (relay_ && relay_->carry_heartbeat(c, true)) return;
  deliver(zone_.heartbeat_missed(c, now()));
  schedule_tick();
}

void GameHub::heartbeat_answered(ConnectionId c) {
  auto it = connections_.find(c);
  if (it == connections_.end() || !it->second.logged_in) return;
  if (relay_ && relay_->carry_heartbeat(c, false)) return;
  deliver(zone_.heartbeat_answered(c, now()));
  schedule_tick();
}

void GameHub::closed(ConnectionId c) {
  auto it = connections_.find(c);
  if (it == connections_.end()) return;
  // Read before the erase, which destroys the entry.
  bool told = it->second.leaving;
  connections_.erase(it);
  gate_.leave(c);
  if (shutting_down_ && connections_.empty()) return drain_done();
  if (relay_ && relay_->carry_close(c, told)) return;
  // The zone already knows: logout() told it of this player, or shutting_down() has ended or
  // handed over its games.
  if (told || shutting_down_) return;
  deliver(zone_.disconnected(c, /*deliberate=*/false, now()));
  schedule_tick();
}

void GameHub::send(ConnectionId c, const pr::Message& message) {
  pr::encode_into(message, encoded_);
  send_frame(c, OutFrame(encoded_), message);
}

void GameHub::send_frame(ConnectionId c, const OutFrame& frame, const pr::Message& message) {
  auto it = connections_.find(c);
  if (it == connections_.end()) return;
  // An own pointer keeps the session alive through both calls below, even if the entry is erased
  // during the first.
  auto session = it->second.session;
  ++figures_.messages_out;
  session->send(frame);
  // The zone ends a connection by sending it connection_lost.
  if (message.type == pr::event::kConnectionLost) session->close_after_flush(farewell());
}

void GameHub::deliver(Outgoings out) {
  if (!hooks_) return deliver_now(out);
  // The zone's pending writes go along with the events of the same step, and delivery waits until
  // the hook calls back.
  hooks_->pass(zone_.take_writes(), std::move(out), [this](Outgoings later) { deliver_now(later); });
}

// A broadcast arrives as the same message to several connections in a row:
// it is encoded once, into the hub's one buffer, for all its receivers.
void GameHub::deliver_now(const Outgoings& out) {
  std::optional<OutFrame> frame;
  const SharedMessage* encoded = nullptr;
  for (const Outgoing& o : out) {
    // Compares with the previous message only: A, A, B, A is encoded three times, once for the
    // pair and once for each of the others.
    if (!encoded || !(o.message.shares(*encoded) || o.message.get() == encoded->get())) {
      pr::encode_into(o.message, encoded_);
      frame.emplace(encoded_);
      encoded = &o.message;
    }
    send_frame(o.to, *frame, o.message);
  }
}

// The timer is moved only to an earlier deadline. Every move pushes its
// game's deadline later; re-arming for that would cancel a wait and queue
// a new one per move, and a timer that fires early finds nothing due and
// is set again for the zone's next deadline.
void GameHub::schedule_tick() {
  auto next = zone_.next_deadline();
  if (!next || (tick_at_ && *tick_at_ <= *next) || shutting_down_) return;
  tick_at_ = next;
  tick_timer_.expires_at(started_ + Ms(*next));
  tick_timer_.async_wait([this](boost::system::error_code ec) {
    // Moving the timer cancels the old wait, whose handler still runs, with an error. Going on to
    // on_tick() would clear the tick_at_ of the new wait.
    if (ec) return;
    on_tick();
  });
}

void GameHub::on_tick() {
  // Cleared before the next schedule_tick(), which would otherwise see a past deadline as still
  // armed and set no timer.
  tick_at_.reset();
  deliver(zone_.tick(now()));
  schedule_tick();
}

// Free memory goes back to the system once a second.
void GameHub::trim_memory() {
  if (const std::size_t freed = trim_free_memory(kTrimSlack))
    spdlog::debug("gave {} free bytes back to the system", freed);
  trim_timer_.expires_after(std::chrono::seconds(1));
  trim_timer_.async_wait([this](boost::system::error_code ec) {
    if (!ec) trim_memory();
  });
}

void GameHub::shut_down(std::function<void()> drained) {
  if (shutting_down_) return;
  drained_ = std::move(drained);
  // Set before the zone's last events go out, so that farewell() closes their connections as
  // service_restart and no tick is armed again.
  shutting_down_ = true;
  deliver(zone_.shutting_down(now(), hand_over_));
  tick_timer_.cancel();
  trim_timer_.cancel();
  login_timer_.cancel();
  figures_.refusal_log.flush();
  // Nothing in this loop may lead straight into closed(), whose erase would invalidate the
  // iteration.
  for (auto& [c, conn] : connections_) say_goodbye(conn);
  // With no connections there is no closed() to finish the stop, so it is finished here.
  if (connections_.empty()) return drain_done();
  close_timer_.expires_after(kCloseWait);
  close_timer_.async_wait([this](boost::system::error_code ec) {
    if (!ec) cut_off_the_rest();
  });
}

void GameHub::say_goodbye(Peer& conn) {
  if (conn.session->closing()) return;  // the zone already said goodbye
  ++figures_.messages_out;
  pr::encode_into({std::string(pr::event::kConnectionLost), {{"reason", "shutdown"}}}, encoded_);
  conn.session->send(OutFrame(encoded_));
  conn.session->close_after_flush(Connection::Farewell::service_restart);
}

// A client that neither reads nor answers the close would hold the stop
// until the daemon gives up on the whole process.
void GameHub::cut_off_the_rest() {
  cut_off_ = true;
  if (!connections_.empty())
    spdlog::warn("stopping: {} connection(s) did not finish closing in {} ms; cut off", connections_.size(),
                 kCloseWait.count());
  for (auto& [c, conn] : connections_) conn.session->abort("no answer to the close at the stop");
}

// Told once, however many connections opened and closed during the stop.
void GameHub::drain_done() {
  // Emptied before the call, so a connection closing during or after the callback finds nothing
  // left to run. Without a callback nothing happens.
  if (auto drained = std::exchange(drained_, nullptr)) drained();
}

}  // namespace velmora::server::game

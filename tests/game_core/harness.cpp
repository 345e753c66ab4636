/*
 * Drives a zone in-process for the tests. Each client action becomes one zone call stamped with
 * the harness clock, and the events it returns are sorted into an inbox per connection, which the
 * query helpers search afterwards. The clock moves only in advance(), which ticks the zone at each
 * deadline on the way. Scripted draws are used up before seeded ones, so a test has to push a deal
 * before the request that starts it.
 */
#include "harness.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "rules/baraja.h"

namespace velmora::server::game::testing {

double ScriptedDraws::draw() {
  if (queue_.empty()) return fallback_.draw();
  const double d = queue_.front();
  queue_.pop_front();
  return d;
}

void ScriptedDraws::push_deal(const std::vector<int>& order) {
  std::vector<int> left;
  // Mirrors the cards not yet placed, in ascending order, because each draw picks among what is
  // left.
  for (int n = 1; n <= 40; ++n) left.push_back(n);
  for (int card : order) {
    // Each card must still be in `left`, so 1 to 40 without repeats; erase() needs a valid
    // iterator.
    const auto it = std::find(left.begin(), left.end(), card);
    const auto i = static_cast<double>(it - left.begin());
    // Aims at the middle of the card's slot, away from rounding at its borders. Card 3 asked for
    // first is index 2 of 40: 2.5 / 40 = 0.0625, and 0.0625 * 40 truncates back to 2. Card 4 next
    // is index 2 of 39.
    push((i + 0.5) / static_cast<double>(left.size()));
    left.erase(it);
  }
  for (int i = 0; i < 16; ++i) push(0.5);  // salt
}

void ScriptedDraws::push_game(const std::vector<int>& order) {
  // The queue is first in, first out, so the id's draws must go in ahead of the deal's.
  for (int i = 0; i < 8; ++i) push(0.25);  // game id
  push_deal(order);
}

std::vector<int> deck(std::vector<int> first) {
  // deck({7, 1}) gives 7, 1, 2, 3, 4, 5, 6, 8 and so on up to 40.
  for (int n = 1; n <= 40; ++n)
    if (std::find(first.begin(), first.end(), n) == first.end()) first.push_back(n);
  return first;
}

ZoneSettings test_settings() {
  ZoneSettings s;
  s.rooms_per_group = 3;
  return s;
}

identity::VerifiedIdentity identity_of(const std::string& subject) {
  identity::VerifiedIdentity who;
  who.issuer = "https://accounts.test";
  who.subject = subject;
  who.name = subject;
  return who;
}

Harness::Harness(ZoneSettings settings, std::uint64_t seed, LobbyDirectory* shared)
    : draws_(seed),
      zone_ptr_(shared ? std::make_unique<Zone>(std::move(settings), draws_, observed_, *shared)
                       : std::make_unique<Zone>(std::move(settings), draws_, observed_)),
      zone_(*zone_ptr_) {}

void Harness::route(Outgoings out) {
  events_ += static_cast<std::int64_t>(out.size());
  for (Outgoing& o : out) inbox_[o.to].push_back(std::move(o.message));
}

ConnectionId Harness::connect() {
  // Ids are never reused, so a player who reconnects gets a new inbox.
  const ConnectionId c = next_++;
  route(zone_.connected(c, now_));
  return c;
}

void Harness::login(ConnectionId c, const std::string& subject, const std::string& zone) {
  route(zone_.logged_in(c, identity_of(subject), zone, now_));
}

ConnectionId Harness::arrive(const std::string& subject, const std::string& nombre) {
  const ConnectionId c = connect();
  login(c, subject);
  vars(c, {{"grupo", 0}});
  join(c, "The Lobby");
  vars(c, {{"nombre", nombre.empty() ? subject : nombre}, {"photo", ""}});
  return c;
}

void Harness::request(ConnectionId c, std::string_view type, protocol::Object fields) {
  ++requests_;
  route(zone_.received(c, protocol::Message{std::string(type), std::move(fields)}, now_));
}

void Harness::ext(ConnectionId c, std::string_view cmd, protocol::Object params) {
  request(c, protocol::request::kExtension, {{"cmd", std::string(cmd)}, {"params", params}});
}

void Harness::vars(ConnectionId c, protocol::Object v) {
  request(c, protocol::request::kSetUserVariables, {{"vars", std::move(v)}});
}

void Harness::join(ConnectionId c, const std::string& room) {
  request(c, protocol::request::kJoinRoom, {{"room", room}});
}

void Harness::drop(ConnectionId c, bool deliberate) {
  route(zone_.disconnected(c, deliberate, now_));
}

void Harness::advance(TimeMs ms) {
  const TimeMs until = now_ + ms;
  // Run every deadline on its own time, as the edge's timer would.
  for (auto due = zone_.next_deadline(); due && *due <= until; due = zone_.next_deadline()) {
    // A deadline already in the past must not turn the clock back. The loop asks for the next
    // deadline after each tick, so one set by that tick also runs if it falls within the window.
    now_ = std::max(now_, *due);
    route(zone_.tick(now_));
  }
  now_ = until;
}

void Harness::seat_pair(ConnectionId a, ConnectionId b, const std::string& room) {
  join(a, room);
  join(b, room);
  ext(a, "ready", {{"okready", "ok"}});
  ext(b, "ready", {{"okready", "ok"}});
}

std::vector<std::string> Harness::cmds(ConnectionId c) const {
  std::vector<std::string> out;
  auto it = inbox_.find(c);
  if (it == inbox_.end()) return out;
  for (const protocol::Message& m : it->second)
    if (m.type == protocol::event::kExtensionResponse)
      out.push_back(protocol::get_text(m.fields, "cmd").value_or("?"));
  return out;
}

bool Harness::got(ConnectionId c, std::string_view cmd) const {
  const auto all = cmds(c);
  return std::find(all.begin(), all.end(), cmd) != all.end();
}

protocol::Object Harness::last(ConnectionId c, std::string_view cmd) const {
  auto it = inbox_.find(c);
  if (it != inbox_.end())
    for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
      if (m->type == protocol::event::kExtensionResponse &&
          protocol::get_text(m->fields, "cmd") == cmd)
        return protocol::get_object(m->fields, "params").value_or(protocol::Object{});
  // Marks the test failed without stopping it; the caller goes on with an empty object.
  ADD_FAILURE() << "connection " << c << " got no \"" << cmd << "\"";
  return {};
}

// The pointer leads into the inbox itself, so it is good only until that inbox is cleared or
// receives another event.
const protocol::Message* Harness::last_event(ConnectionId c, std::string_view type) const {
  auto it = inbox_.find(c);
  if (it == inbox_.end()) return nullptr;
  for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
    if (m->type == type) return &*m;
  return nullptr;
}

// Searches extension responses named "error" only. Refusals sent as their own event type are read
// with event_code().
std::string Harness::error_code(ConnectionId c) const {
  auto it = inbox_.find(c);
  if (it != inbox_.end())
    for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
      if (m->type == protocol::event::kExtensionResponse &&
          protocol::get_text(m->fields, "cmd") == "error")
        return protocol::get_text(protocol::get_object(m->fields, "params").value_or(protocol::Object{}),
                                  "code")
            .value_or("");
  return "";
}

std::string Harness::event_code(ConnectionId c, std::string_view type) const {
  const protocol::Message* m = last_event(c, type);
  return m ? protocol::get_text(m->fields, "code").value_or("") : "";
}

}  // namespace velmora::server::game::testing

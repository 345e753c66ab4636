#pragma once
// A scripted player of the edge tests: logs in, sits in a room and plays with
// legal moves, on the test's own thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "test_client.h"
#include "tools/game-load/jugador_online.h"

namespace velmora::testing {

inline std::string text_of(const std::optional<protocol::Message>& m, std::string_view key) {
  return m ? protocol::get_text(m->fields, key).value_or("") : "(none)";
}

// One scripted player on its own thread: logs in, sits in the room, plays
// until the game ends or its connection does.
struct Seat {
  Seat(unsigned short port, std::string name, std::uint64_t seed, std::string room = "Salón 1")
      : client(port), player({.semilla = seed}), name(std::move(name)), room(std::move(room)) {}

  // Plays until the game ends, the connection ends, or `until` holds for an event.
  void play(std::function<bool(const Seat&, const protocol::Message&)> until = {}) {
    client.next();
    client.send(login(name, "good:" + name));
    client.send({"join_room", {{"room", room}}});
    while (!player.terminada()) {
      auto event = client.next();
      if (!event) return;
      events.push_back(*event);
      for (const auto& request : player.recibe(*event)) client.send(request);
      if (until && until(*this, *event)) return;
    }
  }

  bool got(std::string_view cmd) const {
    for (const auto& e : events)
      if (text_of(e, "cmd") == cmd) return true;
    return false;
  }

  TestClient client;
  load::JugadorOnline player;
  std::string name;
  std::string room;
  std::vector<protocol::Message> events;
};

}  // namespace velmora::testing

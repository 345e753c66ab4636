#pragma once
// The side of an online game that must misbehave, on a raw WebSocket
// connection of its own thread: it logs in, sits in "Salón 1" and plays as
// the load tool's scripted player does, except that, as told, it holds back
// one of its moves (the server then plays it), leaves the game or drops its
// connection once some moves have been shown, and may then come back (a
// rejoin: its hand, the table and the turn from "reanuda").
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/game_server_e2e/test_client.h"
#include "tools/game-load/jugador_online.h"

namespace velmora::testing {

struct OpponentScript {
  int hold_move = 0;    // its own move number n (from 1) is never sent
  int leave_after = 0;  // after n moves shown, it joins the lobby (a leave)
  int drop_after = 0;   // after n moves shown, its connection just ends (a drop)
  bool rejoin = false;  // after the drop, it logs in again and plays on
  std::string say;      // said in the game's chat when its first turn opens
};

class ScriptedOpponent {
 public:
  ScriptedOpponent(unsigned short port, std::string subject, std::string token, OpponentScript script)
      : script_(script), thread_([this, port, subject = std::move(subject), token = std::move(token)] {
          run(port, subject, token);
        }) {}
  ~ScriptedOpponent() { wait(); }

  void wait() {
    if (thread_.joinable()) thread_.join();
  }
  // The game commands it received, in order (after wait()).
  const std::vector<std::string>& commands() const { return commands_; }
  bool received(const std::string& cmd) const {
    return std::find(commands_.begin(), commands_.end(), cmd) != commands_.end();
  }
  bool game_over() const { return game_over_; }
  // Moves it has been shown so far (while it plays).
  int moves_shown() const { return shown_; }
  // True once it has been shown `moves` moves (waits up to 40 s).
  bool wait_for_moves(int moves) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (shown_ < moves && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return shown_ >= moves;
  }

 private:
  void run(unsigned short port, const std::string& subject, const std::string& token) {
    if (play(port, subject, token, false) && script_.rejoin) play(port, subject, token, true);
  }

  // One connection; true when it ended in a drop.
  bool play(unsigned short port, const std::string& subject, const std::string& token, bool back) {
    TestClient c(port);
    load::JugadorOnline player({.fallos = 0.3, .reclama = true, .semilla = 7});
    c.next();  // the connection event
    c.send(login(subject, token));
    int moves = 0;
    while (auto m = c.next()) {
      const std::string cmd = protocol::get_text(m->fields, "cmd").value_or("");
      if (m->type == "extension_response") commands_.push_back(cmd);
      const bool resumed = back && cmd == "reanuda";
      if (cmd == "repartido" && !script_.say.empty())
        c.send({"public_message", {{"text", std::exchange(script_.say, "")}}});
      for (const protocol::Message& request : player.recibe(resumed ? as_new_deal(*m) : *m))
        if (!resumed && !(back && protocol::get_text(request.fields, "cmd") == "ready"))
          if (!is_move(request) || ++moves != script_.hold_move) c.send(request);
      if (resumed && pr_text(*m, "espera") == "echacarta")
        for (const protocol::Message& request : player.recibe(turn_of(*m))) c.send(request);
      if (m->type == "login" && !back) {
        c.send({"set_user_vars", {{"vars", protocol::Object{{"nombre", "ANA"}, {"photo", ""}}}}});
        c.send({"join_room", {{"room", "Salón 1"}}});
      }
      shown_ = player.relevadas();
      if (player.terminada()) return game_over_ = true, false;
      if (script_.leave_after && player.relevadas() >= script_.leave_after)
        return c.send({"join_room", {{"room", "The Lobby"}}}), false;
      if (!back && script_.drop_after && player.relevadas() >= script_.drop_after) return c.drop(), true;
    }
    return false;
  }

  static protocol::Object params_of(const protocol::Message& m) {
    return protocol::get_object(m.fields, "params").value_or(protocol::Object{});
  }
  static std::string pr_text(const protocol::Message& m, const char* key) {
    return protocol::get_text(params_of(m), key).value_or("");
  }
  // The game as "reanuda" gives it, told to the player as a deal in progress
  // (its answer, a progress signal, is not sent: the server does not wait for it).
  static protocol::Message as_new_deal(const protocol::Message& reanuda) {
    protocol::Object p = params_of(reanuda);
    return {"extension_response", {{"cmd", "ready2"}, {"params", p}}};
  }
  static protocol::Message turn_of(const protocol::Message& reanuda) {
    protocol::Object p{{"turno", protocol::get_int(params_of(reanuda), "turno").value_or(0)}};
    return {"extension_response", {{"cmd", "recibidopasaturno"}, {"params", p}}};
  }
  static bool is_move(const protocol::Message& m) {
    const auto cmd = protocol::get_text(m.fields, "cmd");
    return cmd == "echacarta" || cmd == "echacartarenuncio";
  }

  OpponentScript script_;
  std::vector<std::string> commands_;
  bool game_over_ = false;
  std::atomic<int> shown_{0};
  std::thread thread_;
};

}  // namespace velmora::testing

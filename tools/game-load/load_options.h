#pragma once
// escoba-load's command line.

#include <string>
#include <vector>

namespace velmora::load {

struct LoadOptions {
  // One or more nodes: game g plays on node g mod N, both players there;
  // split, the two players of every game connect to different nodes.
  std::vector<std::string> servers{"ws://127.0.0.1:9933"};
  bool split = false;
  std::vector<int> server_pids;  // their CPU is added up
  std::string idp_data;
  std::string idp_binary;
  int games = 50;
  int seconds = 10;
  double open_loop = 0;  // moves a second in all; 0: closed loop
  int threads = 4;
  bool spin = false;     // client threads poll instead of sleeping in epoll
  int warm_up_seconds = 2;
  int idle = 0;          // players who log in and do nothing
  double ramp_rate = 0;  // idle players started a second; 0: all at once
  bool private_rooms = false;  // every game in a private room, by invitation
  double churn = 0;      // game players leaving (and coming back) a second
  double stall = 0;      // chance that a player stalls in a game
  int stall_seconds = 30;
  // A player whose connection the server's side ended mid-game (its node
  // died) connects again through the same address and rejoins its game.
  bool rejoin = false;
  bool one_game = false;  // each pair plays one game; the run ends when all have
};

}  // namespace velmora::load

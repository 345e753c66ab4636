#pragma once
// escoba-load's command line.

#include <string>

namespace velmora::load {

struct LoadOptions {
  std::string server = "ws://127.0.0.1:9933";
  int server_pid = 0;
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
};

}  // namespace velmora::load

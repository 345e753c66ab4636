#pragma once
// A scripted app for the zone's tests: it mirrors its own hand and the table
// from the events it receives, the way the app does, and answers them as the
// app would (the "estado" signals, a legal move on its turn).

#include <cstddef>
#include <string>
#include <vector>

#include "harness.h"

namespace velmora::server::game::testing {

class Device {
 public:
  Device(Harness& h, ConnectionId c, std::string subject) : h_(h), c_(c), subject_(std::move(subject)) {}

  // Takes the events that arrived since the last call into the mirror and
  // returns their extension commands.
  std::vector<std::string> read();
  // Reads and answers everything, moving on its turn; false when idle. With
  // claims on, it also puts a card down now and then where it could capture,
  // so the other side gets renuncios to claim.
  bool step(bool claim_when_open);

  // A legal move: the first capture found, else the first hand card.
  protocol::IntArray legal_move() const;
  // A renuncio claim open against the opponent's discard, or empty.
  protocol::IntArray open_claim() const;

  ConnectionId connection() const { return c_; }
  int seat = 0;
  int turno = 0;
  int mano = 0;
  std::vector<int> hand;
  std::vector<int> table;
  bool over = false;
  bool opponent_discarded = false;  // the last move was the opponent's discard
  std::vector<std::vector<int>> hands_seen;  // every hand received, in order
  int errors = 0;                    // "error" responses received
  int deals_checked = 0;             // revealed deals that matched their commitment
  std::vector<std::string> problems;  // what did not match

 private:
  void take(const protocol::Message& m, std::vector<std::string>& cmds);
  void take_extension(const std::string& cmd, const protocol::Object& params);
  void take_move(const protocol::IntArray& cards);
  void opening();
  void check_reveal(const protocol::Object& params);

  Harness& h_;
  ConnectionId c_;
  std::string subject_;
  std::size_t cursor_ = 0;
  int round_ = 1;
  int moves_ = 0;
  std::vector<std::string> pending_;  // commands still to answer
  std::string hash_;                  // this deal's commitment
  std::vector<std::vector<int>> deal_hands_;
  std::vector<int> deal_table_;
};

int value_of(int card);

}  // namespace velmora::server::game::testing

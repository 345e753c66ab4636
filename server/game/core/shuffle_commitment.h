#pragma once
// The verifiable shuffle of one deal. The whole deck order is fixed before
// the deal: the draws that the rules engine will take are drawn up front, so
// the order they produce is known and can be committed to. The commitment
// is SHA-256 of the text "<order>:<salt>", where <order> is the 40 card
// numbers in the order they leave the deck joined by "," and <salt> is 32
// lower-case hex digits; the order and salt are revealed after the deal.

#include <memory>
#include <string>
#include <vector>

#include "protocol/value.h"
#include "rules/random_source.h"

namespace velmora::server::game {

class ShuffleCommitment {
 public:
  // Draws the deal's order and salt from `random`.
  explicit ShuffleCommitment(escoba::random_source& random);

  // The source to deal this deal with: it replays the committed draws.
  escoba::random_source& deal_source() { return *replay_; }
  const protocol::IntArray& order() const { return order_; }
  const std::string& salt() const { return salt_; }
  const std::string& digest() const { return digest_; }

  // The committed text, from which anyone can recompute the digest.
  static std::string committed_text(const protocol::IntArray& order, const std::string& salt);

 private:
  std::vector<double> draws_;
  protocol::IntArray order_;
  std::string salt_;
  std::string digest_;
  std::unique_ptr<escoba::scripted_random> replay_;
};

}  // namespace velmora::server::game

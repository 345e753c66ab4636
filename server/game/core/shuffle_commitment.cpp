/*
 * Fixes a deal's deck order before any card is dealt: it takes the draws up front, runs them
 * through a scratch deck to learn the order, and hashes that order with a salt.
 */
#include "server/game/core/shuffle_commitment.h"

#include <array>
#include <cstdint>

#include "rules/baraja.h"
#include "protocol/sha256.h"

namespace velmora::server::game {

namespace {

constexpr int kSaltBytes = 16;

std::string draw_salt(escoba::random_source& random) {
  std::array<std::uint8_t, kSaltBytes> bytes{};
  for (auto& b : bytes) b = static_cast<std::uint8_t>(escoba::random_index(random, 256));
  return protocol::to_hex(bytes.data(), bytes.size());
}

}  // namespace

ShuffleCommitment::ShuffleCommitment(escoba::random_source& random) {
  draws_.reserve(escoba::kCartasBaraja);
  for (int i = 0; i < escoba::kCartasBaraja; ++i) draws_.push_back(random.draw());
  // The order the engine will deal in: the same draws on a fresh deck.
  escoba::scripted_random preview(draws_);
  escoba::baraja deck;
  escoba::llenabaraja(deck);
  while (!deck.empty()) order_.push_back(escoba::sacacarta(deck, preview).valortotal);
  // Without a salt, a player who has seen most of the deck could try the few remaining orders
  // against the hash.
  salt_ = draw_salt(random);
  digest_ = protocol::to_hex(protocol::sha256(committed_text(order_, salt_)));
  // A fresh replay from the first draw, since preview has run through its own.
  replay_ = std::make_unique<escoba::scripted_random>(draws_);
}

std::string ShuffleCommitment::committed_text(const protocol::IntArray& order,
                                              const std::string& salt) {
  // Order 7, 12, 3 with salt "ab" gives "7,12,3:ab".
  std::string text;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) text.push_back(',');
    text += std::to_string(order[i]);
  }
  text.push_back(':');
  text += salt;
  return text;
}

}  // namespace velmora::server::game

/*
 * Checks that the deck order fixed by a digest is the order the engine then deals. The order must
 * be a permutation of 1 to 40, match the cards drawn through the commitment's own source, and hash
 * together with the salt to the digest.
 */
#include "server/game/core/shuffle_commitment.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "rules/baraja.h"
#include "protocol/sha256.h"

namespace velmora::server::game {
namespace {

TEST(ShuffleCommitment, CommitsToTheOrderTheEngineDealsAndRevealsWhatRecomputesIt) {
  escoba::seeded_random random(42);
  ShuffleCommitment s(random);

  protocol::IntArray sorted = s.order();
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 40; ++i) ASSERT_EQ(sorted[i], i + 1) << "not a permutation";

  // Dealing with the commitment's source leaves the deck in the committed order.
  escoba::baraja deck;
  escoba::llenabaraja(deck);
  for (std::int64_t card : s.order())
    EXPECT_EQ(escoba::sacacarta(deck, s.deal_source()).valortotal, card);

  EXPECT_EQ(s.salt().size(), 32u);
  EXPECT_EQ(protocol::to_hex(protocol::sha256(ShuffleCommitment::committed_text(s.order(), s.salt()))), s.digest());
  // Pins the hashed text: the numbers joined by commas, a colon, then the salt. Another format
  // would give other digests.
  EXPECT_EQ(ShuffleCommitment::committed_text({3, 1, 2}, "ab"), "3,1,2:ab");
}

TEST(ShuffleCommitment, TwoDealsFromOneSourceDifferInOrderAndSalt) {
  escoba::seeded_random random(1);
  ShuffleCommitment a(random), b(random);
  EXPECT_NE(a.order(), b.order());
  EXPECT_NE(a.salt(), b.salt());
  EXPECT_NE(a.digest(), b.digest());
}

}  // namespace
}  // namespace velmora::server::game

// Record lists and full lists: order, equal counts, the requester's own row
// with the real key and every other row with an opaque key, and the cached
// rendering with its ETag and gzip form.

#include "gunzip.h"
#include "service_fixture.h"

namespace velmora::testing {
namespace {

constexpr const char* kSubmit = "/escoba/vur2edadovind2j1google.php";
constexpr const char* kSubmitApple = "/escoba/vur2edadovind2j1apple.php";
constexpr const char* kRecord = "/escoba/vur2edadovind2j2google.php";
constexpr const char* kFull = "/escoba/vur2edadovind2j4.php";

// Picks one field out of every row, in list order, so that a whole column can be compared at once.
// A row without the field makes at() throw, which fails the test.
std::vector<std::string> keys_of(const std::vector<Item>& list, const char* key) {
  std::vector<std::string> keys;
  for (const auto& item : list) keys.push_back(item.at(key));
  return keys;
}

using ListTest = ServiceTest;

TEST_P(ListTest, RecordListIsOrderedAndOnlyTheRequestersRowIsReal) {
  // The wins arrive out of order on purpose: 1, 3 and 2 must come back as 3, 2, 1, which puts Eva
  // at index 1. Zoe's 5 would stand first if the Google record list also took in Apple accounts.
  google_wins(kSubmit, "ana@example.com", 1);
  google_wins(kSubmit, "bea@example.com", 3);
  google_wins(kSubmit, "eva@example.com", 2);
  apple_wins(kSubmitApple, "001.apple.zoe", 5);  // another account kind's list

  const auto list = items(get(kRecord, google_token("eva@example.com")));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(keys_of(list, "ganadas"), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(list[1].at("email"), "eva@example.com");
  for (std::size_t i : {0u, 2u}) {
    EXPECT_TRUE(list[i].at("email").starts_with("anon-")) << list[i].at("email");
  }
  // Opaque keys are stable between requesters and never any real address.
  const auto other = items(get(kRecord, google_token("ana@example.com")));
  // Row 0 is Bea for both requesters, so her opaque key has to be the same. Ana now sees her own
  // address in row 2, and Eva's row, which was real for Eva, is hidden.
  EXPECT_EQ(other[0].at("email"), list[0].at("email"));
  EXPECT_EQ(other[2].at("email"), "ana@example.com");
  EXPECT_NE(other[1].at("email"), "eva@example.com");
  // A requester who is not in the list sees only opaque keys.
  const auto stranger = items(get(kRecord, google_token("nadie@example.com")));
  for (const auto& item : stranger) EXPECT_EQ(item.at("email").find('@'), std::string::npos);
}

// Equal counts: whoever reached the count first stands first.
TEST_P(ListTest, EqualCountsStandInTheOrderTheyWereReached) {
  // Builds two ties, at 2 wins and at 1. The second is between an Apple and a Google account, so
  // the tie rule must hold across account kinds in the full list.
  google_wins(kSubmit, "ana@example.com", 2);
  google_wins(kSubmit, "bea@example.com", 2);
  apple_wins(kSubmitApple, "001.apple.zoe", 1);
  google_wins(kSubmit, "eva@example.com", 1);
  auto full = items(get(kFull, google_token("x@example.com")));
  EXPECT_EQ(keys_of(full, "nombre"),
            (std::vector<std::string>{"Jugador ana@example.com", "Jugador bea@example.com",
                                      "Manzana 001.apple.zoe", "Jugador eva@example.com"}));
  // Ana reached 2 before Bea, but Bea reaches 3 before Ana. The tie at 3 must follow the later
  // event, so an order fixed by the first win or by the tie at 2 would fail here.
  google_wins(kSubmit, "bea@example.com", 1);  // bea reaches 3 first
  google_wins(kSubmit, "ana@example.com", 1);
  full = items(get(kFull, google_token("x@example.com")));
  EXPECT_EQ(full[0].at("nombre"), "Jugador bea@example.com");
  EXPECT_EQ(full[1].at("nombre"), "Jugador ana@example.com");
  EXPECT_EQ(keys_of(full, "ganadas"), (std::vector<std::string>{"3", "3", "1", "1"}));
}

TEST_P(ListTest, FullListCarriesEveryFieldAndTheRequestersOwnKey) {
  google_wins(kSubmit, "ana@example.com", 1);
  apple_wins(kSubmitApple, "001.apple.zoe", 2);
  const auto full = items(get(kFull, apple_token("001.apple.zoe")));
  ASSERT_EQ(full.size(), 2u);
  // The whole row is compared, so an extra field fails too: an Apple row carries idapple and has
  // no email, while the Google row below carries its opaque key in email.
  EXPECT_EQ(full[0], (Item{{"nombre", "Manzana 001.apple.zoe"}, {"ganadas", "2"},
                           {"photo", ""}, {"idapple", "001.apple.zoe"}}));
  EXPECT_EQ(full[1].at("nombre"), "Jugador ana@example.com");
  EXPECT_EQ(full[1].at("photo"), "https://photos.test/ana@example.com.png");
  EXPECT_TRUE(full[1].at("email").starts_with("anon-"));
}

TEST_P(ListTest, NamesWithMarkupAreEscaped) {
  const auto sent = post(kSubmit, google_token("ana@example.com"),
                         form({{"nombre", "<b>Ana & \"Bea\"</b> ñ"}, {"email", "ana@example.com"},
                               {"photo", ""}}));
  ASSERT_EQ(sent.status, 200);
  const auto full = items(get(kFull, google_token("ana@example.com")));
  ASSERT_EQ(full.size(), 1u);
  // The name read back must equal the one sent, character for character. Markup left raw in the
  // list, or escaped twice, would not survive the round trip through items().
  EXPECT_EQ(full[0].at("nombre"), "<b>Ana & \"Bea\"</b> ñ");
}

TEST_P(ListTest, AnEmptyListHasNoItems) {
  EXPECT_TRUE(items(get(kFull, google_token("ana@example.com"))).empty());
  EXPECT_TRUE(items(get(kRecord, google_token("ana@example.com"))).empty());
}

TEST_P(ListTest, CachedListAnswersNotModifiedUntilTheNextChange) {
  // Bea is not in the list yet, so her first rendering has no row of her own, and her later win
  // changes both the rows and which key is real.
  google_wins(kSubmit, "ana@example.com", 1);
  const auto first = get(kFull, google_token("bea@example.com"));
  ASSERT_FALSE(first.etag.empty());
  // Passing back the tag just received stands for a client that already holds this list.
  EXPECT_EQ(get(kFull, google_token("bea@example.com"), first.etag).status, 304);
  // The requester's own row differs, so another requester's tag does not match.
  const auto own = get(kFull, google_token("ana@example.com"));
  EXPECT_NE(own.etag, first.etag);
  EXPECT_EQ(get(kFull, google_token("ana@example.com"), first.etag).status, 200);

  // The win has to make the cached rendering stale at once: the old tag must miss, and the new
  // body must hold both players.
  google_wins(kSubmit, "bea@example.com", 1);
  const auto changed = get(kFull, google_token("bea@example.com"), first.etag);
  EXPECT_EQ(changed.status, 200);
  EXPECT_NE(changed.etag, first.etag);
  EXPECT_EQ(items(changed).size(), 2u);
}

TEST_P(ListTest, GzipBodyInflatesToThePlainBody) {
  google_wins(kSubmit, "ana@example.com", 2);
  google_wins(kSubmit, "bea@example.com", 1);
  // With 2 wins against 1, the requesters are the first row, the last row and nobody in the list,
  // so the real key falls in a different place each time, or nowhere.
  for (const char* requester : {"ana@example.com", "bea@example.com", "nadie@example.com"}) {
    SCOPED_TRACE(requester);
    const auto plain = get(kFull, google_token(requester));
    // gzip is named second here and must still be found in the list of accepted encodings.
    const auto zipped = get(kFull, google_token(requester), "", "deflate, gzip");
    EXPECT_TRUE(zipped.gzip);
    EXPECT_FALSE(plain.gzip);
    // The two forms differ in their bytes, so they need separate tags; a shared one could confirm
    // a cached copy in the wrong encoding.
    EXPECT_NE(zipped.etag, plain.etag);
    EXPECT_EQ(gunzip(*zipped.body), *plain.body);
  }
}

// Runs the tests above once per database, with the backend's name as the suffix in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Scores, ListTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backend_name(info.param); });

}  // namespace
}  // namespace velmora::testing

// A long list spans several gzip chunks: the requester's row may sit in any
// of them, and the spliced body must still inflate to the plain one.

#include "server/scores/core/rendered_list.h"

#include <gtest/gtest.h>

#include "gunzip.h"

namespace velmora::scores {
namespace {

using testing::gunzip;

// Rows in ranking order with wins falling from count to 1, so there are no ties. Every third row,
// from row 0, is an Apple player without a photo; the angle brackets in the names need escaping in
// XML.
std::vector<RankedPlayer> players(int count) {
  std::vector<RankedPlayer> rows;
  for (int i = 0; i < count; ++i) {
    const bool apple = i % 3 == 0;
    rows.push_back({{apple ? AccountKind::apple : AccountKind::google,
                     apple ? "001.apple." + std::to_string(i) : "p" + std::to_string(i) + "@x.test"},
                    "Jugador <" + std::to_string(i) + ">", apple ? "" : "https://p.test/" + std::to_string(i),
                    count - i});
  }
  return rows;
}

TEST(RenderedList, EveryRequesterGetsAGzipBodyThatInflatesToTheirPlainBody) {
  const auto rows = players(4500);  // three chunks
  const OpaqueKeys keys("secret-for-tests");
  const RenderedList list(rows, ListFormat::full, keys);
  EXPECT_EQ(list.size(), 4500u);
  // -1 stands for no requester; the rest cover the first rows, the neighbours of row 2000, a row
  // past 4000 and the last one, 4499.
  for (int index : {-1, 0, 1, 1999, 2000, 2001, 4001, 4499}) {
    SCOPED_TRACE(index);
    std::optional<PlayerKey> requester;
    if (index >= 0) requester = rows[static_cast<std::size_t>(index)].player;
    const ListBody plain = list.plain_for(requester);
    const ListBody zipped = list.gzip_for(requester);
    EXPECT_EQ(gunzip(*zipped.text), *plain.text);
    // Both forms must report the same variant for the same requester.
    EXPECT_EQ(zipped.variant, plain.variant);
    // The requester's own key must appear in the body as element text.
    if (requester) {
      EXPECT_NE(plain.text->find(">" + requester->key + "<"), std::string::npos);
    }
  }
}

TEST(RenderedList, AnEmptyListIsAWholeDocumentInBothForms) {
  const OpaqueKeys keys("secret-for-tests");
  const RenderedList list({}, ListFormat::record, keys);
  // This requester is not in the list, so the body must equal the one for no requester, compared
  // below through gzip.
  const ListBody plain = list.plain_for(PlayerKey{AccountKind::google, "a@x.test"});
  EXPECT_EQ(*plain.text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lista></lista>\n");
  EXPECT_EQ(gunzip(*list.gzip_for(std::nullopt).text), *plain.text);
}

}  // namespace
}  // namespace velmora::scores

// Reading the score server's answers: items at any depth, the record list's
// own position, summaries with "null", full lists and bad XML.
#include <gtest/gtest.h>

#include "accounts/score_answers.h"
#include "accounts/score_routes.h"

namespace velmora::accounts {
namespace {

// The second item sits inside grupo, next to an empty otro element, so a reader that looked only
// at the root's own children would find two items instead of three. The wins 9, 7, 5 follow the
// order of the tags in the text.
TEST(ReadItems, EveryItemAtAnyDepthInDocumentOrder) {
  auto items = read_items(
      "<?xml version=\"1.0\"?><raiz><item><ganadas>9</ganadas></item>"
      "<grupo><otro/><item><ganadas>7</ganadas><email>a@b</email></item></grupo>"
      "<item><ganadas>5</ganadas></item></raiz>");
  // The lines below dereference the result and index it up to 2, so these two checks must stop the
  // test rather than only record a failure.
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 3u);
  EXPECT_EQ((*items)[0].campo("ganadas"), "9");
  EXPECT_EQ((*items)[1].campo("email"), "a@b");
  EXPECT_EQ((*items)[2].campo("ganadas"), "5");
  // A field the item lacks reads as empty text.
  EXPECT_EQ((*items)[2].campo("email"), "");
}

// The texts are an empty string, an item left open inside a closed root, text without tags,
// mismatched tags and a root that never closes. The last one holds a complete item, which shows
// that items already read are dropped when the document ends badly.
TEST(ReadItems, NotWellFormedIsNoAnswer) {
  for (const char* bad : {"", "<raiz><item><ganadas>9</ganadas></raiz>", "ganadas=9", "<a></b>",
                          "<raiz><item><ganadas>1</ganadas></item>"}) {
    EXPECT_FALSE(read_items(bad)) << bad;
  }
  // A well-formed document without items is still an answer, with an empty list, and must stay
  // distinct from the false result above.
  auto empty = read_items("<raiz/>");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

// The result is dereferenced without a check, so pass only well-formed XML here.
std::vector<Item> record_de(const char* xml) { return *read_items(xml); }

// The address me@y is in rows 2 and 4. The later row wins, so the result is 3 wins at place 4, not
// 8 wins at place 2.
TEST(ReadRecordStanding, RecordOwnCountAndLaterPlace) {
  auto items = record_de(
      "<r><item><ganadas>12</ganadas><email>x@y</email></item>"
      "<item><ganadas>8</ganadas><email>me@y</email></item>"
      "<item><ganadas>8</ganadas><email>z@y</email></item>"
      "<item><ganadas>3</ganadas><email>me@y</email></item></r>");
  RecordStanding r = read_record_standing(items, "email", "me@y");
  EXPECT_EQ(r.record, 12u);
  EXPECT_EQ(r.misganadas, 3u);
  EXPECT_EQ(r.posicion, 4u);

  // A key found in no row leaves place 0, which no real row can have because places count from 1.
  // The record is filled in all the same.
  RecordStanding ausente = read_record_standing(items, "email", "nadie@y");
  EXPECT_EQ(ausente.record, 12u);
  EXPECT_EQ(ausente.posicion, 0u);

  // An empty key never matches a row that has none.
  auto sin_clave = record_de("<r><item><ganadas>4</ganadas></item></r>");
  // The missing idapple reads as empty text, so a plain comparison would call the two equal and
  // give place 1.
  EXPECT_EQ(read_record_standing(sin_clave, "idapple", "").posicion, 0u);

  // Without rows the record is unset, not 0.
  RecordStanding vacio = read_record_standing({}, "email", "me@y");
  EXPECT_FALSE(vacio.record);
  EXPECT_EQ(vacio.posicion, 0u);
}

// Two items carry Ganadas1; the last one counts, so the value is 4 and not 99.
TEST(ReadSummary, NullFieldsAndTheLastItem) {
  auto items = record_de(
      "<r><item><Ganadas1>99</Ganadas1></item><item>"
      "<Ganadas1>4</Ganadas1><Posg1>2</Posg1><Ganadas2>null</Ganadas2><Posg2>null</Posg2>"
      "<Ganadas3>0</Ganadas3><Posg3>17</Posg3><Ganadas4>null</Ganadas4><Posg4>null</Posg4>"
      "<Ganadas5>x1</Ganadas5><Posg5></Posg5></item></r>");
  // Tags count from 1 and the arrays from 0: Ganadas1 goes to index 0 and Ganadas5 to index 4.
  Summary r = read_summary(items);
  EXPECT_EQ(r.ganadas[0], 4u);
  EXPECT_EQ(r.posicion[0], 2u);
  EXPECT_FALSE(r.ganadas[1]);
  EXPECT_FALSE(r.posicion[1]);
  // Zero wins is a real count and must not turn into an unset one.
  EXPECT_EQ(r.ganadas[2], 0u);
  EXPECT_EQ(r.posicion[2], 17u);
  // Neither x1 nor an empty Posg5 is a number, so both stay unset, as null does.
  EXPECT_FALSE(r.ganadas[4]);
  EXPECT_FALSE(r.posicion[4]);
}

TEST(ReadRankingRows, RowsAndOwnRowByKeyNeverByName) {
  auto leidas = read_ranking_rows(
      "<r><item><nombre>Ana &amp; Co</nombre><ganadas>30</ganadas><photo>https://p/1.png</photo>"
      "<email>ana1@x</email></item><grupo>"
      "<item><nombre>Ana</nombre><ganadas>20</ganadas><email>ana2@x</email></item></grupo>"
      "<item><nombre><![CDATA[Luis <3]]></nombre><ganadas>10</ganadas><idapple>000123.abc</idapple></item></r>");
  ASSERT_TRUE(leidas);
  const auto& filas = *leidas;
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[0].nombre, "Ana & Co");
  EXPECT_EQ(filas[2].nombre, "Luis <3");
  EXPECT_FALSE(read_ranking_rows("<r><item><nombre>x</item>"));
  EXPECT_EQ(filas[0].photo, "https://p/1.png");
  EXPECT_EQ(filas[1].photo, "");
  EXPECT_EQ(filas[2].ganadas, 10u);
  // The flag chooses the key to compare: false for email, true for idapple. The nested item counts
  // in the order like the others, so ana2@x is row 2 with 20 wins.
  OwnRow google = find_own_row(filas, false, "ana2@x");
  EXPECT_EQ(google.miorden, 2u);
  EXPECT_EQ(google.misganadas, 20u);
  OwnRow apple = find_own_row(filas, true, "000123.abc");
  EXPECT_EQ(apple.miorden, 3u);
  // This address is in row 1, but only idapple is compared here, so nothing matches and the order
  // is 0.
  EXPECT_EQ(find_own_row(filas, true, "ana1@x").miorden, 0u);
}

TEST(ReadAppleProfile, LastItemCounts) {
  auto datos = read_apple_profile(record_de(
      "<r><item><nombre>A</nombre><email>a@x</email></item><item><nombre>B</nombre><email>b@x</email></item></r>"));
  ASSERT_TRUE(datos);
  EXPECT_EQ(datos->nombre, "B");
  EXPECT_EQ(datos->email, "b@x");
  EXPECT_FALSE(read_apple_profile({}));
}

// In these names the digit after j, or after multi, is 1 for submit, 2 for record and 4 for the
// full list. The word facil comes before the account name, and the multi routes leave it out
// although their pair holds fuerza::facil.
TEST(ScoreRoutes, EveryEndpointName) {
  using escoba::fuerza;
  using escoba::modo;
  struct Caso {
    modo m;
    fuerza f;
    const char* envia_apple;
    const char* record_google;
    const char* lista;
  } casos[] = {
      {modo::facil, fuerza::dificil, "/escoba/vur2edadovind2j1apple.php", "/escoba/vur2edadovind2j2google.php",
       "/escoba/vur2edadovind2j4.php"},
      {modo::facil, fuerza::facil, "/escoba/vur2edadovind2j1facilapple.php",
       "/escoba/vur2edadovind2j2facilgoogle.php", "/escoba/vur2edadovind2j4facil.php"},
      {modo::medio, fuerza::dificil, "/escoba/vur2edadovind4j1apple.php", "/escoba/vur2edadovind4j2google.php",
       "/escoba/vur2edadovind4j4.php"},
      {modo::medio, fuerza::facil, "/escoba/vur2edadovind4j1facilapple.php",
       "/escoba/vur2edadovind4j2facilgoogle.php", "/escoba/vur2edadovind4j4facil.php"},
      {modo::multi, fuerza::facil, "/escoba/vur2edadovmulti1apple.php", "/escoba/vur2edadovmulti2google.php",
       "/escoba/vur2edadovmulti4.php"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(score_route({c.m, c.f}, ScoreOperation::submit, AccountKind::apple), c.envia_apple);
    EXPECT_EQ(score_route({c.m, c.f}, ScoreOperation::record, AccountKind::google), c.record_google);
    EXPECT_EQ(full_list_route({c.m, c.f}), c.lista);
  }
  EXPECT_EQ(summary_route(AccountKind::apple), "/escoba/vur2edadovind2j5facilapple.php");
  EXPECT_EQ(summary_route(AccountKind::google), "/escoba/vur2edadovind2j5facilgoogle.php");
  // The texts do not map word for word: dificil as the first one, together with facil, gives the
  // multi mode.
  EXPECT_EQ(score_kind_of_texts("dificil", "facil").dificultad, escoba::modo::multi);
}

}  // namespace
}  // namespace velmora::accounts

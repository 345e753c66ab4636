// Requests the server refuses: no or bad token, a key variable that is not
// the token's account, bad variables, wrong paths and methods. Each gets its
// status and changes nothing.

#include "service_fixture.h"

namespace velmora::testing {
namespace {

// One refused request and the status it must get. The what text is shown when a row fails, so it
// should tell the rows apart.
struct Refusal {
  const char* what;
  scores::Method method;
  const char* path;
  std::string token;
  std::string body;
  int status;
};

// These strings have to stay above kRefusals: objects in one source file are initialised from top
// to bottom, and the table copies them while it is being built.
const std::string kAna = "ana@example.com";
const std::string kZoe = "001.apple.zoe";
// Names Ana as the player. Rows pair it with a wrong token, path or method, or append to it, so
// that the refusal comes from that one change.
const std::string kAnaWin = form({{"nombre", "Ana"}, {"email", kAna}, {"photo", ""}});
const std::string kZoeWin = form({{"idapple", kZoe}, {"nombre", "Zoe"}, {"email", ""}});
constexpr auto kPost = scores::Method::post;
constexpr auto kGet = scores::Method::get;

// Each row breaks one thing. The Apple token for Ana carries the same text as the key variable, so
// it is refused for its account kind, not its text. %G1 is not hexadecimal, while %C3%28 decodes
// but is not UTF-8. The long photo address is 15 + 500 = 515 bytes, over the limit of 512, and the
// last body passes 9000 bytes, which must give 413 before its unknown variable x matters.
const Refusal kRefusals[] = {
    // 401: who is speaking is not who the request names
    {"no token", kPost, "/escoba/vur2edadovind2j1google.php", "", kAnaWin, 401},
    {"refused token", kPost, "/escoba/vur2edadovind2j1google.php", "forged", kAnaWin, 401},
    {"no token on a list", kGet, "/escoba/vur2edadovind2j4.php", "", "", 401},
    {"other e-mail", kPost, "/escoba/vur2edadovind2j1google.php", google_token("eva@example.com"),
     kAnaWin, 401},
    {"Apple token, Google key", kPost, "/escoba/vur2edadovind2j1google.php", apple_token(kAna),
     kAnaWin, 401},
    {"other Apple id", kPost, "/escoba/vur2edadovind4j1apple.php", apple_token("001.other"),
     kZoeWin, 401},
    {"Google token, Apple key", kPost, "/escoba/vur2edadovind4j1apple.php", google_token(kZoe),
     kZoeWin, 401},
    {"summary of another", kPost, "/escoba/vur2edadovind2j5facilgoogle.php",
     google_token("eva@example.com"), form({{"email", kAna}}), 401},
    {"profile of another", kPost, "/escoba/recuperadatosapple.php", apple_token("001.other"),
     form({{"idapple", kZoe}}), 401},
    {"save over another", kPost, "/escoba/grabadatosapple.php", apple_token("001.other"),
     form({{"idapple", kZoe}, {"nombre", "X"}, {"email", "x@y"}}), 401},
    {"delete another Google", kPost, "/escoba/borradatosgoogle.php",
     google_token("eva@example.com"), form({{"email", kAna}}), 401},
    {"delete another Apple", kPost, "/escoba/borradatosapple.php", apple_token("001.other"),
     form({{"idapple", kZoe}}), 401},
    // 400: the variables themselves
    {"no key variable", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     form({{"nombre", "Ana"}}), 400},
    {"bad escape", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     "email=ana%40example.com&nombre=%G1", 400},
    {"repeated variable", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     kAnaWin + "&email=" + kAna, 400},
    {"name not UTF-8", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     "email=ana%40example.com&nombre=%C3%28", 400},
    {"name too long", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     form({{"email", kAna}, {"nombre", std::string(101, 'a')}}), 400},
    {"plain http photo", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     form({{"email", kAna}, {"nombre", "Ana"}, {"photo", "http://photos.test/a.png"}}), 400},
    {"script photo", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     form({{"email", kAna}, {"nombre", "Ana"}, {"photo", "javascript:alert(1)"}}), 400},
    {"photo too long", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     form({{"email", kAna}, {"photo", "https://p.test/" + std::string(500, 'a')}}), 400},
    // the request itself
    {"unknown path", kPost, "/escoba/vur2edadovind9j1google.php", google_token(kAna), kAnaWin, 404},
    {"GET on a submission", kGet, "/escoba/vur2edadovind2j1google.php", google_token(kAna), "", 405},
    {"POST on a list", kPost, "/escoba/vur2edadovind2j4.php", google_token(kAna), "", 405},
    {"body too large", kPost, "/escoba/vur2edadovind2j1google.php", google_token(kAna),
     kAnaWin + "&x=" + std::string(9000, 'a'), 413},
};

using RefusalTest = ServiceTest;

TEST_P(RefusalTest, EachRefusalHasItsStatusAndChangesNothing) {
  // Zoe's win and profile are stored first, so that the rows that save over her or delete her have
  // something to damage.
  apple_wins("/escoba/vur2edadovind4j1apple.php", kZoe, 1);
  post("/escoba/grabadatosapple.php", apple_token(kZoe),
       form({{"idapple", kZoe}, {"nombre", "Zoe"}, {"email", "zoe@icloud.test"}}));
  // All rows run against the same server without a reset, so the checks after the loop cover their
  // combined effect. A wrong status does not stop the loop, and the trace names the row it belongs
  // to.
  for (const Refusal& refusal : kRefusals) {
    SCOPED_TRACE(refusal.what);
    // The GET branch sends no body, so a body given in a GET row would be ignored.
    const auto answer = refusal.method == kPost ? post(refusal.path, refusal.token, refusal.body)
                                                : get(refusal.path, refusal.token);
    EXPECT_EQ(answer.status, refusal.status) << *answer.body;
  }
  // The refused wins for Ana were aimed at this kind, so a single one that slipped through would
  // show up as a row here.
  EXPECT_TRUE(items(get("/escoba/vur2edadovind2j4.php", google_token(kAna))).empty());
  // Two refused requests tried to add a win for Zoe in this kind, and one tried to delete her. A
  // count still at 1 rules out both effects.
  const auto four = items(get("/escoba/vur2edadovind4j4.php", apple_token(kZoe)));
  ASSERT_EQ(four.size(), 1u);
  EXPECT_EQ(four[0].at("ganadas"), "1");
  const auto profile =
      items(post("/escoba/recuperadatosapple.php", apple_token(kZoe), form({{"idapple", kZoe}})));
  ASSERT_EQ(profile.size(), 1u);
  // The refused save carried the name X, so finding Zoe shows that it was not written; finding a
  // profile at all shows that the refused deletion did not remove it.
  EXPECT_EQ(profile[0].at("nombre"), "Zoe");
}

TEST_P(RefusalTest, LoopbackPhotosOnlyWhenTheOperatorAllowsThem) {
  // The same body is sent twice, so the operator's setting is the one thing that can turn 400 into
  // 200.
  const std::string body =
      form({{"email", kAna}, {"nombre", "Ana"}, {"photo", "http://127.0.0.1:8123/ana.png"}});
  EXPECT_EQ(post("/escoba/vur2edadovind2j1google.php", google_token(kAna), body).status, 400);
  // Starts from a copy of the defaults and changes one field. The server is then restarted, since
  // the settings are handed over at that point.
  auto settings = default_settings();
  settings.allow_loopback_photos = true;
  restart(settings);
  EXPECT_EQ(post("/escoba/vur2edadovind2j1google.php", google_token(kAna), body).status, 200);
}

// Refusals are checked on both databases, because the promise that nothing changed depends on what
// the store kept.
INSTANTIATE_TEST_SUITE_P(Scores, RefusalTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backend_name(info.param); });

}  // namespace
}  // namespace velmora::testing

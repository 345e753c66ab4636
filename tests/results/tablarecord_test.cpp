// The result screen on the headless stage: kind texts and statistics, the
// win submission by account and kind, the record panel, the sign-in prompt
// and its follow-up, and the no-internet notice.
#include "accounts/tablarecord.h"
#include "accounts/textos_puntos.h"
#include "platform/store/memory_backend.h"
#include "tests/results/score_screen_fixture.h"

namespace velmora::accounts {
namespace {

using escoba::fuerza;
using escoba::modo;

const char* kRecordGoogle2Facil = "/escoba/vur2edadovind2j2facilgoogle.php";
const char* kEnvioGoogle2Facil = "/escoba/vur2edadovind2j1facilgoogle.php";
const char* kSondeo = "/sondeo";

class TablaRecordTest : public testing::ScoreScreenFixture {
 protected:
  int avisos = 0, menus = 0, logins = 0, rankings = 0;
  std::unique_ptr<tablarecord> pantalla;

  // Puts a new screen on the stage for one finished game. An empty session stands for a player who
  // is not signed in. The logApple hook is set only when apple_disponible is true, and that hook
  // is what makes the screen offer the Apple button. The counters are not reset between calls, so
  // a test that opens two screens reads running totals.
  void abre(ScoreSession sesion, bool hasganado, ScoreKind tipo = {modo::facil, fuerza::facil},
            bool apple_disponible = false) {
    TablaRecordHooks hk;
    hk.menubt = [this] { ++menus; };
    hk.recordbt = [this] { ++rankings; };
    hk.logfacebook = [this] { ++logins; };
    if (apple_disponible) hk.logApple = [this] { ++logins; };
    hk.errorcarga = [this] { ++avisos; };
    // The four counts are games started and won of this kind, then started and won in all. With 3,
    // 1, 7 and 2 the screen shows 1 of 3 as 33,33 % and 2 of 7 as 28,57 %.
    TablaFinal datos{tipo, hasganado, {3, 1, 7, 2}, std::move(sesion)};
    pantalla = std::make_unique<tablarecord>(library, &cliente, std::move(datos), std::move(hk));
    h.stage.add_child(pantalla->pantalla());
  }
};

TEST_F(TablaRecordTest, KindAndStatisticsTexts) {
  struct Caso {
    ScoreKind tipo;
    const char* texto;
  } casos[] = {
      {{modo::facil, fuerza::facil}, "INDIVIDUAL 2 JUG FACIL"},
      {{modo::medio, fuerza::dificil}, "INDIVIDUAL 4 JUG DIFICIL"},
      {{modo::multi, fuerza::facil}, "MULTIJUGADOR"},
  };
  for (const Caso& c : casos) {
    abre({}, false, c.tipo);
    EXPECT_EQ(texto("tipopartida1"), c.texto);
    EXPECT_EQ(texto("tipopartida2"), c.texto);  // online too: never "MUTIJUGADOR"
    // The online case comes last and stays on the stage, because the checks after the loop read
    // its statistics and press its menu button.
    if (c.tipo.dificultad != modo::multi) pantalla->pantalla()->remove_from_parent();
  }
  EXPECT_EQ(texto("partjugtipo"), "3 PARTIDAS");
  EXPECT_EQ(texto("partgantipo"), "1 PARTIDAS");
  EXPECT_EQ(texto("porcentipo"), "33,33 %");
  EXPECT_EQ(texto("partjugtotal"), "7");
  EXPECT_EQ(texto("partgantotal"), "2");
  EXPECT_EQ(texto("porcentotal"), "28,57 %");
  EXPECT_TRUE(toca("menubt"));
  EXPECT_EQ(menus, 1);
}

// Three easy two-seat games, one four-seat game and one online game make 5 started. One easy win
// and one online win make 2 won, while the per-kind figures stay at 3 and 1.
TEST(EstadisticasDe, TotalsCountEveryKindOnlineIncluded) {
  LocalStatistics memoria(platform::make_memory_store());
  for (int i = 0; i < 3; ++i) memoria.count_started("facil", "facil");
  memoria.count_won("facil", "facil");
  memoria.count_started("medio", "dificil");
  memoria.count_started("multi", "");
  memoria.count_won("multi", "");
  GameCounts e = game_counts_of(memoria, "facil", "facil");
  EXPECT_EQ(e.started_of_kind, 3u);
  EXPECT_EQ(e.won_of_kind, 1u);
  EXPECT_EQ(e.started_in_all, 5u);
  EXPECT_EQ(e.won_in_all, 2u);
}

TEST_F(TablaRecordTest, SignedInWinIsSentThenTheRecordPanelReads) {
  abre(google(), true);
  // The general waiting sign stays up until the submission is answered. The panel does not exist
  // before that, so the list it reads already has the new win.
  EXPECT_TRUE(se_ve("esperando"));
  EXPECT_TRUE(se_ve("recordbt"));
  ASSERT_EQ(enviadas(kEnvioGoogle2Facil), 1);
  // The body is form-encoded: @ becomes %40, and the colon and slashes of the photo address become
  // %3A and %2F.
  EXPECT_EQ(http.requests()[0].body, "nombre=Ana&email=ana%40x&photo=https%3A%2F%2Fp%2Fana.png");
  EXPECT_EQ(pantalla->panel(), nullptr);
  responde(kEnvioGoogle2Facil, "ok");
  ASSERT_NE(pantalla->panel(), nullptr);
  EXPECT_FALSE(se_ve("esperando"));
  EXPECT_EQ(enviadas(kSondeo), 1);
  EXPECT_TRUE(se_ve("esperamc"));
  EXPECT_FALSE(se_ve("puntosrecord"));
  // The first row gives the record, 40. The player's own row is matched by e-mail, and its place
  // in the list gives the position: second row, so nº 2.
  responde(kRecordGoogle2Facil,
           "<r><item><ganadas>40</ganadas><email>o@x</email></item>"
           "<item><ganadas>9</ganadas><email>ana@x</email></item></r>");
  EXPECT_EQ(texto("puntosrecord"), "40");
  EXPECT_EQ(texto("puntostu"), "9");
  EXPECT_EQ(texto("posicion"), "nº 2");
  EXPECT_TRUE(se_ve("puntostu"));
  EXPECT_FALSE(se_ve("esperamc"));
  h.loop.advance(100);
  EXPECT_FALSE(h.stage.wants_frame());  // no hidden waiting sign keeps turning
  EXPECT_TRUE(toca("recordbt"));
  EXPECT_EQ(rankings, 1);
}

// A lost game has nothing to submit, so the panel opens at once and asks for the list. The one row
// belongs to another Apple id, so the record is shown but the player gets the no-level text, with
// the own-points field still visible.
TEST_F(TablaRecordTest, LostGameSendsNothingAndAbsentPlayerHasNoLevel) {
  abre(apple(), false, {modo::medio, fuerza::dificil});
  EXPECT_EQ(enviadas("/escoba/vur2edadovind4j1apple.php"), 0);
  ASSERT_NE(pantalla->panel(), nullptr);
  responde("/escoba/vur2edadovind4j2apple.php", "<r><item><ganadas>5</ganadas><idapple>zz</idapple></item></r>");
  EXPECT_EQ(texto("puntosrecord"), "5");
  EXPECT_EQ(texto("posicion"), "sin nivel");
  EXPECT_TRUE(se_ve("puntostu"));
}

TEST_F(TablaRecordTest, NoNetworkNoticeOnlyForSinglePlayerWins) {
  abre(google(), true);
  sin_red(kEnvioGoogle2Facil);
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(pantalla->panel(), nullptr);
  EXPECT_TRUE(se_ve("esperando"));

  // The counter still holds the 1 from the first screen, so finding 1 again below means that the
  // online failure added no notice.
  abre(google(), true, {modo::multi, fuerza::facil});
  sin_red("/escoba/vur2edadovmulti1google.php");
  EXPECT_EQ(avisos, 1);  // online: nothing reported, still waiting
  EXPECT_EQ(pantalla->panel(), nullptr);
}

// The probe runs beside the list request. Its failure is reported even though the lost game has
// already opened the panel, and the panel stays.
TEST_F(TablaRecordTest, ProbeFailureAfterTheAnswerStillShowsTheNotice) {
  abre(google(), false);
  sin_red(kSondeo);
  EXPECT_EQ(avisos, 1);
  EXPECT_NE(pantalla->panel(), nullptr);
}

// The answer breaks off before the item and the root are closed. No figure is taken from it,
// although the 40 could be read.
TEST_F(TablaRecordTest, RecordListThatIsNotXmlKeepsTheWaitingSign) {
  abre(google(), false);
  responde(kRecordGoogle2Facil, "<r><item><ganadas>40</ganadas>");
  EXPECT_TRUE(se_ve("esperamc"));
  EXPECT_FALSE(se_ve("puntosrecord"));
}

// Sign-in may be reported more than once. The second call comes while the submission is still in
// flight and the third after the panel has opened; neither may send the win again, or one game
// would count twice.
TEST_F(TablaRecordTest, PromptThenSignInSendsTheWinOnce) {
  abre({}, true);
  EXPECT_FALSE(se_ve("esperando"));
  EXPECT_FALSE(se_ve("recordbt"));
  EXPECT_TRUE(se_ve("loginfb"));
  EXPECT_FALSE(se_ve("loginios"));  // no Apple sign-in on this device
  EXPECT_TRUE(http.requests().empty());
  EXPECT_TRUE(toca("loginfb"));
  EXPECT_EQ(logins, 1);
  pantalla->conectado(google());
  pantalla->conectado(google());
  EXPECT_EQ(pantalla->faceconecta1(), nullptr);
  EXPECT_FALSE(se_ve("loginfb"));
  EXPECT_TRUE(se_ve("esperando"));
  EXPECT_TRUE(se_ve("recordbt"));
  EXPECT_EQ(enviadas(kEnvioGoogle2Facil), 1);
  EXPECT_EQ(enviadas(kSondeo), 1);
  // An empty body is an answer too: the panel opens on it just as it does on ok.
  responde(kEnvioGoogle2Facil, "");
  EXPECT_NE(pantalla->panel(), nullptr);
  pantalla->conectado(google());
  EXPECT_EQ(enviadas(kEnvioGoogle2Facil), 1);
}

TEST_F(TablaRecordTest, PromptOffersAppleWhereItIsSupported) {
  abre({}, false, {modo::facil, fuerza::facil}, true);
  EXPECT_TRUE(se_ve("loginios"));
  EXPECT_TRUE(toca("loginios"));
  EXPECT_EQ(logins, 1);
  pantalla->conectado(apple());
  EXPECT_EQ(enviadas("/escoba/vur2edadovind2j1facilapple.php"), 0);  // a lost game: the panel at once
  EXPECT_NE(pantalla->panel(), nullptr);
  EXPECT_EQ(enviadas("/escoba/vur2edadovind2j2facilapple.php"), 1);
}

// The screen is destroyed with its submission unanswered. No request may be left waiting, or a
// late answer could arrive for a screen that is gone.
TEST_F(TablaRecordTest, ClosingTheScreenCancelsWhatItWaitsFor) {
  abre(google(), true);
  pantalla.reset();
  EXPECT_EQ(http.waiting_count(), 0u);
}

}  // namespace
}  // namespace velmora::accounts

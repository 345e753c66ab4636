// The rankings on the headless stage: the entry screen's summary, its
// no-network notice, and the list screen's pages, own cell and pictures.
#include "accounts/rankings/eligepuntos.h"
#include "platform/display/clip.h"
#include "tests/results/score_screen_fixture.h"

namespace velmora::accounts {
namespace {

const char* kResumenGoogle = "/escoba/vur2edadovind2j5facilgoogle.php";
const char* kLista2Dificil = "/escoba/vur2edadovind2j4.php";

// Drives the screens with answers given by hand: a test opens the entry screen, answers its
// summary request, taps an entry and answers the list request. Pictures wait in the same way until
// a test hands one over.
class RankingsTest : public testing::ScoreScreenFixture {
 protected:
  std::vector<std::string> pedidas;  // picture addresses asked for
  // Kept by address, so a test chooses when a picture arrives, even after its screen has closed. A
  // second request for one address replaces the first callback.
  std::map<std::string, std::function<void(platform::DisplayObject::Ptr)>> fotos;
  // Only records the request and never answers by itself. The context takes this member's address;
  // entrada is declared later and so is destroyed first.
  platform::FetchPicture carga_foto = [this](const std::string& url,
                                             std::function<void(platform::DisplayObject::Ptr)> llega) {
    pedidas.push_back(url);
    fotos[url] = std::move(llega);
  };
  std::unique_ptr<eligepuntos> entrada;
  int cerradas = 0;

  // The session must hold an account, since it is dereferenced here without a check.
  void abre(const ScoreSession& sesion) {
    RankingsContext ctx{h.loop, library, &cliente, &carga_foto, sesion};
    entrada = std::make_unique<eligepuntos>(ctx, *sesion.account(), [this] { ++cerradas; });
    h.stage.add_child(entrada->pantalla());
  }
  // A list of n players; the player "me@x" at place `mia` (0: absent).
  static std::string lista(int n, int mia = 0) {
    std::string xml = "<r>";
    for (int i = 1; i <= n; ++i) {
      std::string email = i == mia ? "me@x" : "p" + std::to_string(i) + "@x";
      std::string photo = i % 2 ? "<photo>https://p/" + std::to_string(i) + ".png</photo>" : "";
      xml += "<item><nombre>Jugador " + std::to_string(i) + "</nombre><ganadas>" + std::to_string(1000 - i) +
             "</ganadas>" + photo + "<email>" + email + "</email></item>";
    }
    return xml + "</r>";
  }
  // The order matters: entries take no taps until the summary has been answered, and the list is
  // requested only by the tap. The result is entrada's current list screen, so it must not be used
  // once that screen is closed or entrada is reset.
  pantallapuntuacioneslista* abre_lista(int n, int mia = 0) {
    abre({true, false, {"Yo", "me@x", "https://p/me.png", ""}});
    responde(kResumenGoogle, "<r><item><Ganadas1>3</Ganadas1><Posg1>2</Posg1></item></r>");
    EXPECT_TRUE(toca("ganadasfacil"));
    responde(kLista2Dificil, lista(n, mia));
    return entrada->lista();
  }
  // The index counts from 0 within the page shown, not over the whole ranking: on the second page
  // row 0 is place 51. Rows scrolled out of the window have no object and give "(none)".
  std::string fila(std::size_t i, std::string_view campo) const {
    const auto& vivas = entrada->lista()->tabla()->lista()->live();
    auto it = vivas.find(i);
    return it == vivas.end() ? "(none)" : texto_de(*it->second, campo);
  }
  static std::string texto_de(const platform::DisplayObject& o, std::string_view campo) {
    return accounts::texto(o, campo);
  }
};

TEST_F(RankingsTest, SummaryFillsTheFiveEntriesAndMakesThemTappable) {
  abre({true, false, {"Ana", "ana@x", "https://p/a.png", ""}});
  EXPECT_EQ(http.requests()[0].body, "email=ana%40x&photo=https%3A%2F%2Fp%2Fa.png");
  EXPECT_TRUE(se_ve("esperando"));
  EXPECT_FALSE(toca("ganadasmedio"));  // not before the summary
  EXPECT_EQ(entrada->lista(), nullptr);
  // The numbered pairs fill the entries in the order of the cases below. "null" and 0 must stay
  // apart: a null pair reads "sin nivel" with no points, while 0 wins at place 9 still reads "0
  // partidas" and "nº 9".
  responde(kResumenGoogle,
           "<r><item><Ganadas1>12</Ganadas1><Posg1>4</Posg1><Ganadas2>null</Ganadas2><Posg2>null</Posg2>"
           "<Ganadas3>1</Ganadas3><Posg3>80</Posg3><Ganadas4>null</Ganadas4><Posg4>null</Posg4>"
           "<Ganadas5>0</Ganadas5><Posg5>9</Posg5></item></r>");
  struct Caso {
    const char* entrada;
    const char* tipopunt;
    const char* puntos;
    const char* orden;
  } casos[] = {
      {"ganadasfacil", "individual dificil 2 jug", "12 partidas", "nº 4"},
      {"ganadasfacilfacil", "individual facil 2 jug", "", "sin nivel"},
      {"ganadasmedio", "individual dificil 4 jug", "1 partidas", "nº 80"},
      {"ganadasmediofacil", "individual facil 4 jug", "", "sin nivel"},
      {"ganadasdificil", "multijugador", "0 partidas", "nº 9"},
  };
  for (const Caso& c : casos) {
    const platform::DisplayObject* e = h.stage.find(c.entrada);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(texto_de(*e, "tipopunt"), c.tipopunt);
    EXPECT_EQ(texto_de(*e, "puntos"), c.puntos);
    EXPECT_EQ(texto_de(*e, "orden"), c.orden);
    EXPECT_FALSE(se_ve(e->find("esperando")));
  }
  EXPECT_TRUE(toca("ganadasmedio"));
  ASSERT_NE(entrada->lista(), nullptr);
  EXPECT_EQ(http.requests().back().url, url("/escoba/vur2edadovind4j4.php"));
  // The list request is still unanswered, so the title has to come from the entry tapped and not
  // from the answer.
  EXPECT_EQ(texto("tablatxt"), "INDIVIDUAL DIFICIL 4 JUG");
}

TEST_F(RankingsTest, NoNetworkForTheSummaryShowsTheNoticeInsideAndEntriesStayDeaf) {
  // With the two flags swapped, the summary goes to another address and identifies the player by
  // idapple alone, without email or photo.
  abre({false, true, {"Luis", "", "", "000123.abc"}});
  EXPECT_EQ(http.requests()[0].url, url("/escoba/vur2edadovind2j5facilapple.php"));
  EXPECT_EQ(http.requests()[0].body, "idapple=000123.abc");
  sin_red("/escoba/vur2edadovind2j5facilapple.php");
  EXPECT_FALSE(entrada->listo());
  // The notice is recognised as the screen's last child by its scale of 0.7; once it is gone, the
  // last child has another scale.
  EXPECT_EQ(entrada->pantalla()->children().back()->scale_x(), 0.7);
  h.stage.touch(250, 350);  // a tap on the notice removes it
  h.loop.advance(20);
  EXPECT_NE(entrada->pantalla()->children().back()->scale_x(), 0.7);
  // Passes if the tap is refused or if it opens no list; either way the entry has led nowhere.
  EXPECT_FALSE(toca("ganadasfacil") && entrada->lista());
  EXPECT_TRUE(toca("volverbt"));
  EXPECT_EQ(cerradas, 1);
}

TEST_F(RankingsTest, PagesOfFiftyAt0_50And51Players) {
  struct Caso {
    int jugadores;
    const char* numpant;
    bool flecha;
    std::size_t filas;
  } casos[] = {{0, "0 - 0", false, 0}, {50, "1 - 50", false, 50}, {51, "1 - 50", true, 50}};
  // 50 and 51 players both show 50 rows, and only the 51st makes the down arrow appear. With no
  // players the range reads "0 - 0", not "1 - 0".
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.jugadores);
    auto* l = abre_lista(c.jugadores);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(texto("numpant"), c.numpant);
    EXPECT_EQ(se_ve("flechadown"), c.flecha);
    EXPECT_FALSE(se_ve("flechaup"));
    EXPECT_EQ(l->tabla()->lista()->entries(), c.filas);
    EXPECT_EQ(texto("tablatxt"), "INDIVIDUAL DIFICIL 2 JUG (GENERAL)");
    // The own cell: absent player, no position and "sin nivel".
    platform::DisplayObject& mia = *l->tabla()->celdamia().objeto();
    EXPECT_EQ(texto_de(mia, "orden"), "");
    EXPECT_EQ(texto_de(mia, "puntos"), "sin nivel");
    EXPECT_EQ(texto_de(mia, "nombre"), "TU");
    // The old screen leaves the stage before the next round, or lookups by name could find its
    // texts and arrows instead of the new ones.
    entrada->pantalla()->remove_from_parent();
    entrada.reset();
  }
}

TEST_F(RankingsTest, SecondPageCarriesOverallPositionsAndArrowsTurnRound) {
  // With 51 players and the own one last, the second page holds a single row. It must show 51, its
  // place in the whole ranking, though its index in the page is 0.
  auto* l = abre_lista(51, 51);
  EXPECT_EQ(l->miorden(), 51u);
  EXPECT_EQ(fila(0, "orden"), "1");
  EXPECT_EQ(fila(0, "nombre"), "Jugador 1");
  EXPECT_EQ(fila(0, "puntos"), "999");
  ASSERT_TRUE(toca("flechadown"));
  EXPECT_EQ(texto("numpant"), "51 - 51");
  EXPECT_EQ(l->tabla()->pantalla(), 2u);
  EXPECT_EQ(l->tabla()->lista()->entries(), 1u);
  EXPECT_EQ(fila(0, "orden"), "51");
  EXPECT_FALSE(se_ve("flechadown"));
  EXPECT_TRUE(se_ve("flechaup"));
  // The own cell takes its points from the list answer: place 51 has 1000 - 51 = 949 wins.
  platform::DisplayObject& mia = *l->tabla()->celdamia().objeto();
  EXPECT_EQ(texto_de(mia, "orden"), "51");
  EXPECT_EQ(texto_de(mia, "puntos"), "949");
  ASSERT_TRUE(toca("flechaup"));
  EXPECT_EQ(texto("numpant"), "1 - 50");
  EXPECT_FALSE(se_ve("flechaup"));
  EXPECT_TRUE(se_ve("flechadown"));
}

TEST_F(RankingsTest, PicturesAreFetchedByAddressAndReplaceTheWaitingSign) {
  auto* l = abre_lista(3);
  // Rows 1 and 3 have photos; the own cell shows the Google player's own.
  EXPECT_EQ(pedidas, (std::vector<std::string>{"https://p/1.png", "https://p/3.png", "https://p/me.png"}));
  const auto& vivas = l->tabla()->lista()->live();
  platform::DisplayObject* sitio1 = vivas.at(0)->find("foto");
  platform::DisplayObject* sitio2 = vivas.at(1)->find("foto");
  EXPECT_TRUE(sitio1->find("esperando")->visible());
  EXPECT_FALSE(sitio2->find("esperando")->visible());  // no photo: the default figure
  EXPECT_TRUE(sitio2->find("pictureapple")->visible());
  auto foto = std::make_shared<platform::RectangleShape>(platform::Rect{0, 0, 200, 100}, platform::Color{}, 1);
  fotos["https://p/1.png"](foto);
  EXPECT_FALSE(sitio1->find("esperando")->visible());
  EXPECT_EQ(foto->parent(), sitio1);
  // The 200 x 100 picture is fitted to 80 x 80 by scaling each side on its own, 0.4 across and 0.8
  // down, so its proportions are not kept.
  EXPECT_DOUBLE_EQ(foto->width(), 80);
  EXPECT_DOUBLE_EQ(foto->height(), 80);
  // A picture that arrives after its page has gone lands nowhere.
  ASSERT_TRUE(toca(l->pantalla()->find("volverbt")));
  h.loop.advance(20);
  EXPECT_EQ(entrada->lista(), nullptr);
  // The test still holds this callback although the row that asked for it has gone, so calling it
  // must do no harm and leave the entry screen in view.
  fotos["https://p/3.png"](std::make_shared<platform::DisplayObject>());
  EXPECT_TRUE(se_ve("ganadasfacil"));
}

TEST_F(RankingsTest, AListThatNeverAnswersKeepsWaitingAndBackStillWorks) {
  abre({true, false, {"Yo", "me@x", "", ""}});
  // An empty item is enough of a summary to let the entries take taps.
  responde(kResumenGoogle, "<r><item/></r>");
  ASSERT_TRUE(toca("ganadasfacil"));
  responde(kLista2Dificil, "<r><item><nombre>x");  // not XML: no answer
  EXPECT_TRUE(se_ve(entrada->lista()->pantalla()->find("esperando")));
  // No table is built without a readable answer, so callers must expect null here while the
  // waiting sign shows.
  EXPECT_EQ(entrada->lista()->tabla(), nullptr);
  ASSERT_TRUE(toca(entrada->lista()->pantalla()->find("volverbt")));
  h.loop.advance(20);
  EXPECT_EQ(entrada->lista(), nullptr);
  // Back on the list returns to the entry screen only; the closing callback belongs to the entry
  // screen's own back button.
  EXPECT_EQ(cerradas, 0);
}

}  // namespace
}  // namespace velmora::accounts

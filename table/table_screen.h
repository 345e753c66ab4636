#pragma once
// The table screen `pantallados`, an instance of the library's `pantalla2`,
// with the controls the game uses (`jugar_bt`, `renunciar_bt`, `tabla_bt`,
// `homebt`, `confbt`), the draw pile `baraja` (a `taco`), the seat boxes
// `cuadrosap`, the score box `cuadropuntos`, the winner box and the next-deal
// and end-of-game buttons. Cards, borders and banners are its children too,
// added on top as the game goes.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/clip.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "table/score_box.h"
#include "table/seat_box.h"
#include "table/turn_controls.h"

namespace velmora::table {

class TableScreen {
 public:
  TableScreen(platform::Stage& stage, const platform::Library& library, int numjugadores,
              const std::string& nombre, const std::string& foto);
  ~TableScreen();
  TableScreen(const TableScreen&) = delete;
  TableScreen& operator=(const TableScreen&) = delete;

  platform::DisplayObject& root() { return *root_; }
  const platform::Library& library() const { return library_; }
  platform::Stage& stage() { return stage_; }

  platform::DisplayObject& jugar_bt() { return control("jugar_bt"); }
  platform::DisplayObject& renunciar_bt() { return control("renunciar_bt"); }
  platform::DisplayObject& tabla_bt() { return control("tabla_bt"); }
  platform::DisplayObject& homebt() { return control("homebt"); }
  platform::DisplayObject& confbt() { return control("confbt"); }
  // JUGAR, RENUNCIO and the table button, for the own turn.
  TurnControls turn_controls();

  platform::DisplayObject& baraja() { return *baraja_; }
  // The draw pile shows the back of the deck style in use.
  void muestrabaraja(int tipobar);
  SeatBox& cuadroap(int seat) { return *cuadrosap_[seat - 1]; }
  ScoreBox& cuadropuntos() { return cuadropuntos_; }
  // The table button shows the score box while it is pressed or pointed at.
  // While it shows, the box stands over a patch of the bare felt, so the cards
  // beneath never show through it.
  void muestratabla();    // score box on top at opacity 0.85
  void nomuestratabla();  // hidden again, opacity 1
  void muestrapuntos();   // the score table of a finished deal, opacity 1
  // A card came to rest: a score box on show goes back over it. A card in
  // flight passes over the box; once it lies still the box hides it.
  void raise_score_box();
  // A seat's escoba count: on its seat box (screen seat `box`) and in its
  // row of the score table (`row`, the seat as the game numbers it).
  void anota_escoba(int box, int row, int escobas);
  platform::DisplayObject& score_backing() { return *felt_; }

  // The next-deal (`final` false) or end-of-game button, and the winner box.
  void muestrajnuevo(bool final, std::function<void()> pressed);
  void quitajnuevo();
  platform::DisplayObject* jnuevo() const { return jnuevo_.get(); }
  void muestraganador(const std::string& mensaje);
  platform::DisplayObject* cuadroganador() const { return cuadroganador_.get(); }
  std::string ganador_tx() const;


 private:
  platform::DisplayObject& control(const char* name);
  void wire_tabla_bt();
  void build_felt();
  void show_score_box(double opacity);
  platform::Stage& stage_;
  const platform::Library& library_;
  std::shared_ptr<platform::DisplayObject> root_;
  std::shared_ptr<platform::DisplayObject> baraja_;
  std::array<std::unique_ptr<SeatBox>, 4> cuadrosap_;
  ScoreBox cuadropuntos_;
  std::shared_ptr<platform::DisplayObject> felt_;  // the felt under the score box, cut to its size
  std::shared_ptr<platform::DisplayObject> jnuevo_;
  std::shared_ptr<platform::DisplayObject> cuadroganador_;
};

// Shows a two-state control: a clip shows frame 2 when on and 1 when off; a
// plain sprite shows its child "on" or "off".
void muestraestado(platform::DisplayObject& control, bool on);

}  // namespace velmora::table

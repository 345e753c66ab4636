#pragma once
// The tutorial screen `modojuego`: the scripted lesson of `leccion` on the
// screen, its cards, flights and borders on the table view every table uses,
// with its own banners and the stars of the cards it teaches about. The own
// turn is the one every table plays (touches, keys, JUGAR and RENUNCIO);
// the script only says which cards answer at each step. It shares nothing
// else with a running game: no game state, no capture search, no computer
// player, no points and no statistics. It starts as soon as it is built and
// runs until `volver`.
//
// Beyond the script: any throw hides `texto1` too, so an unexpected move at
// the first capture does not leave that banner over the later steps.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/key.h"
#include "platform/display/library.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/text_field.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"
#include "table/border_shape.h"
#include "table/card_view.h"
#include "table/table_turn.h"
#include "table/table_view.h"
#include "tutorial/cartel.h"
#include "tutorial/leccion.h"

namespace velmora::tutorial {

class modojuego {
 public:
  // `lanza` plays the throw sound (the owner checks the sound switch);
  // `al_cerrar` runs once the back button has closed the screen, and may
  // destroy this object.
  modojuego(platform::EventLoop& loop, const platform::Library& library, std::function<void()> lanza,
            std::function<void()> al_cerrar);
  ~modojuego();
  modojuego(const modojuego&) = delete;
  modojuego& operator=(const modojuego&) = delete;

  // The screen; the owner adds it to the display.
  const std::shared_ptr<platform::DisplayObject>& pantalla() const { return pantalla_; }
  const leccion& estado() const { return leccion_; }
  table::CardView* carta(int valortotal) const { return vista_ ? vista_->card(valortotal) : nullptr; }
  platform::DisplayObject* banner(int n) const;
  platform::DisplayObject* estrella_de(int valortotal) const;
  std::size_t num_bordes() const { return vista_ ? static_cast<std::size_t>(vista_->borders()) : 0; }
  bool cerrado() const { return cerrado_; }
  // The keyboard's focus over the player's cards; null once closed.
  const table::KeyboardFocus* foco() const { return turno_ ? &turno_->focus() : nullptr; }

  // The player's presses (wired to the screen's buttons and to the keys).
  void tirarc();
  void renunciarc();
  void volver();
  // The keys of the own turn, as at a table; Esc is left to the back button.
  // True when the key meant something here.
  bool key(const platform::KeyEvent& e);

  // Deck style of the card faces: always the default one.
  static constexpr int tipobar = 2;

 private:
  void creaturno();
  platform::DisplayObject& control(const char* nombre);
  void tocada();
  void creacartas();
  void ponercartas1();
  void jugada();
  void ponercartel(int n);
  void agrandatexto(int n);
  void primerajugada();
  void abre_paso();
  void ponercartajuego(int valortotal, bool del_jugador);
  void aterriza(int valortotal, bool del_jugador);
  void compruebajugada();
  void cartasamonton(std::vector<int> captura);
  void cartasamontonrenuncio1(std::vector<int> reclamadas);
  void marcacartaspc();
  void juegapc();
  void comienzabaza1();
  void pon_borde(int valortotal, table::BorderUse uso);
  void al_monton(const std::vector<int>& cartas);
  void actualiza_estrellas();
  void pon_texto(int n, const char* texto);
  std::vector<platform::Timer*> timers();

  platform::EventLoop& loop_;
  const platform::Library& library_;
  std::function<void()> lanza_;
  std::function<void()> al_cerrar_;
  leccion leccion_;
  std::shared_ptr<platform::DisplayObject> pantalla_;
  std::vector<std::shared_ptr<platform::DisplayObject>> sin_control_;  // stand-ins for missing buttons
  std::array<cartel, 10> carteles_;  // texto0..texto9; there is no texto5
  std::map<int, std::shared_ptr<platform::DisplayObject>> estrellas_;
  bool cerrado_ = false;

  platform::Timer timecartel_;    // 1000 ms before most banners
  platform::Timer timecartel4_;   // 3000 ms reading time of texto0 and texto3
  platform::Timer time_;          // 1500 ms before a computer move and after every move
  platform::Timer timeamonton_;   // 1500 ms before captured cards go to the pile
  platform::Timer timeatusitio_;  // 400 ms before the table is laid out again
  platform::Timer timemarcar_;    // 500 ms before the marks of a computer move
  platform::Timer timedespl3_;    // 10 ms ticks of a card's flight
  std::unique_ptr<table::TableView> vista_;  // after its timer; gone once closed
  std::unique_ptr<table::TableTurn> turno_;  // on the view; gone before it
};

}  // namespace velmora::tutorial

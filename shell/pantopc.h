#pragma once
// The options screen `pantopc` before a single-player game: the seat toggles
// (2 or 4 seats), the computer's strength, the three deck designs with their
// markers and the preview `bar`, the sound switch, and the wins count of the
// kind of game chosen. The choices are the app's own fields (shared with the
// table); nothing here is kept between runs. The screen's art puts its panel
// 120 units to the right, as the in-game sheet expects, so it is shown at
// (-120, 0).
#include <functional>
#include <memory>
#include <string>

#include "accounts/local_statistics.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/display/text_field.h"
#include "table/table_settings.h"

namespace velmora::shell {

inline constexpr double kPantopcX = -120;

struct PantopcHooks {
  std::function<void()> comienza_fn;
  std::function<void()> vuelvemenu_fn;
  // `sound_fn` flipped `musica`; the new value.
  std::function<void(bool)> musica_cambiada;
};

class pantopc {
 public:
  // `memoria` may be null (then every count reads 0).
  pantopc(const platform::Library& library, table::TableSettings& opciones,
          const accounts::LocalStatistics* memoria, PantopcHooks hooks);
  ~pantopc();
  pantopc(const pantopc&) = delete;
  pantopc& operator=(const pantopc&) = delete;

  const std::shared_ptr<platform::DisplayObject>& pantalla() const { return pantalla_; }
  platform::DisplayObject* control(std::string_view name) const { return pantalla_->find(name); }
  // The text of the wins count.
  std::string puntos() const;

  void njug1_fn();
  void njug2_fn();
  void facil_fn();
  void dificil_fn();
  void baraja1_fn2() { elige_baraja(0); }
  void baraja2_fn2() { elige_baraja(1); }
  void baraja3_fn2() { elige_baraja(2); }
  void sound_fn();
  // The online form (`cargaopcionesmulti`): two seats shown chosen and no
  // strength, dimmed and without handlers, whatever is changed later;
  // `dificultad` "multi" and the online wins count `ganadasmult`.
  void muestramulti();

 private:
  void conecta(std::string_view control, void (pantopc::*handler)());
  void elige_baraja(int tipobar);
  void muestra_opciones();
  void muestra_ganadas();
  platform::TextField* campo_puntos() const;

  table::TableSettings& opciones_;
  const accounts::LocalStatistics* memoria_;
  PantopcHooks hooks_;
  std::shared_ptr<platform::DisplayObject> pantalla_;
  bool multi_ = false;
};

}  // namespace velmora::shell

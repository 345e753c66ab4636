#pragma once
// The scripted lesson of the tutorial as a plain value: its fixed hands and
// table, the player's selection, whose move the script is at, and every
// decision of the script (which step comes next, which cards a step marks,
// what a throw or a claim takes). The screen `modojuego` only animates what
// this decides. Cards are named by their number 1..40.
//
// Deliberate choices:
// - The computer's third card, never played and never shown face up, is the
//   9 of suit 1 (19): the 9 of suit 2 (29) already lies on the table, and one
//   physical card cannot be in two places. The player sees the same back.
// - A step marks the cards it teaches about by identity, not by table
//   position, so the lesson stays playable after an unexpected move at the
//   first capture (the claimed capture of the renuncio then still adds up to 15).
#include <optional>
#include <vector>

#include "table/human_selection.h"

namespace velmora::tutorial {

// The steps of the script, in order.
enum class paso {
  introduccion = 0,
  primera_captura = 1,
  pc_descarta = 2,
  poner_carta = 3,
  pc_falla = 4,
  renuncio = 5,
  ultima_captura = 6,
  final = 7,
};

// Texts of the two banners whose text follows the selection.
inline constexpr const char* kTexto1Inicial = "TIENES OPCIONES DE SUMAR 15\nTOCA EN LAS CARTAS MARCADAS";
inline constexpr const char* kTexto1Listo = "\nAHORA TOCA EL BOTON JUGAR";
inline constexpr const char* kTexto6Inicial =
    "EL JUGADOR 2 NO HA JUGADO BIEN.\nPODRIA SUMAR 15 CON EL SIETE. MARCA LAS CARTAS SELECCIONADAS";
inline constexpr const char* kTexto6Listo = "\n\nAHORA TOCA EL BOTON RENUNCIO";

// What a throw of the player's hand card does.
struct tirada {
  int carta = 0;        // the hand card put on the table
  bool suma15 = false;  // the selection added up to 15: a capture follows
  int mesa = 0;         // table cards once it is down (its slot is mesa - 1)
};

// What a touch on a card changed.
struct toque {
  bool aceptado = false;  // the card was touchable
  int carta = 0;
  bool seleccionada = false;  // its state after the touch
  int soltada = 0;            // a hand card deselected to make room for it, 0 when none
};

class leccion {
 public:
  leccion();

  // Cards as they lie now.
  const std::vector<int>& cartasj1() const { return cartasj1_; }
  const std::vector<int>& cartaspc() const { return cartaspc_; }
  const std::vector<int>& cartaspuestas() const { return cartaspuestas_; }
  int turno() const { return turno_; }
  int vez() const { return vez_; }
  bool renunciable() const { return renunciable_; }
  paso actual() const { return paso_; }

  // Next step after a move (`comienzabaza1`); also moves `turno`. Nothing
  // (and no change) once the script is over.
  std::optional<paso> comienzabaza1();
  // Ends the introduction: the first capture begins.
  void primerajugada() { paso_ = paso::primera_captura; }
  // Whether either side still holds a card (the script goes on only then).
  bool quedan_cartas() const { return !cartasj1_.empty() || !cartaspc_.empty(); }

  // The step's cards become touchable and its taught cards marked.
  void abre_paso();
  bool tocable(int carta) const;
  // Some card responds: the step waits for the player.
  bool espera_jugador() const { return !tocables_.empty(); }
  // A marked card carries a star while it is not selected.
  bool con_estrella(int carta) const;
  const std::vector<int>& marcadas() const { return marcadas_; }

  // Selection (`seleccionac`), as at the table: at most one hand card;
  // touching another hand card moves the choice to it; touching a selected
  // card deselects it. Only the step's touchable cards respond.
  toque seleccionac(int carta);
  bool seleccionada(int carta) const { return seleccion_.is_selected(carta); }
  const table::HumanSelection& cartasseleccionadas() const { return seleccion_; }
  // The same selection for the table's turn driver, which touches it as at
  // every table once `tocable` has let the card through.
  table::HumanSelection& cartasseleccionadas() { return seleccion_; }
  // The selected hand card while it is still in the hand.
  std::optional<int> cartaj1sel() const;
  int suma() const { return seleccion_.suma(); }
  // The buttons show only while the step waits for the player.
  bool muestra_jugar() const { return !tocables_.empty() && cartaj1sel().has_value(); }
  bool muestra_renunciar() const;
  // The text of `texto1` (the first capture) or `texto6` (the renuncio) for
  // this selection; null at the other steps.
  const char* texto_banner() const;

  // The play button: the selected hand card goes down, whatever the sum.
  // Nothing when no hand card is selected.
  std::optional<tirada> tirarc();
  // The computer's scripted move: its first card goes down, alone.
  int juegapc();
  // Landing of a move: the capture (played card included) in descending table
  // order, or nothing for a card put down. Clears the selection either way.
  std::vector<int> compruebajugada();
  // The renuncio button: the selected table cards, in descending table
  // order; the last capture is the next step.
  std::vector<int> renunciarc();
  // Takes captured or claimed cards off the table (they go to seat 1's pile).
  void retira(const std::vector<int>& cartas);

  // Stays: the table is laid out again after a discard that leaves 6 or 9.
  static bool relayout_tras_descarte(int mesa) { return mesa == 6 || mesa == 9; }

 private:
  bool en_mano(int carta) const;
  void limpia();
  std::vector<int> seleccion_en_mesa() const;

  std::vector<int> cartasj1_{1, 24, 35};
  std::vector<int> cartaspc_{7, 18, 19};
  std::vector<int> cartaspuestas_{9, 12, 29, 32};
  table::HumanSelection seleccion_;
  std::vector<int> tocables_;
  std::vector<int> marcadas_;
  bool renunciable_ = false;
  int turno_ = 1;
  int vez_ = 1;
  paso paso_ = paso::introduccion;
};

}  // namespace velmora::tutorial

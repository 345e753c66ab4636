/*
 * Shows the options over a running game and writes each change straight into the caller's
 * TableSettings, which must outlive the sheet. The deck and sound buttons change one setting and
 * then call show_choices, which redraws every marker from the settings, so the picture follows the
 * data. Each part is looked up by name and skipped when the art lacks it.
 */
#include "table/options_sheet.h"

#include "platform/display/clip.h"
#include "platform/widgets/button_tap.h"

namespace velmora::table {

namespace {
// Deck style -> (button, marker, preview frame).
struct DeckChoice {
  const char* button;
  const char* marker;
  int preview;
};
// Indexed by tipobar, so the order matters: style 0 pairs button baraja1 with preview frame 3, and
// style 2 pairs baraja3 with frame 1.
constexpr DeckChoice kDecks[3] = {{"baraja1", "barmarca1", 3}, {"baraja2", "barmarca2", 2}, {"baraja3", "barmarca3", 1}};
}  // namespace

OptionsSheet::OptionsSheet(TableScreen& screen, TableSettings& settings, std::function<void(bool)> musica_cambiada,
                           std::function<void()> comienza1)
    : settings_(settings), musica_cambiada_(std::move(musica_cambiada)), object_(screen.library().create("pantopc")) {
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_name("pantopc");
  object_->set_position(-120, 0);
  if (auto* menu = part("menubt")) menu->set_visible(false);
  for (const char* dimmed : {"njug1", "njug2", "facilbt", "dificilbt"}) {
    if (auto* o = part(dimmed)) {
      o->set_opacity(0.4);
      platform::set_button_tap(*o, nullptr);
    }
  }
  for (int style = 0; style < 3; ++style)
    if (auto* b = part(kDecks[style].button)) platform::set_button_tap(*b, [this, style] { elige_baraja(style); });
  if (auto* s = part("soundbt")) platform::set_button_tap(*s, [this] { sound_fn(); });
  // The callback is moved into the button and not kept, so without a comienza part it is dropped.
  if (auto* c = part("comienza")) platform::set_button_tap(*c, std::move(comienza1));
  show_choices();
  screen.root().add_child(object_);
  muestraopciones_ = platform::FrameSubscription(screen.stage().loop(), [this] { object_->bring_to_front(); });
}

OptionsSheet::~OptionsSheet() {
  // Cancelled first, since the frame callback uses this to raise the object.
  muestraopciones_.cancel();
  object_->remove_from_parent();
}

void OptionsSheet::show_choices() {
  const bool four = settings_.ajustes.numjugadores == 4;
  const bool facil = settings_.ajustes.tipounjugador == escoba::fuerza::facil;
  // Online overrides the stored seats: with numjugadores at 4, njug1 is still the one shown as
  // chosen and njug2 is not.
  if (auto* o = part("njug1")) muestraestado(*o, !four || online_);
  if (auto* o = part("njug2")) muestraestado(*o, four && !online_);
  if (auto* o = part("facilbt")) muestraestado(*o, facil && !online_);
  if (auto* o = part("dificilbt")) muestraestado(*o, !facil && !online_);
  for (int style = 0; style < 3; ++style)
    if (auto* m = part(kDecks[style].marker)) muestraestado(*m, settings_.tipobar == style);
  // tipobar indexes kDecks directly, so it must stay within 0..2.
  if (auto* bar = dynamic_cast<platform::Clip*>(part("bar"))) bar->show_frame(kDecks[settings_.tipobar].preview);
  if (auto* s = part("soundbt")) {
    // The sound button shows its first picture while sound is on.
    if (auto* clip = dynamic_cast<platform::Clip*>(s); clip && clip->total_frames() >= 2)
      clip->show_frame(settings_.musica ? 1 : 2);
    else
      muestraestado(*s, settings_.musica);
  }
}

void OptionsSheet::set_online() {
  online_ = true;
  show_choices();
}

void OptionsSheet::elige_baraja(int tipobar) {
  settings_.tipobar = tipobar;
  show_choices();
}

void OptionsSheet::sound_fn() {
  settings_.musica = !settings_.musica;
  show_choices();
  // Called after the flag has flipped, so the listener receives the new state; a deck change has
  // no such callback.
  if (musica_cambiada_) musica_cambiada_(settings_.musica);
}

}  // namespace velmora::table

/*
 * Fills a four-seat table screen with cards and keeps some of them moving, as a drawing load. The
 * constructor sends each card through `add_card`, which places it, puts it on the screen and keeps
 * it in `cards_`. The flying ones also enter `flying_` with their path, and each call of `step`
 * moves them one place along it, back and forth.
 */
#include "busy_table.h"

namespace velmora::bench {

namespace {

void place(platform::DisplayObject& o, const table::Placement& p) {
  o.set_position(p.x, p.y);
  o.set_rotation(p.rotation);
  o.set_scale(p.scale);
}

}  // namespace

BusyTable::BusyTable(platform::Stage& stage, const platform::Library& library)
    : screen_(stage, library, 4, "Jugador", ""), library_(library) {
  screen_.muestrabaraja(0);
  for (int seat = 1; seat <= 4; ++seat) screen_.cuadroap(seat).set_escobas(seat);
  // Runs on through all face-up cards: 1 to 3 in the first hand, 4 to 13 on the table, the flying
  // ones from 14.
  int n = 1;
  for (int seat = 1; seat <= 4; ++seat)
    for (int k = 0; k < 3; ++k)
      add_card(seat == 1 ? table::face_picture(n++, 0) : table::back_picture(0), table::hand_slot(seat, k));
  for (int k = 0; k < 10; ++k)
    add_card(table::face_picture(n++, 0), table::table_slot(table::TableLayout::four_columns, k));
  for (int seat = 1; seat <= 4; ++seat)
    for (int i = 0; i < 2; ++i) add_card(table::kPileBackPicture, table::pile_place(seat));
  for (int k = 0; k < kFlying; ++k) {
    const table::Placement from = table::table_slot(table::TableLayout::four_columns, k);
    // The targets go round the seats: 1, 2, 3, 4, then 1 again.
    const table::Placement to = table::pile_place(k % 4 + 1);
    // Different starting steps, so the cards are spread along their flights.
    flying_.push_back({add_card(table::face_picture(n++, 0), from), table::Flight(from, to), k * 2, 1});
  }
}

std::shared_ptr<platform::Clip> BusyTable::add_card(int picture, const table::Placement& p) {
  auto card = library_.create_clip("carta");
  // A clip with one default frame replaces a missing library entry.
  if (!card) card = std::make_shared<platform::Clip>(std::make_shared<const std::vector<platform::ClipFrame>>(1));
  card->show_frame(picture);
  place(*card, p);
  screen_.root().add_child(card);
  cards_.push_back(card);
  return card;
}

void BusyTable::step() {
  for (Flying& f : flying_) {
    // Tested before moving, so a card at the last step turns and goes back one instead of leaving
    // its path.
    if (f.step + f.direction < 0 || f.step + f.direction > table::kFlightSteps) f.direction = -f.direction;
    f.step += f.direction;
    place(*f.card, f.flight.at(f.step));
  }
}

}  // namespace velmora::bench

/*
 * Turns the moves ordered by a driver into card pictures on the screen. cards_ owns the pictures
 * by card number, while the hands, the table and the piles hold plain pointers into it, so a
 * picture erased from cards_ must leave its list too. A dealt, opening or played card joins its
 * new list before its flight starts, flies on one of the driver's timers through fly_card, and
 * reports through done once it has landed. Captures and re-layouts are handed to the cards
 * themselves.
 */
#include "table/table_view.h"

#include <algorithm>
#include <cstdio>

#include "table/pacing_timers.h"

namespace velmora::table {

namespace {
// Frames of the card clip when the library has none: faces and backs of three styles.
constexpr std::size_t kStandInFrames = 141;
// Where banners stand across the screen.
constexpr double kBannerX = 263;
}  // namespace

TableView::TableView(platform::EventLoop& loop, const platform::Library& library, platform::DisplayObject& root,
                     const int& deck_style, std::function<void()> throw_sound, FlightTimers timers)
    : loop_(loop),
      library_(library),
      root_(root),
      deck_style_(deck_style),
      throw_sound_(std::move(throw_sound)),
      timers_(timers) {}

TableView::~TableView() {
  banners_.clear();
  stars_.clear();
  remove_borders();
  // The clips were added to root_, which this view only refers to, so they are taken off it
  // explicitly before the card pictures go.
  for (auto& [n, c] : cards_) c->clip().remove_from_parent();
}

CardView* TableView::card(int number) const {
  auto it = cards_.find(number);
  return it == cards_.end() ? nullptr : it->second.get();
}

bool TableView::at_rest() const {
  // These three flights run on the driver's timers, so the timers are asked first; flights and
  // turn-overs that a card runs itself are asked of each card.
  if (timers_.deal.running() || timers_.opening.running() || timers_.play.running()) return false;
  return std::none_of(cards_.begin(), cards_.end(),
                      [](const auto& entry) { return entry.second->flying() || entry.second->flipping(); });
}

int TableView::index_in(const std::vector<CardView*>& list, const CardView* card) {
  auto it = std::find(list.begin(), list.end(), card);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

CardView& TableView::create_card(int number) {
  auto clip = library_.create_clip("carta");
  if (!clip) clip = std::make_shared<platform::Clip>(std::make_shared<std::vector<platform::ClipFrame>>(kStandInFrames));
  clip->set_name("carta" + std::to_string(number));
  auto view = std::make_unique<CardView>(number, clip, loop_, throw_sound_);
  view->set_on_rest([this] {
    if (on_rest_) on_rest_();
  });
  view->place(draw_pile());
  view->show_picture(back_picture(deck_style_));
  root_.add_child(clip);
  CardView& ref = *view;
  cards_[number] = std::move(view);
  return ref;
}

void TableView::clear_cards() {
  for (auto& [n, c] : cards_) c->clip().remove_from_parent();
  cards_.clear();
  for (auto& h : hands_) h.clear();
  for (auto& p : piles_) p.clear();
  table_.clear();
  marks_.clear();
}

void TableView::clear_piles() {
  for (auto& pile : piles_) {
    for (CardView* c : pile) {
      c->clip().remove_from_parent();
      // Erasing destroys the picture c points to, so the pile holds dangling pointers until it is
      // cleared below; nothing may read it in between.
      cards_.erase(c->valortotal());
    }
    pile.clear();
  }
}

void TableView::put_in_hand(int seat, CardView& card) { hands_[seat - 1].push_back(&card); }

void TableView::put_on_table(CardView& card) { table_.push_back(&card); }

CardView* TableView::reveal(int seat, int k, int number) {
  auto& h = hands_[seat - 1];
  // Null comes back for a position outside the hand, and also for a number that already has a
  // picture, since cards_ holds one picture per number.
  if (k < 0 || k >= static_cast<int>(h.size()) || cards_.count(number)) return nullptr;
  CardView* old = h[k];
  CardView& c = create_card(number);
  // Placement and picture are copied while the old card still exists; it is erased only after its
  // place in the hand points to the new one.
  c.place(old->placement());
  c.show_picture(old->picture());
  h[k] = &c;
  old->clip().remove_from_parent();
  cards_.erase(old->valortotal());
  return &c;
}

// Every flight raises its card on each step, so it passes over whatever
// showed up during the flight.
void TableView::fly_card(platform::Timer& timer, CardView& card, const Flight& flight, std::function<void()> landed) {
  card.clip().bring_to_front();
  fly(
      timer,
      [this, &card, flight](int n) {
        if (n == 1 && throw_sound_) throw_sound_();
        card.place(flight.at(n));
        card.clip().bring_to_front();
      },
      [this, landed = std::move(landed)] {
        // The landing action runs first, so on_rest_ comes after any border or turn-over that the
        // landing started.
        if (landed) landed();
        if (on_rest_) on_rest_();
      });
}

void TableView::deal(int seat, int number, bool face_up, std::function<void()> done) {
  CardView& c = create_card(number);
  hands_[seat - 1].push_back(&c);
  // The card is already in the hand list, so its slot is the last index: a third card makes the
  // size 3 and the slot 2.
  const Flight flight(draw_pile(), hand_slot(seat, static_cast<int>(hands_[seat - 1].size()) - 1));
  fly_card(timers_.deal, c, flight, [this, &c, face_up, done = std::move(done)] {
    if (face_up) c.cambiocarta(face_picture(c.valortotal(), deck_style_));
    if (done) done();
  });
}

void TableView::lay_opening(int number, std::function<void()> done) {
  CardView& c = create_card(number);
  table_.push_back(&c);
  const Flight flight(draw_pile(), table_slot(kOpeningLayout, static_cast<int>(table_.size()) - 1));
  fly_card(timers_.opening, c, flight, [this, &c, done = std::move(done)] {
    c.cambiocarta(face_picture(c.valortotal(), deck_style_));
    if (done) done();
  });
}

void TableView::play(int seat, int k, bool own, std::function<void()> done) {
  auto& h = hands_[seat - 1];
  if (k < 0 || k >= static_cast<int>(h.size())) {
    std::fprintf(stderr, "velmora: no card %d in the hand of seat %d to play\n", k, seat);
    return;
  }
  CardView* c = h[k];
  h.erase(h.begin() + k);
  table_.push_back(c);
  // n includes the card just added, so it flies to the last slot of the layout for the new count:
  // with four cards already lying there, n is 5 and the slot is 4.
  const int n = static_cast<int>(table_.size());
  const Flight flight(c->placement(), table_slot(layout_for_played(n), n - 1));
  if (own) remove_border(c->valortotal());
  fly_card(timers_.play, *c, flight, [this, c, own, done = std::move(done)] {
    if (own)
      draw_border(*c, BorderUse::landed);
    else
      c->cambiocarta(face_picture(c->valortotal(), deck_style_));
    if (done) done();
  });
}

void TableView::to_pile(int seat, std::span<const std::uint8_t> positions, bool sound) {
  // Each erase shifts the later cards down by one, so the positions must come highest first. With
  // five cards and {4, 1}, taking 4 leaves position 1 where it was. With {1, 4}, taking 1 leaves
  // four cards, and 4 is then logged and skipped.
  for (std::uint8_t i : positions) {
    if (i >= table_.size()) {
      std::fprintf(stderr, "velmora: no table card %d of %zu to take\n", i, table_.size());
      continue;
    }
    CardView* c = table_[i];
    piles_[seat - 1].push_back(c);
    c->clip().bring_to_front();
    c->amonton(seat, sound);
    table_.erase(table_.begin() + i);
  }
}

void TableView::sweep(int seat, bool sound) {
  for (CardView* c : table_) {
    piles_[seat - 1].push_back(c);
    c->clip().bring_to_front();
    c->amonton(seat, sound);
  }
  table_.clear();
}

void TableView::relayout() {
  const int m = static_cast<int>(table_.size());
  for (int k = 0; k < m; ++k) {
    CardView& c = *table_[k];
    c.atusitio(k, m);
    // Borders follow their cards only while touches are on. The new border is drawn at the slot in
    // the new layout rather than at the card's present placement, because the card's own move
    // there has only just been ordered.
    if (touchable_ && borders_.count(c.valortotal())) {
      remove_border(c.valortotal());
      draw_border(c, BorderUse::touched, table_slot(layout_for_relayout(m), k));
    }
  }
}

void TableView::relayout_later(platform::Timer& wait) {
  wait.reset();
  wait.detach_all();
  arm(wait, [this] { relayout(); });
}

void TableView::repaint_faces(int seat) {
  for (CardView* c : hands_[seat - 1]) c->show_picture(face_picture(c->valortotal(), deck_style_));
  for (CardView* c : table_) c->show_picture(face_picture(c->valortotal(), deck_style_));
}

void TableView::draw_border(CardView& card, BorderUse use) { draw_border(card, use, card.placement()); }

void TableView::draw_border(CardView& card, BorderUse use, const Placement& at) {
  const platform::Rect box = border_box(use, deck_style_, at.x, at.y, 100 * at.scale, 148 * at.scale);
  auto border = std::make_shared<platform::RectangleShape>(box, kBorderColor, kBorderWidth);
  border->set_name("borde");
  root_.add_child(border);
  if (auto old = borders_.find(card.valortotal()); old != borders_.end()) border_list_.push_back(old->second);
  borders_[card.valortotal()] = border;
  border_list_.push_back(border);
  if (on_rest_) on_rest_();
}

void TableView::remove_border(int number) {
  auto it = borders_.find(number);
  if (it == borders_.end()) return;
  it->second->remove_from_parent();
  std::erase(border_list_, it->second);
  borders_.erase(it);
}

void TableView::remove_borders() {
  // Goes through the list and not the map, because the list also holds earlier borders of a card
  // whose entry in borders_ was replaced by a later one.
  for (auto& b : border_list_) b->remove_from_parent();
  border_list_.clear();
  borders_.clear();
}

void TableView::draw_marks() {
  for (CardView* c : table_)
    if (marks_.count(c->valortotal())) draw_border(*c, BorderUse::marked);
}

void TableView::set_touchable(bool on, std::function<void(CardView*)> touched) {
  touchable_ = on;
  // Only cards in seat 1's hand or on the table at this moment are wired, so a card that joins
  // them later needs another call. The tap handler keeps its own copy of touched, as the parameter
  // is gone when the tap comes. Turning touches off removes the handlers.
  auto wire = [&](CardView* c) {
    if (on && touched)
      c->clip().set_on_tap([touched, c](const platform::PointerEvent&) { touched(c); });
    else
      c->clip().clear_handler(platform::PointerKind::Tap);
  };
  for (CardView* c : hands_[0]) wire(c);
  for (CardView* c : table_) wire(c);
}

void TableView::prune() {
  std::erase_if(banners_, [](const auto& b) { return b->finished(); });
  std::erase_if(stars_, [](const auto& s) { return s->finished(); });
}

void TableView::announce(const char* style, const std::string& message, double y, bool stars) {
  // Finished banners and stars stay stored until the next announcement drops them here, which is
  // why banners() filters out finished ones itself.
  prune();
  banners_.push_back(std::make_unique<Banner>(library_, style, message, root_, kBannerX, y, loop_));
  if (stars) stars_.push_back(std::make_unique<Stars>(library_, root_, loop_));
}

std::vector<const Banner*> TableView::banners() const {
  std::vector<const Banner*> out;
  for (const auto& b : banners_)
    if (!b->finished()) out.push_back(b.get());
  return out;
}

void TableView::clear_banners() {
  banners_.clear();
  stars_.clear();
}

}  // namespace velmora::table

#pragma once
// The card pictures of a table and their movements: the hands, the table,
// the captured piles and the draw pile they leave from; dealing a card to a
// seat, laying an opening card, playing a card to its slot, taking cards to
// a pile, laying the table out again; the red borders and the marks of a
// play; the banners and their stars. It decides nothing: whoever drives it
// (the single-player chain, the lesson, a game followed from elsewhere) says
// what moves where, and a move that takes time calls `done` when it has
// landed. Moves that finish at once (to a pile, a re-layout) just return:
// their flights run on the cards' own timers.
//
// Seats are 1..4 as the screen shows them; a driver whose seats are numbered
// otherwise maps them first. Table positions count in the order the cards
// were laid, as the rules count them.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/display/rectangle_shape.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"
#include "table/banner.h"
#include "table/border_shape.h"
#include "table/card_view.h"
#include "table/stars.h"

namespace velmora::table {

// The 10 ms timers that pace the three flights the driver waits for. The
// driver owns them, so stopping its timers stops the flights too.
struct FlightTimers {
  platform::Timer& deal;     // a dealt card to a hand
  platform::Timer& opening;  // an opening card to the table
  platform::Timer& play;     // a played card to the table
};

class TableView {
 public:
  // `root`: the screen the cards lie on. `deck_style`: read at every move, so
  // a change of deck shows on the next card. `throw_sound`: plays the throw
  // sound (the caller checks the sound switch).
  TableView(platform::EventLoop& loop, const platform::Library& library, platform::DisplayObject& root,
            const int& deck_style, std::function<void()> throw_sound, FlightTimers timers);
  ~TableView();
  TableView(const TableView&) = delete;
  TableView& operator=(const TableView&) = delete;

  // Runs whenever a card comes to rest after a flight or a border is drawn,
  // so whatever must stand over the cards lying still can be raised again.
  void set_on_rest(std::function<void()> rest) { on_rest_ = std::move(rest); }

  // The card pictures, by list.
  const std::vector<CardView*>& hand(int seat) const { return hands_[seat - 1]; }
  const std::vector<CardView*>& table() const { return table_; }
  const std::vector<CardView*>& pile(int seat) const { return piles_[seat - 1]; }
  CardView* card(int number) const;
  // No card picture is flying (dealt, played, taken or laid out again) or turning over.
  bool at_rest() const;
  // Position of a card in a list, -1 when it is not there.
  static int index_in(const std::vector<CardView*>& list, const CardView* card);

  // A new card picture at the draw pile, face down, on top of the screen.
  CardView& create_card(int number);
  // Every card picture of the deal taken off the screen.
  void clear_cards();
  // The piles' pictures taken off the screen (a new deal follows).
  void clear_piles();
  // Cards put straight into a hand or on the table, without a flight.
  void put_in_hand(int seat, CardView& card);
  void put_on_table(CardView& card);
  // Card k of `seat`'s hand, a face-down stand-in for a card this device was
  // not sent, becomes the picture of `number` where it lies, still face down.
  CardView* reveal(int seat, int k, int number);

  // Deals `number` from the draw pile to the next slot of `seat`'s hand; a
  // card dealt face up turns over when it lands.
  void deal(int seat, int number, bool face_up, std::function<void()> done);
  // Lays opening card `number` in slot k of the opening table; it turns over when it lands.
  void lay_opening(int number, std::function<void()> done);
  // Plays card k of `seat`'s hand to the table's next slot. The human's card
  // (`own`) loses its border as it leaves and gets the landing border; any
  // other turns over when it lands.
  void play(int seat, int k, bool own, std::function<void()> done);
  // Table cards at these positions (highest first) go to `seat`'s pile.
  void to_pile(int seat, std::span<const std::uint8_t> positions, bool sound);
  // Every table card goes to `seat`'s pile.
  void sweep(int seat, bool sound);
  // Each table card moves to its slot for the table it now makes; a touched
  // card's border waits for it at its new place.
  void relayout();
  // The same once `wait` has run out; a change while it is pending (a quick
  // discard after a claim) starts the wait again, so the table is laid out
  // once, for the cards it holds then.
  void relayout_later(platform::Timer& wait);
  // Face-up pictures shown again in the current deck style.
  void repaint_faces(int seat);

  // Borders. A card keeps any border drawn on it before until they are cleared.
  void draw_border(CardView& card, BorderUse use);
  void draw_border(CardView& card, BorderUse use, const Placement& at);
  void remove_border(int number);
  void remove_borders();
  int borders() const { return static_cast<int>(borders_.size()); }
  const std::vector<std::shared_ptr<platform::RectangleShape>>& border_shapes() const { return border_list_; }
  // Cards flagged as part of the play being made; `draw_marks` borders those on the table.
  void mark(int number) { marks_.insert(number); }
  void draw_marks();
  void clear_marks() { marks_.clear(); }

  // The human's cards (seat 1's hand and the table) answer touches while on.
  void set_touchable(bool on, std::function<void(CardView*)> touched = nullptr);
  bool touchable() const { return touchable_; }

  // A banner of one of the library's styles at height y, with stars for a prize.
  void announce(const char* style, const std::string& message, double y, bool stars);
  std::vector<const Banner*> banners() const;
  const std::vector<std::unique_ptr<Stars>>& stars() const { return stars_; }
  void clear_banners();

 private:
  void fly_card(platform::Timer& timer, CardView& card, const Flight& flight, std::function<void()> landed);
  void prune();

  platform::EventLoop& loop_;
  const platform::Library& library_;
  platform::DisplayObject& root_;
  const int& deck_style_;
  std::function<void()> throw_sound_;
  FlightTimers timers_;
  std::function<void()> on_rest_;

  std::map<int, std::unique_ptr<CardView>> cards_;
  std::array<std::vector<CardView*>, 4> hands_;
  std::vector<CardView*> table_;
  std::array<std::vector<CardView*>, 4> piles_;
  std::map<int, std::shared_ptr<platform::RectangleShape>> borders_;  // by card, the latest
  std::vector<std::shared_ptr<platform::RectangleShape>> border_list_;
  std::set<int> marks_;
  bool touchable_ = false;
  std::vector<std::unique_ptr<Banner>> banners_;
  std::vector<std::unique_ptr<Stars>> stars_;
};

}  // namespace velmora::table

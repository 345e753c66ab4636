#pragma once
// The human's selection during a turn: at most one hand card and any table
// cards, each given the next selection number (`ordenselec`) when touched.
// A touched selected card is deselected; touching a second hand card moves
// the choice to it. Cards are named by their number 1..40.
#include <optional>
#include <vector>

namespace velmora::table {

class HumanSelection {
 public:
  struct Touch {
    bool selected = false;                  // the touched card is now selected
    int ordenselec = 0;                     // its selection number when selected
    std::optional<int> dropped_hand_card;   // a hand card deselected to make room
  };

  // A new turn: nothing selected, `punterosel` back to 0.
  void clear();
  // `in_hand`: the card is one of the human's hand cards.
  Touch toca(int valortotal, bool in_hand);

  std::optional<int> hand_card() const { return hand_card_; }
  // Selected table cards in selection order.
  std::vector<int> table_cards() const;
  // Every selected card, hand card included, in selection order.
  std::vector<int> cards() const;
  bool is_selected(int valortotal) const;
  int ordenselec(int valortotal) const;  // 0 when not selected
  // Sum of the values of the selected cards.
  int suma() const;
  int count() const;
  int punterosel() const { return punterosel_; }

 private:
  struct Slot {
    int valortotal;
    int ordenselec;
    bool in_hand;
  };
  void drop(int valortotal);
  std::vector<Slot> slots_;
  std::optional<int> hand_card_;
  int punterosel_ = 0;
};

// The value of card 1..40 towards 15.
constexpr int valor_de(int valortotal) { return (valortotal - 1) % 10 + 1; }

}  // namespace velmora::table

/*
 * Plays a whole game by reacting: after empieza(), each step is set off by a device's request,
 * which request() hands to move() or estado(). A move changes the hands and the table kept here
 * and goes to both devices; once both have signalled, estado() looks at those hands and the deck
 * to pass the turn, deal again or close the deal. Index 0 is seat 1 and index 1 is seat 3
 * throughout. trampa has to be set before the deal it is meant for.
 */
#pragma once
// The server's part in a whole two-device game, scripted: it deals from a
// seeded deck, relays every move and claim to both devices, and answers
// each "estado" once both devices have sent it, as docs/protocol.md orders.
// It also writes down, per device, the "estado" values it expects from what
// it has sent, so a test can compare them with what the device really set.
#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "table_device.h"
#include "protocol/sha256.h"

namespace velmora::online::testing {

class ScriptedServer {
 public:
  ScriptedServer(platform::VirtualEventLoop& loop, TableDevice& uno, TableDevice& dos, unsigned seed)
      : loop_(loop), devices_{&uno, &dos}, gen_(seed) {
    // The handlers keep a pointer to this object, so it must stay in place for as long as the
    // devices can send.
    for (int i = 0; i < 2; ++i)
      devices_[i]->client.on_request([this, i](const pr::Message& m) { request(i, m); });
  }

  void empieza() { deal(true, "ready"); }
  // The revealed order swaps the first cards of the two hands (its hash still matches it).
  bool trampa = false;

  std::array<std::vector<int>, 2> esperados;  // per device, the "estado" values due
  std::array<std::vector<int>, 2> recibidos;
  int repartos = 0, jugadas = 0, capturas = 0;

 private:
  static int seat_of(int i) { return i == 0 ? 1 : 3; }

  void send_both(const std::string& cmd, const pr::Object& params, int expect) {
    for (int i = 0; i < 2; ++i) {
      devices_[i]->client.deliver_extension(cmd, params);
      // An expect of 0 means that no estado is due for the command.
      if (expect) esperados[i].push_back(expect);
    }
  }

  void deal(bool with_table, const char* cmd) {
    if (with_table) {
      deck_.clear();
      for (int n = 1; n <= 40; ++n) deck_.push_back(n);
      std::shuffle(deck_.begin(), deck_.end(), gen_);
      table_.clear();
      ++repartos;
      if (repartos > 1) mano_ = mano_ == 1 ? 3 : 1;
      // take() draws from the back, so the reversed deck is the order of dealing: places 0 to 2
      // are the mano's hand, 3 to 5 the other hand, 6 to 9 the table. The swap has to come before
      // hash() is sent, or the hash would not fit the revealed order.
      orden_.assign(deck_.rbegin(), deck_.rend());
      if (trampa) std::swap(orden_[0], orden_[3]);
      send_both("barajacompromiso", {{"reparto", pr::Value(repartos)}, {"hash", pr::Value(hash())}}, 0);
    }
    std::array<std::vector<int>, 2> hands;
    for (int k : {mano_ == 1 ? 0 : 1, mano_ == 1 ? 1 : 0})
      for (int c = 0; c < 3; ++c) hands[k].push_back(take());
    std::vector<int> mesa;
    if (with_table)
      for (int c = 0; c < 4; ++c) mesa.push_back(take());
    table_.insert(table_.end(), mesa.begin(), mesa.end());
    for (int i = 0; i < 2; ++i) {
      hands_[i] = hands[i];
      devices_[i]->client.deliver_extension(cmd, reparto(mano_, hands[i], mesa));
      esperados[i].push_back(2);
    }
    turno_ = mano_;
  }

  // The deck must not be empty. It comes out even: 10 cards go out with the table and 6 in each
  // later round, and 10 + 5 x 6 = 40.
  int take() {
    const int n = deck_.back();
    deck_.pop_back();
    return n;
  }

  void request(int i, const pr::Message& m) {
    const pr::Object vars = pr::get_object(m.fields, "vars").value_or(pr::Object{});
    if (auto e = pr::get_int(vars, "estado")) return estado(i, static_cast<int>(*e));
    const auto cmd = pr::get_text(m.fields, "cmd");
    const pr::Object params = pr::get_object(m.fields, "params").value_or(pr::Object{});
    if (cmd == "echacarta") return move(i, pr::get_int_array(params, "envcartasselecc").value_or(pr::IntArray{}));
  }

  void move(int i, const pr::IntArray& cards) {
    if (seat_of(i) != turno_ || cards.empty()) return;
    auto& hand = hands_[i];
    // A hand card goes to the table only when played alone. In a capture such as 8 and 7, the 8
    // leaves the hand and the 7 leaves the table.
    for (std::int64_t n : cards) {
      auto h = std::find(hand.begin(), hand.end(), n);
      if (h != hand.end()) {
        hand.erase(h);
        if (cards.size() == 1) table_.push_back(static_cast<int>(n));
      } else {
        table_.erase(std::remove(table_.begin(), table_.end(), static_cast<int>(n)), table_.end());
      }
    }
    ++jugadas;
    if (cards.size() > 1) ++capturas;
    send_both("echacarta", {{"cartasselecc", pr::Value(cards)}}, 6);
  }

  void estado(int i, int value) {
    recibidos[i].push_back(value);
    pending_[i] = value;
    if (!pending_[0] || !pending_[1]) return;
    const int v = pending_[0];
    // Cleared before the reply, so an estado set while the reply is delivered counts for the next
    // step; 0 stands for none yet.
    pending_ = {};
    if (v == 2) return send_both("repartido", {{"turno", pr::Value(mano_)}}, 0);
    if (v == 8) return deal(true, "ready2");
    // From here on v is taken as the signal after a move: the turn passes while either hand holds
    // cards, then new hands come from the same deck, and once that is empty the deal is closed
    // with an 8 due.
    if (!hands_[0].empty() || !hands_[1].empty()) {
      turno_ = turno_ == 1 ? 3 : 1;
      return send_both("recibidopasaturno", {{"turno", pr::Value(turno_)}}, 0);
    }
    if (!deck_.empty()) return deal(false, "ready1");
    send_both("muestracuadro", {}, 8);
    send_both("barajarevela", {{"reparto", pr::Value(repartos)}, {"orden", pr::Value(pr::IntArray(orden_.begin(), orden_.end()))},
                               {"sal", pr::Value(kSal)}}, 0);
  }

  static constexpr const char* kSal = "00112233445566778899aabbccddeeff";
  std::string hash() const {
    // The hashed text is the order joined by commas, then a colon and kSal. barajarevela sends
    // that order and kSal, so a device can work out the hash again.
    std::string text;
    for (std::size_t i = 0; i < orden_.size(); ++i) text += (i ? "," : "") + std::to_string(orden_[i]);
    return protocol::to_hex(protocol::sha256(text + ":" + kSal));
  }

  platform::VirtualEventLoop& loop_;
  std::array<TableDevice*, 2> devices_;
  std::mt19937 gen_;
  std::vector<int> deck_, table_, orden_;
  std::array<std::vector<int>, 2> hands_;
  std::array<int, 2> pending_{};
  int mano_ = 1, turno_ = 1;
};

}  // namespace velmora::online::testing

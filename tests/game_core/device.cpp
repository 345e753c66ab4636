/*
 * Plays one side of a two-seat game from the events in its inbox alone. read() passes new messages
 * to take(), which updates the mirrored hand, table and turn and queues the command names; step()
 * then drains that queue, sending the signals and, on its turn, a claim or a move. The device's
 * own moves change the mirror only when the server relays them back as "echacarta". What was dealt
 * is kept apart from the mirror, so that check_reveal can compare it with the order revealed after
 * the deal.
 */
#include "device.h"

#include <algorithm>
#include <numeric>

#include "protocol/sha256.h"
#include "server/game/core/shuffle_commitment.h"

namespace velmora::server::game::testing {

// Ten cards to a suit, numbered from 1: card 27 is 26 % 10 + 1 = 7, and card 30 is 10.
int value_of(int card) { return (card - 1) % 10 + 1; }

namespace {

// A missing key gives an empty list.
std::vector<int> ints(const protocol::Object& o, std::string_view key) {
  const auto a = protocol::get_int_array(o, key).value_or(protocol::IntArray{});
  return std::vector<int>(a.begin(), a.end());
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

void remove(std::vector<int>& v, int x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

// Table subsets (as card numbers) adding up to `target`; those with `must`
// only when it is not 0. First found in mask order.
std::vector<int> subset(const std::vector<int>& table, int target, int must) {
  // The cap keeps the search to at most 65535 masks and the shifts below within range.
  const std::size_t n = std::min<std::size_t>(table.size(), 16);
  // Starting at 1 leaves out the empty subset, so an empty result can only mean that nothing fits.
  // On {4, 16, 25} with target 15, mask 7 is the first hit: 4 + 6 + 5.
  for (std::uint32_t mask = 1; mask < (1u << n); ++mask) {
    int sum = 0;
    bool has = must == 0;
    std::vector<int> cards;
    for (std::size_t i = 0; i < n; ++i)
      if (mask & (1u << i)) sum += value_of(table[i]), cards.push_back(table[i]), has |= table[i] == must;
    if (sum == target && has) return cards;
  }
  return {};
}

}  // namespace

std::vector<std::string> Device::read() {
  std::vector<std::string> cmds;
  auto& box = h_.inbox(c_);
  if (cursor_ > box.size()) cursor_ = 0;  // the inbox was emptied since
  while (cursor_ < box.size()) {
    const protocol::Message m = box[cursor_++];
    take(m, cmds);
  }
  return cmds;
}

// Only extension responses are reported and queued for an answer; joins and variable updates just
// change the mirror.
void Device::take(const protocol::Message& m, std::vector<std::string>& cmds) {
  if (m.type == protocol::event::kRoomJoin) {
    const auto room = protocol::get_object(m.fields, "room").value_or(protocol::Object{});
    for (const auto& u : protocol::get<protocol::ObjectArray>(room, "users").value_or(protocol::ObjectArray{}))
      if (protocol::get_text(u, "name") == subject_)
        seat = protocol::get_int(u, "player_id") == 1 ? 1 : 3;
  } else if (m.type == protocol::event::kRoomVariablesUpdate) {
    const auto room = protocol::get_object(m.fields, "room").value_or(protocol::Object{});
    const auto vars = protocol::get_object(room, "vars").value_or(protocol::Object{});
    // An absent "started" is not equal to false, so updates about other variables leave over as it
    // was.
    if (protocol::get_bool(vars, "started") == false) over = true;
  } else if (m.type == protocol::event::kExtensionResponse) {
    const std::string cmd = protocol::get_text(m.fields, "cmd").value_or("");
    take_extension(cmd, protocol::get_object(m.fields, "params").value_or(protocol::Object{}));
    cmds.push_back(cmd);
    pending_.push_back(cmd);
  }
}

void Device::take_extension(const std::string& cmd, const protocol::Object& p) {
  // Commands that carry no "turno" keep the turn already known.
  const int t = static_cast<int>(protocol::get_int(p, "turno").value_or(turno));
  // Both open a new deal and replace everything the mirror holds, while "ready1" below brings only
  // a new hand and leaves the table lying.
  if (cmd == "ready" || cmd == "ready2") {
    hand = ints(p, "cartas");
    table = ints(p, "cartaspuestas");
    mano = turno = t;
    round_ = 1;
    over = false;
    opponent_discarded = false;
    hands_seen.push_back(hand);
    deal_hands_ = {hand};
    deal_table_ = table;
  } else if (cmd == "ready1") {
    hand = ints(p, "cartas");
    turno = t;
    // Past round 1, "repartido" no longer looks for opening escobas.
    ++round_;
    hands_seen.push_back(hand);
    deal_hands_.push_back(hand);
  } else if (cmd == "barajacompromiso") {
    hash_ = protocol::get_text(p, "hash").value_or("");
  } else if (cmd == "barajarevela") {
    check_reveal(p);
  } else if (cmd == "error") {
    ++errors;
  } else if (cmd == "repartido") {
    // "ready" still lists the four table cards; the opening escobas take them only now, before the
    // first move.
    if (round_ == 1) opening();
    turno = t;
  } else if (cmd == "recibidopasaturno") {
    turno = t;
  } else if (cmd == "echacarta") {
    take_move(protocol::get_int_array(p, "cartasselecc").value_or(protocol::IntArray{}));
  } else if (cmd == "echacartarenuncio") {
    for (auto n : protocol::get_int_array(p, "cartasselecc").value_or(protocol::IntArray{}))
      remove(table, static_cast<int>(n));
    // The discard went with the claimed cards, so it cannot be claimed twice.
    opponent_discarded = false;
  } else if (cmd == "muestracuadro") {
    table.clear();
  }
}

void Device::check_reveal(const protocol::Object& p) {
  const auto order = protocol::get_int_array(p, "orden").value_or(protocol::IntArray{});
  const auto salt = protocol::get_text(p, "sal").value_or("");
  if (protocol::to_hex(protocol::sha256(ShuffleCommitment::committed_text(order, salt))) != hash_)
    problems.push_back("a revealed deal does not match its commitment");
  // Round 1: mano 0..2, postre 3..5, table 6..9; later rounds six cards each.
  auto at = [&](std::size_t i) { return i < order.size() ? static_cast<int>(order[i]) : 0; };
  // The mano's three cards come first in each round's six. In the third round the base is 10 + 6 =
  // 16, so the other seat's hand is at 19..21. Positions past the end read as 0, which is no card,
  // and so count as a difference.
  const std::size_t own = mano == seat ? 0 : 3;
  for (std::size_t r = 0; r < deal_hands_.size(); ++r) {
    const std::size_t base = r == 0 ? 0 : 10 + 6 * (r - 1);
    for (std::size_t k = 0; k < deal_hands_[r].size(); ++k)
      if (deal_hands_[r][k] != at(base + own + k)) problems.push_back("a hand differs from the order");
  }
  for (std::size_t k = 0; k < deal_table_.size(); ++k)
    if (deal_table_[k] != at(6 + k)) problems.push_back("the table differs from the order");
  ++deals_checked;
}

void Device::opening() {
  // The postre's opening escobas: 15, or 30 in two pairs with the first card.
  const int sum = std::accumulate(table.begin(), table.end(), 0,
                                  [](int s, int c) { return s + value_of(c); });
  bool pair = false;
  for (std::size_t j = 1; j < table.size(); ++j)
    pair |= value_of(table[0]) + value_of(table[j]) == 15;
  // With a total of 30, one pair of 15 leaves 15 for the other two: 7, 8, 5, 10 goes as 7 + 8 and
  // 5 + 10. A total of 30 without such a pair stays on the table.
  if (sum == 15 || (sum == 30 && pair)) table.clear();
}

// A move lists the hand card and the table cards without telling them apart; the hand card is the
// one the mirrored table lacks, so the mirror must be up to date here.
void Device::take_move(const protocol::IntArray& cards) {
  int played = 0;
  for (auto n : cards)
    if (!contains(table, static_cast<int>(n))) played = static_cast<int>(n);
  // Must be asked before the card leaves the hand, or each move would look like the opponent's.
  const bool mine = contains(hand, played);
  remove(hand, played);
  int sum = 0;
  for (auto n : cards) sum += value_of(static_cast<int>(n));
  if (cards.size() > 1 && sum == 15) {
    for (auto n : cards) remove(table, static_cast<int>(n));
    opponent_discarded = false;
  } else {
    // A discard goes last, where open_claim() looks for it.
    table.push_back(played);
    opponent_discarded = !mine;
  }
}

// The hand must not be empty. With 1 in hand and 24, 26, 28, 39 on the table the target is 14,
// first met by 6 + 8, giving {1, 26, 28}.
protocol::IntArray Device::legal_move() const {
  for (int card : hand) {
    const std::vector<int> taken = subset(table, 15 - value_of(card), 0);
    if (!taken.empty()) {
      protocol::IntArray move{card};
      move.insert(move.end(), taken.begin(), taken.end());
      return move;
    }
  }
  return {hand.front()};
}

protocol::IntArray Device::open_claim() const {
  if (!opponent_discarded || table.empty()) return {};
  // The subset has to include the discard: 15 made from the older cards alone is no missed
  // capture.
  const std::vector<int> cards = subset(table, 15, table.back());
  return protocol::IntArray(cards.begin(), cards.end());
}

bool Device::step(bool claim_when_open) {
  read();
  if (pending_.empty()) return false;
  // The queue is emptied before answering; events caused by the answers wait for the next read().
  const std::vector<std::string> todo = std::move(pending_);
  pending_.clear();
  for (const std::string& cmd : todo) {
    if (cmd == "ready" || cmd == "ready1" || cmd == "ready2") h_.estado(c_, 2);
    else if (cmd == "echacarta") h_.estado(c_, 6);
    else if (cmd == "echacartarenuncio") h_.estado(c_, 10);
    else if (cmd == "muestracuadro" && !over) h_.estado(c_, 8);
    const bool my_turn_now = cmd == "repartido" || cmd == "recibidopasaturno" ||
                             cmd == "recibidorenuncio" || cmd == "juegaordenador";
    // turno and hand already reflect the whole batch read above, not just the events up to this
    // command.
    if (!my_turn_now || turno != seat || hand.empty()) continue;
    const protocol::IntArray claim = claim_when_open ? open_claim() : protocol::IntArray{};
    // After "recibidorenuncio" the claim has been settled and a card is due. Otherwise an open
    // claim comes before a move, and with claims on every fourth move is a bare discard of the
    // first card.
    if (!claim.empty() && cmd != "recibidorenuncio")
      h_.ext(c_, "echacartarenuncio", {{"envcartasrenuncio", claim}});
    else if (claim_when_open && ++moves_ % 4 == 0)
      h_.ext(c_, "echacarta", {{"envcartasselecc", protocol::IntArray{hand.front()}}});  // may miss one
    else
      h_.ext(c_, "echacarta", {{"envcartasselecc", legal_move()}});
  }
  return true;
}

}  // namespace velmora::server::game::testing

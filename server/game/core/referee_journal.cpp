/*
 * Turns a referee's journal into a protocol object and back, and hands out draws while noting them
 * for the next journal. Writing and reading share the short keys and the kind names, so the two
 * directions must change together. Reading is all or nothing: one bad input or draw discards the
 * whole journal.
 */
#include "server/game/core/referee_journal.h"

#include <bit>

namespace velmora::server::game {

namespace {

namespace pr = protocol;
using Kind = RefereeInput::Kind;

// Indexed by the enum's value, so the order must match RefereeInput::Kind: "echacarta" stands at
// 2, as Kind::echacarta does.
constexpr std::string_view kKinds[] = {"start", "estado", "echacarta", "echacartarenuncio",
                                       "present", "absent", "tick"};

std::optional<Kind> kind_named(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kKinds); ++i)
    if (kKinds[i] == name) return static_cast<Kind>(i);
  return std::nullopt;
}

pr::Object input_object(const RefereeInput& in, TimeMs shift) {
  pr::Object o{{"k", std::string(kKinds[static_cast<std::size_t>(in.kind)])}, {"t", in.at + shift}};
  if (in.seat != 0) o.emplace("s", in.seat);
  if (in.kind == Kind::estado) o.emplace("v", in.value);
  if (!in.cards.empty()) o.emplace("c", in.cards);
  return o;
}

std::optional<RefereeInput> input_from(const pr::Object& o, TimeMs shift) {
  const auto kind = kind_named(pr::get_text(o, "k").value_or(""));
  const auto at = pr::get_int(o, "t");
  const auto seat = pr::get_int(o, "s").value_or(0);
  // An input without "s" reads as seat 0, which is why the writer can leave that seat out; besides
  // it only 1 and 3 pass.
  if (!kind || !at || (seat != 0 && seat != 1 && seat != 3)) return std::nullopt;
  RefereeInput in;
  in.kind = *kind;
  // Takes off the reader's own shift: an input at 5000 written with shift 200 travels as 5200, and
  // a reader with shift 700 places it at 4500.
  in.at = *at - shift;
  in.seat = static_cast<int>(seat);
  in.value = pr::get_int(o, "v").value_or(0);
  in.cards = pr::get_int_array(o, "c").value_or(pr::IntArray{});
  return in;
}

}  // namespace

void RefereeJournal::append(RefereeJournal more) {
  inputs.insert(inputs.end(), more.inputs.begin(), more.inputs.end());
  draws.insert(draws.end(), more.draws.begin(), more.draws.end());
}

// Draws travel as their bit patterns, so a replay gets every bit back.
pr::Object journal_object(const RefereeJournal& j, TimeMs shift) {
  pr::ObjectArray inputs;
  for (const RefereeInput& in : j.inputs) inputs.push_back(input_object(in, shift));
  pr::IntArray draws;
  for (double d : j.draws) draws.push_back(std::bit_cast<std::int64_t>(d));
  return {{"i", inputs}, {"d", draws}};
}

std::optional<RefereeJournal> journal_from(const pr::Object& o, TimeMs shift) {
  const auto inputs = pr::get<pr::ObjectArray>(o, "i");
  const auto draws = pr::get_int_array(o, "d");
  if (!inputs || !draws) return std::nullopt;
  RefereeJournal j;
  for (const pr::Object& item : *inputs) {
    auto in = input_from(item, shift);
    if (!in) return std::nullopt;
    j.inputs.push_back(std::move(*in));
  }
  for (std::int64_t bits : *draws) {
    const double d = std::bit_cast<double>(bits);
    // Put as a negation so that NaN, for which both comparisons are false, is refused too; 0.0
    // passes and 1.0 does not.
    if (!(d >= 0.0 && d < 1.0)) return std::nullopt;
    j.draws.push_back(d);
  }
  return j;
}

double JournalRandom::draw() {
  double d;
  if (!replay_.empty()) {
    d = replay_.front();
    replay_.pop_front();
  } else {
    d = live_.draw();
  }
  drawn_.push_back(d);
  return d;
}

std::vector<double> JournalRandom::take_drawn() {
  std::vector<double> out;
  // The swap leaves drawn_ empty, so each draw is handed over once and the next call returns only
  // later ones.
  out.swap(drawn_);
  return out;
}

}  // namespace velmora::server::game

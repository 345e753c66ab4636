/*
 * Turns each game event into one compact JSON object on a line of its own. An event method gets an
 * object from begin, which fills in the kind and the optional time, adds its own fields and passes
 * it to emit for writing. Fields come out in the order they are added, because ordered_json keeps
 * insertion order. Nothing is remembered between events, so the methods demand no order of calls;
 * a failed write shows in the state of the stream.
 */
#include "gamelog/json_lines_log.h"

#include <nlohmann/json.hpp>

namespace escoba {

namespace {

using object = nlohmann::ordered_json;

object begin(const char* ev, const json_lines_log::clock& now) {
  object o;
  o["ev"] = ev;
  // An empty std::function tests false here; calling it would throw std::bad_function_call.
  if (now) o["t"] = now();
  return o;
}

object numbers(card_span cards) {
  // Made an array up front: a default json value is null, so an empty span would otherwise be
  // logged as null instead of [].
  object list = object::array();
  for (const cartas& c : cards) list.push_back(c.valortotal);
  return list;
}

// The indent of -1 keeps the object on one line, and dump escapes newlines inside texts, so a raw
// newline marks the end of a record. The line is not flushed here.
void emit(std::ostream& out, const object& o) {
  // Texts that are not valid UTF-8 are written with replacement characters
  // rather than failing the game.
  out << o.dump(-1, ' ', false, object::error_handler_t::replace) << '\n';
}

}  // namespace

void json_lines_log::game(int game, std::span<const std::string> players) {
  object o = begin("game", now_);
  o["game"] = game;
  object names = object::array();
  for (const std::string& name : players) names.push_back(name);
  o["players"] = names;
  emit(out_, o);
}

void json_lines_log::deal(int deal, int mano, int postre) {
  object o = begin("deal", now_);
  o["deal"] = deal;
  o["mano"] = mano;
  o["postre"] = postre;
  emit(out_, o);
}

void json_lines_log::hand(int seat, card_span cards) {
  object o = begin("hand", now_);
  o["seat"] = seat;
  o["cards"] = numbers(cards);
  emit(out_, o);
}

void json_lines_log::table(card_span cards) {
  object o = begin("table", now_);
  o["cards"] = numbers(cards);
  emit(out_, o);
}

void json_lines_log::opening(int seat, card_span cards) {
  object o = begin("opening", now_);
  o["seat"] = seat;
  o["cards"] = numbers(cards);
  o["escoba"] = true;
  emit(out_, o);
}

void json_lines_log::play(int seat, cartas card, card_span taken, bool escoba,
                          card_span table_before) {
  object o = begin("play", now_);
  o["seat"] = seat;
  o["card"] = card.valortotal;
  o["taken"] = numbers(taken);
  o["escoba"] = escoba;
  o["table_before"] = numbers(table_before);
  emit(out_, o);
}

void json_lines_log::claim(int claimant, int against, card_span cards, bool escoba) {
  object o = begin("claim", now_);
  o["claimant"] = claimant;
  o["against"] = against;
  o["cards"] = numbers(cards);
  o["escoba"] = escoba;
  emit(out_, o);
}

void json_lines_log::sweep(int seat, card_span cards) {
  object o = begin("sweep", now_);
  o["seat"] = seat;
  o["cards"] = numbers(cards);
  emit(out_, o);
}

void json_lines_log::score(const std::array<contadores, 4>& counters,
                           const std::array<int, 4>& points, const std::array<int, 4>& totals) {
  object o = begin("score", now_);
  o["counters"] = counters;
  o["points"] = points;
  o["totals"] = totals;
  emit(out_, o);
}

void json_lines_log::end(std::string_view message) {
  object o = begin("end", now_);
  o["message"] = message;
  emit(out_, o);
}

}  // namespace escoba

#pragma once
// Random turns for the benchmarks: a table of n distinct cards and a hand of
// three other cards, drawn with a fixed seed so every run measures the same.

#include <cstdint>
#include <vector>

#include "rules/mesa.h"

namespace escoba {

struct bench_turn {
  lista_cartas table;
  mano_cartas hand;
};

std::vector<bench_turn> random_turns(int table_cards, int count, std::uint64_t seed);

}  // namespace escoba

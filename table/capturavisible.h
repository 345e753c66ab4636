#pragma once
// A finger's pick for the bottom hand, read off the view alone: the first
// hand card that makes 15 with some of the table's cards, with those cards,
// else the first hand card put down. Scripted players (the headless online
// mode and the online tests) use it where they cannot see the rules' state.
#include <vector>

#include "table/table_view.h"

namespace velmora::table {

// Card numbers, the hand card first; empty when the bottom hand is empty.
std::vector<int> capturavisible(const TableView& v);

}  // namespace velmora::table

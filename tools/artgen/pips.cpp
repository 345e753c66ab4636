/*
 * Supplies emblem positions, tilts and sizes for the number cards, choosing between two sets of
 * arrangements by whether the suit is long. The arrangements are built around the point (50, 74),
 * the same point the squeezing step shrinks towards, so a narrowed layout stays centred. Ranks are
 * not checked: whatever falls outside 1 to 6 gets the arrangement for 7.
 */
#include "tools/artgen/pips.h"

#include "tools/artgen/emblems.h"

namespace artgen {
namespace {

std::vector<Pip> round(int rank) {
  switch (rank) {
    case 1: return {{50, 74, 0, 2.3}};
    case 2: return {{50, 42, 0, 1.4}, {50, 106, 0, 1.4}};
    case 3: return {{50, 34, 0, 1.28}, {50, 74, 0, 1.28}, {50, 114, 0, 1.28}};
    case 4:
      return {{31, 46, 0, 1.28}, {69, 46, 0, 1.28}, {31, 102, 0, 1.28}, {69, 102, 0, 1.28}};
    case 5:
      return {{31, 42, 0, 1.18}, {69, 42, 0, 1.18}, {50, 74, 0, 1.18},
              {31, 106, 0, 1.18}, {69, 106, 0, 1.18}};
    case 6:
      return {{31, 36, 0, 1.1}, {69, 36, 0, 1.1}, {31, 74, 0, 1.1},
              {69, 74, 0, 1.1}, {31, 112, 0, 1.1}, {69, 112, 0, 1.1}};
    default:
      return {{31, 35, 0, 1.02}, {69, 35, 0, 1.02}, {50, 55, 0, 1.02}, {31, 75, 0, 1.02},
              {69, 75, 0, 1.02}, {31, 113, 0, 1.02}, {69, 113, 0, 1.02}};
  }
}

// Two columns leaning outwards, rows evenly spread, optional centre emblem.
std::vector<Pip> columns(int rows, double scale, bool centre, double centreScale) {
  std::vector<Pip> pips;
  // Both spacings centre the rows on y 74: two rows land at 47 and 101, three at 37, 74 and 111.
  double top = rows == 2 ? 47 : 37;
  double step = rows == 2 ? 54 : 37;
  for (int r = 0; r < rows; ++r) {
    pips.push_back({31, top + r * step, -11, scale});
    pips.push_back({69, top + r * step, 11, scale});
  }
  if (centre) pips.push_back({50, 74, 0, centreScale});
  return pips;
}

std::vector<Pip> longSuit(Suit suit, int rank) {
  // The lean affects only the single emblem of rank 1; the other ranks set their own angles.
  double lean = suit == Suit::bastos ? -8 : 0;
  switch (rank) {
    case 1: return {{50, 74, lean, 2.05}};
    case 2: return {{50, 74, -24, 1.9}, {50, 74, 24, 1.9}};
    case 3: return {{32, 78, -24, 1.72}, {68, 78, 24, 1.72}, {50, 73, 0, 1.78}};
    case 4: return columns(2, 1.1, false, 0);
    case 5: return columns(2, 1.1, true, 1.05);
    case 6: return columns(3, 0.8, false, 0);
    default: return columns(3, 0.8, true, 1.2);
  }
}

}  // namespace

std::vector<Pip> pipLayout(Suit suit, int rank) {
  return isLong(suit) ? longSuit(suit, rank) : round(rank);
}

// Works on its own copy, leaving the caller's list unchanged. With kx 0.8 an x of 31 becomes 50 -
// 19 * 0.8 = 34.8, while an emblem at (50, 74) stays put and only changes size. Angles are kept.
std::vector<Pip> squeezed(std::vector<Pip> pips, double kx, double ky, double ks) {
  for (Pip& p : pips) {
    p.x = 50 + (p.x - 50) * kx;
    p.y = 74 + (p.y - 74) * ky;
    p.scale *= ks;
  }
  return pips;
}

}  // namespace artgen

// The backs of the three deck designs: a patterned field inside a white
// margin with a centre medallion; each design has its own colours and pattern.
#pragma once

#include <string>

namespace artgen {

std::string cardBack(int design);

}  // namespace artgen

#pragma once
// The model the link is connected to, as the dump and the simulator name it,
// and the parameters it has.
#include <string>

#include "device/parameters.h"
#include "link/link_state.h"

namespace kavel {

// "1", "2", "3" or "3b" (the second variant of model 3).
std::string modelName(const LinkState& state);
// Whether the connected model has the parameter (the read-back fills it).
bool isFilled(const Param& row, const LinkState& state);

}  // namespace kavel

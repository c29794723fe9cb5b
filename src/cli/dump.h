#pragma once
// What `kavel dump` prints: every parameter the connect's read-back filled,
// grouped by panel, with its panel label and display text; or one JSON
// object with the wire value and display text of each parameter and the
// bands of each equalizer.
#include <string>

#include "device/unit_values.h"
#include "link/link_state.h"

namespace kavel::cli {

std::string dumpText(const UnitValues& values, const LinkState& state);
std::string dumpJson(const UnitValues& values, const LinkState& state);

}  // namespace kavel::cli

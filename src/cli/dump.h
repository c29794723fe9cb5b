#pragma once
// What `kavel dump` prints: every parameter the connect's read-back filled,
// grouped by panel, with its panel label and display text; or one JSON
// object with the wire value and display text of each parameter and the
// bands of each equalizer.
#include <string>

#include "cli/cli_format.h"
#include "device/unit_values.h"
#include "link/link_state.h"

namespace kavel::cli {

std::string dumpText(const UnitValues& values, const LinkState& state);
std::string dumpJson(const UnitValues& values, const LinkState& state);

// The JSON dump as an object: {"model", "parameters", "equalizers"}.
Json dumpObject(const UnitValues& values, const LinkState& state);
// One parameter as the dump holds it: {"value": WIRE, "text": TEXT}.
Json parameterJson(const UnitValues& values, const Param& row);
// One band: {"band", "frequency", "gain", "q", "type", "on"}.
Json bandJson(const UnitValues& values, Eq eq, int band);

}  // namespace kavel::cli

#pragma once
// How a room differs from the venue's standard preset: the settings it
// holds otherwise, as `kavel diff` words them, the standard's value first.
// Only the fields both the standard's and the room's layouts carry count: a
// model-1 standard holds settings a model-3 room has not.
#include <string>
#include <vector>

#include "device/unit_values.h"
#include "link/link_state.h"
#include "presets/preset_snapshot.h"

namespace kavel::venue {

std::vector<std::string> drift(const PresetSnapshot& standard, const UnitValues& values,
                               const LinkState& state);

}  // namespace kavel::venue

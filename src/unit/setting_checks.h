#pragma once
// Whether settings can be made on the connected processor now, as the
// panels would take them: a control the model's editor hides or a list holds
// disabled, a value beyond a slider's range now or after the settings before
// it, a maximum lowered under a slider it caps, a band edit the bypass would
// hold back or a shelf would not take.
#include <map>
#include <span>
#include <string>

#include "device/setting.h"
#include "device/unit_values.h"
#include "link/link_state.h"

namespace kavel {

// Operator values that settings earlier on the same command line will have
// made by the time a setting is applied, by parameter name.
using Pending = std::map<std::string, int>;

// Why `value` cannot be set now, after the `pending` settings; empty when it
// can. Without `pending` the processor is not connected yet: only what
// holds for every processor (the parameter's own range) is checked.
std::string checkValue(const UnitValues& values, const LinkState& state, const Param& row,
                       int value, const Pending* pending);

// Why the settings, applied in order, cannot all be made; empty when they
// can. Before a connect (`connected` false) only what holds for every
// processor is checked.
std::string checkSettings(const UnitValues& values, const LinkState& state,
                          std::span<const Setting> settings, bool connected = true);

}  // namespace kavel

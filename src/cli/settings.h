#pragma once
// The NAME=VALUE arguments of `kavel set`: read before anything is opened,
// checked against the connected processor before anything is sent, and
// turned into the operator's actions on the panels, one command each.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/setting.h"
#include "unit/setting_checks.h"
#include "panels/parameter_table.h"

namespace kavel::cli {

// The operator's actions for one setting, in order. Each either starts one
// command (and returns true) or finds the control already showing the value
// (and returns false); the caller waits for each command's acknowledgement
// before the next action.
using Action = std::function<bool(Form1&)>;
std::vector<Action> actions(const Setting& setting);

}  // namespace kavel::cli

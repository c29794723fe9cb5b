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
#include "panels/parameter_table.h"

namespace kavel::cli {

// Why the settings, applied in order, cannot all be made on the connected
// processor (a control it hides or disables, a value beyond a control's
// range now or after the settings before it, a band edit the bypass would
// hold back); empty when they can. Before a connect (`connected` false)
// only what holds for every processor is checked.
std::string checkSettings(Form1& form, std::span<const Setting> settings, bool connected = true);

// The operator's actions for one setting, in order. Each either starts one
// command (and returns true) or finds the control already showing the value
// (and returns false); the caller waits for each command's acknowledgement
// before the next action.
using Action = std::function<bool(Form1&)>;
std::vector<Action> actions(const Setting& setting);

}  // namespace kavel::cli

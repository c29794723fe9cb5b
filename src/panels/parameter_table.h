#pragma once
// A parameter on the panels: whether the connected model shows it, what an
// operator may set it to, and how an operator sets it. The
// command-line tool's dump and set walk the registry through these.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "device/parameters.h"
#include "device/typed_values.h"
#include "device/equalizers.h"
#include "protocol/connected_model.h"

namespace kavel {

class Form1;
struct LinkState;

// Whether the connected model's editor shows the control: filled and not hidden.
bool isShown(Form1& form, const Param& row);
// Sets the control one step towards `value` as an operator would (a slider
// move, a click, a choice in a list); false when it already shows that
// value and nothing was done. A cycle needs up to `stepsToSet` steps.
bool operate(Form1& form, const Param& row, int value);
int stepsToSet(const Param& row);

}  // namespace kavel

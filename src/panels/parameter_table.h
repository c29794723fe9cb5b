#pragma once
// A parameter on the panels: whether the connected model shows it, the
// number the processor holds (the number its command carries) and the
// display text as its control holds them, and how an operator sets it. The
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

namespace kavel {

class Form1;
struct LinkState;

// The connected model as the simulator and the dump name it: "1", "2", "3", "3b".
std::string modelName(const LinkState& state);
bool isFilled(const Param& row, const LinkState& state);
// Whether the connected model's editor shows the control: filled and not hidden.
bool isShown(Form1& form, const Param& row);
// The number the processor holds for the parameter, read from its control.
int wireValue(Form1& form, const Param& row);
// Exactly what the panel shows; "ON"/"OFF" for the bypass and the check box,
// whose captions do not change.
std::string displayText(Form1& form, const Param& row);
// The operator's value of a row: the slider position, 0 or 1 for a toggle
// or switch, the key shift -6..6, the index of a list's or cycle's value.
int operatorValue(Form1& form, const Param& row);
// Operator values that settings earlier on the same command line will have
// made by the time a setting is applied, by parameter name.
using Pending = std::map<std::string, int>;
// Why `value` cannot be set on the form now, after the `pending` settings
// (out of the control's range, clamped by another slider, the control
// hidden or disabled); empty when it can. Without `pending` the other
// sliders are not known yet (before a connect) and only the control's own
// range is checked.
std::string checkValue(Form1& form, const Param& row, int value,
                       const Pending* pending);
// Sets the control one step towards `value` as an operator would (a slider
// move, a click, a choice in a list); false when it already shows that
// value and nothing was done. A cycle needs up to `stepsToSet` steps.
bool operate(Form1& form, const Param& row, int value);
int stepsToSet(const Param& row);

}  // namespace kavel

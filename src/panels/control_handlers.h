#pragma once
// Handlers the panels share: groups of sliders whose value boxes are
// rewritten together, and the 0/180 phase buttons. Every handler updates
// its displays first and then starts its command when the link is online;
// offline it stops the timer the command would have used.
#include <span>
#include <string>

#include "device/parameters.h"

namespace kavel {

class Form1;
class Slider;
class TextBox;
class Button;

// Moving any slider of the group `ids` rewrites every box of the group from
// its slider, then starts the moved slider's command. A slider whose
// parameter has a ceiling stops at the number the ceiling's box shows (the
// master and power-on volumes under their maximum volume).
void connectSliderGroup(Form1& form, std::span<const ParamId> ids);

// Starts `command` for row `row` of its control row: when online, a shared
// command first takes the row's code and index.
void startCommand(Form1& form, int command, int row = 0);
// Starts the command that carries `id`, in its row of a shared command.
void startCommand(Form1& form, ParamId id);

// A phase button: when the number of its caption is not `first`, the caption
// becomes `first`, otherwise the other of "0" and "180"; paramCode follows
// (0x7F for 180) and the parameter's command starts.
void connectPhaseButton(Form1& form, ParamId phase, int first);

}  // namespace kavel

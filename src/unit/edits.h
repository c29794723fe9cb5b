#pragma once
// An operator's edit of one parameter, on any of the unit's values: the
// value written as its control shows it, the panels' rules on the
// parameters it bounds or shares boxes with, and the command that carries
// it requested on the session. The window's handlers and a program without
// a window both edit through here, so both send the same frames.
#include <span>

#include "device/parameters.h"
#include "device/unit_values.h"

namespace kavel {

class LinkSession;
class UnitStore;
struct LinkState;

// Edits `id` to the operator value `value`: a slider's position, 0 or 1 for
// a switch, the key shift -6..6, the index of a list's or a cycle's entry.
// A slider stops where its panel stops it (under its maximum, the crossover
// above the low cut), a maximum pulls down what it bounds, and a shelf
// switch turned on moves bands 0 and 1 to the split. Online the command
// starts; offline the timer it would have used stops.
void editParameter(WritableValues& values, LinkSession& session, ParamId id, int value);

// The equalizer's REST button: every band's gain to 0 without sending a
// band, then the one reset command. The bands' remembered gains stay.
void resetEqualizer(WritableValues& values, LinkSession& session, Eq eq);

// What a changed band asks of the link, whoever changed it (an edit, the
// read-back, a shelf switch): the window's graphs run it, and so does a
// UnitStore's session on every band written (connectBandChanges): a gain other than 0 is remembered
// for its band button; the band's frame goes out while band edits are sent
// and the equalizer is not bypassed, and otherwise the probe timer stops
// (but for the microphone equalizer's held edits).
void bandChanged(const UnitValues& values, LinkSession& session, Eq eq, int band);
// The gains each band button puts back when it is turned on again.
std::span<double> savedGains(LinkState& state, Eq eq);
// Runs bandChanged on `session` for every band written into `store`.
void connectBandChanges(UnitStore& store, LinkSession& session);

// Starts `command` for row `row` of its control row: when online, a shared
// command first takes the row's code and index.
void startCommand(LinkSession& session, int command, int row = 0);
// Starts the command that carries `id`, in its row of a shared command.
void startCommand(LinkSession& session, ParamId id);

}  // namespace kavel

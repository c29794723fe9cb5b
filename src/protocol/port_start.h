#pragma once
// The link's port as the editor takes it up when it starts and lets it go
// when it exits: the ports scanned into the list and the first usable one
// chosen, the link's settings applied and the chosen port opened, each
// failure (and the choice) said in a box; at the exit, the offline frame
// once and the port closed.
#include <string>

#include "controls/dialogs.h"
#include "controls/inputs.h"
#include "link/link_state.h"
#include "link/serial_port.h"

namespace kavel {

// The caption of the system's boxes.
inline constexpr const char* kSystemCaption = "KAVEL-7";

// Scans, applies the link's settings and opens the port chosen into `list`.
void startPort(SerialPort& port, ComboBox& list, LinkState& state, Dialogs& dialogs);
// Opens the port named in `list`; tells the operator when it fails.
bool openListedPort(SerialPort& port, const ComboBox& list, Dialogs& dialogs);
// The number in a port name: the characters from the fourth on, at most two
// ("COM3" gives 3, "COM12" gives 12).
int listedPortNumber(const std::string& name);
// The exit: the offline frame (the link group's command with code 0),
// written once while the port is open, and the port closed.
void closeWithOfflineFrame(SerialPort& port);

}  // namespace kavel

#pragma once
// One port as the operator names it (kavel's --port, a venue's room):
// "COMn=DEVICE" for port n mapped to DEVICE, or "DEVICE" alone for the
// device at its default port number (COM15 when it has none). DEVICE may be
// a serial server's "tcp://HOST:PORT".
#include <string>

#include "link/port_map.h"

namespace kavel {

// Maps the port in `map` with every other port unmapped, so that the
// start-up's scan finds it alone. Returns why `text` names no port, for the
// operator; empty when it does.
std::string choosePort(const std::string& text, PortMap& map);
// The one port `map` maps after choosePort; 0 when none.
int chosenPort(const PortMap& map);

}  // namespace kavel

/*
 * Turns the operator's port text into a PortMap with exactly one mapped port, and reads that port
 * back. "COMn=DEVICE" goes through the override parser. A bare device is parsed as COM15, then
 * moved to the lowest-numbered port up to 15 that the existing map gave it, the last match in
 * entries() winning.
 */
#include "link/port_choice.h"

namespace kavel {

std::string choosePort(const std::string& text, PortMap& map) {
  PortMap named;
  int n = 15;  // free for the user's own mapping
  const std::size_t eq = text.find('=');
  if (eq != std::string::npos) {
    if (std::string error = named.applyOverride(text); !error.empty()) return error;
    // The digits between "COM" and '=', which applyOverride has already accepted.
    n = std::stoi(text.substr(3, eq - 3));
    if (n > 15) return "COM16 is never listed; use COM1 to COM15";
  } else {
    if (std::string error = PortMap::deviceProblem(text); !error.empty()) return error;
    if (std::string error = named.applyOverride("COM15=" + text); !error.empty()) return error;
    for (const PortMap::Entry& e : map.entries())
      if (e.port <= 15 && e.device == named.device(15)) n = e.port;
    named.setDevice(n, named.device(15));
  }
  for (int p = PortMap::kFirstPort; p <= PortMap::kLastPort; ++p)
    map.setDevice(p, p == n ? named.device(n) : "");
  return "";
}

int chosenPort(const PortMap& map) {
  for (int p = PortMap::kFirstPort; p <= PortMap::kLastPort; ++p)
    if (!map.device(p).empty()) return p;
  return 0;
}

}  // namespace kavel

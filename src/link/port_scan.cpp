#include "link/port_scan.h"

#include <array>
#include <string>

#include "link/tcp_address.h"

namespace kavel {

PortError scanPorts(SerialPort& port, ComboBox& list, LinkState& state) {
  std::array<bool, kScanPorts + 1> failed{};
  PortError refused;
  for (int n = 1; n <= kScanPorts; ++n) {
    port.setCommPort(n);
    if (PortError error = port.open()) {
      failed[n] = true;
      // Worth telling: ports the user may not open, ports another program
      // holds, and a serial server on the network that does not answer,
      // which the user mapped on purpose.
      const bool network = isTcpDevice(port.deviceName(n));
      if ((error.kind == PortError::Kind::PermissionDenied || error.kind == PortError::Kind::Busy ||
           network) &&
          !refused)
        refused = std::move(error);
    }
    port.close();  // a failed open is still followed by the close
  }
  for (int n = 1; n <= kListPorts; ++n) {
    if (failed[n]) continue;
    state.portName = "COM" + std::to_string(n);
    list.addItem(state.portName);
    list.setText(state.portName);
  }
  return refused;
}

}  // namespace kavel

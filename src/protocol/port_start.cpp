/*
 * Takes up the serial port when the editor starts and lets it go at exit. startPort scans ports
 * into the list and the link record, applies default LinkSettings, and opens the chosen port
 * through openListedPort, which takes the port number from the list's text. Failures and the
 * automatic choice are shown as message boxes. closeWithOfflineFrame writes the offline frame
 * before closing an open port.
 */
#include "protocol/port_start.h"

#include <cctype>

#include "link/port_scan.h"
#include "protocol/command_frame.h"

namespace kavel {

namespace {

constexpr Byte kLinkGroup = 0x01;
constexpr Byte kGoOffline = 0x00;

}  // namespace

int listedPortNumber(const std::string& name) {
  int n = 0;
  // Reading starts after a three-character prefix and stops at two digits or at the first
  // non-digit. "COM" gives 0 and "COM123" gives 12.
  for (std::size_t i = 3; i < name.size() && i < 5; ++i) {
    // The cast avoids passing a negative char to isdigit.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) break;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

bool openListedPort(SerialPort& port, const ComboBox& list, Dialogs& dialogs) {
  const int n = listedPortNumber(list.text());
  port.setCommPort(n);
  const PortError error = port.open();
  // A PortError tests true only when the open failed.
  if (!error) return true;
  dialogs.message("无法打开通信端口" + list.text() + "（" + port.deviceName(n) + "）：" +
                      error.message,
                  kSystemCaption, MessageIcon::Error);
  return false;
}

void startPort(SerialPort& port, ComboBox& list, LinkState& state, Dialogs& dialogs) {
  const PortError refused = scanPorts(port, list, state);
  if (state.portName.empty()) {
    dialogs.message("搜索串口失败.........", kSystemCaption, MessageIcon::Error);
    // Most often the ports are there but the user may not open them.
    if (refused) dialogs.message(refused.message, kSystemCaption, MessageIcon::Error);
  }
  // The settings are applied even when no port was found, before the early return.
  port.applySettings(LinkSettings{});
  if (state.portName.empty()) return;
  if (openListedPort(port, list, dialogs))
    dialogs.message("软件已为你自动选择" + state.portName + "为通信端口", kSystemCaption);
}

void closeWithOfflineFrame(SerialPort& port) {
  if (!port.isOpen()) return;
  port.write(makeFrame(kLinkGroup, kGoOffline, {}, false));
  if (port.isOpen()) port.close();
}

}  // namespace kavel

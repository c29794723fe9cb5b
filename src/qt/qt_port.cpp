/*
 * QtPort holds both a serial and a TCP port and forwards both ports' onComm and onLost to its own.
 * At each open it picks which one the calls go to.
 */
#include "qt/qt_port.h"

namespace kavel {

QtPort::QtPort(PortMap map) : serial_(std::move(map)) {
  for (SerialPort* p : {static_cast<SerialPort*>(&serial_), static_cast<SerialPort*>(&tcp_)})
    p->onComm = [this] {
      if (onComm) onComm();
    };
  const auto lost = [this](const std::string& reason) {
    if (onLost) onLost(reason);
  };
  serial_.onLost = lost;
  tcp_.onLost = lost;
}

void QtPort::setCommPort(int n) {
  // Changing the number only while closed keeps an open port and its chosen target in step.
  if (isOpen()) return;
  serial_.setCommPort(n);
  tcp_.setCommPort(n);
}

PortError QtPort::open() {
  // An already open port keeps its target; the choice is made only when it opens afresh.
  if (!isOpen()) useTcp_ = isTcpDevice(serial_.portMap().device(serial_.commPort()));
  return active().open();
}

void QtPort::applySettings(const LinkSettings& settings) {
  serial_.applySettings(settings);
  tcp_.applySettings(settings);
}

}  // namespace kavel

#pragma once
// The port the editor and kavel use: a local serial device through
// QtSerialPort, or a serial server on the network ("tcp://HOST:PORT" in the
// port map) through QtTcpPort. The device behind the chosen port number
// decides at each open.
#include <functional>
#include <string>

#include "link/port_map.h"
#include "link/serial_port.h"
#include "qt/qt_serial_port.h"
#include "qt/qt_tcp_port.h"

namespace kavel {

class QtPort : public SerialPort {
 public:
  explicit QtPort(PortMap map = PortMap());

  void setCommPort(int n) override;
  int commPort() const override { return active().commPort(); }
  PortError open() override;
  void close() override { active().close(); }
  bool isOpen() const override { return active().isOpen(); }
  void applySettings(const LinkSettings& settings) override;
  void write(const Bytes& bytes) override { active().write(bytes); }
  Bytes readAll() override { return active().readAll(); }
  void discardInput() override { active().discardInput(); }
  void discardOutput() override { active().discardOutput(); }
  int commEvent() const override { return active().commEvent(); }
  std::string deviceName(int n) const override { return serial_.deviceName(n); }

  const PortMap& portMap() const { return serial_.portMap(); }

  // Called once the port has been closed because it stopped working.
  std::function<void(const std::string& reason)> onLost;

 private:
  SerialPort& active() { return useTcp_ ? static_cast<SerialPort&>(tcp_) : serial_; }
  const SerialPort& active() const {
    return useTcp_ ? static_cast<const SerialPort&>(tcp_) : serial_;
  }

  QtSerialPort serial_;
  QtTcpPort tcp_{serial_.portMap()};
  bool useTcp_ = false;
};

}  // namespace kavel

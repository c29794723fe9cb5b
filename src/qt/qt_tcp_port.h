#pragma once
// A serial line reached over the network: a raw TCP serial server, as
// ser2net offers one, at a device written "tcp://HOST:PORT" in the port map.
// The server owns the line and its settings (38400 8N1 in its own
// configuration); the bytes pass through unchanged in both directions.
//
// It behaves as the local port does where TCP allows: the receive
// notification never nests and is raised once more for bytes that came
// while it ran, readAll() also fetches what the network stack holds, and a
// closed connection is reported through onLost. Bytes once handed to the
// network cannot be called back, so discardOutput() drops only what has not
// left this program yet.
#include <QTcpSocket>
#include <functional>
#include <string>

#include "link/port_map.h"
#include "link/serial_port.h"
#include "link/tcp_address.h"

namespace kavel {

class QtTcpPort : public SerialPort {
 public:
  explicit QtTcpPort(const PortMap& map) : map_(map) {}
  ~QtTcpPort() override;

  void setCommPort(int n) override;
  int commPort() const override { return commPort_; }
  PortError open() override;
  void close() override;
  bool isOpen() const override { return socket_.state() == QAbstractSocket::ConnectedState; }
  void applySettings(const LinkSettings&) override {}
  void write(const Bytes& bytes) override;
  Bytes readAll() override;
  void discardInput() override { readAll(); }
  void discardOutput() override {}
  int commEvent() const override { return commEvent_; }
  std::string deviceName(int n) const override { return map_.device(n); }

  std::function<void(const std::string& reason)> onLost;

 private:
  void connectSignals();
  void deliver();
  std::size_t bytesWaiting();
  void lost();

  const PortMap& map_;
  QTcpSocket socket_;
  bool signalsConnected_ = false;
  int commPort_ = 1;
  int commEvent_ = 0;
  bool inHandler_ = false;
  bool closing_ = false;
};

}  // namespace kavel

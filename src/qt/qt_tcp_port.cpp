#include "qt/qt_tcp_port.h"

#include <QTimer>

#include "link/port_errors.h"

namespace kavel {

namespace {

// A serial server on the venue's network answers at once or not at all.
constexpr int kConnectTimeoutMs = 3000;

}  // namespace

QtTcpPort::~QtTcpPort() {
  closing_ = true;
  close();
}

void QtTcpPort::setCommPort(int n) {
  if (!isOpen()) commPort_ = n;
}

void QtTcpPort::connectSignals() {
  if (signalsConnected_) return;
  signalsConnected_ = true;
  QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
    if (!inHandler_) deliver();
  });
  QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_, [this] {
    if (!closing_) QTimer::singleShot(0, &socket_, [this] { lost(); });
  });
}

PortError QtTcpPort::open() {
  const std::string device = map_.device(commPort_);
  const std::optional<TcpAddress> address = tcpAddress(device);
  if (!address) return portError(PortError::Kind::Other, commPort_, device, tcpAddressProblem(device));
  if (isOpen()) return portError(PortError::Kind::Other, commPort_, device, "端口已经打开");
  connectSignals();
  socket_.connectToHost(QString::fromStdString(address->host), address->port);
  if (!socket_.waitForConnected(kConnectTimeoutMs)) {
    const std::string why = socket_.errorString().toStdString();
    socket_.abort();
    return portError(PortError::Kind::Other, commPort_, device, why);
  }
  // Small frames leave at once instead of waiting to be gathered.
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  discardInput();
  return {};
}

void QtTcpPort::close() {
  if (socket_.state() == QAbstractSocket::UnconnectedState) return;
  const bool wasClosing = closing_;
  closing_ = true;
  // The offline frame of a confirmed exit still leaves before the close.
  if (socket_.bytesToWrite() > 0) socket_.waitForBytesWritten(200);
  socket_.disconnectFromHost();
  if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.waitForDisconnected(200);
  socket_.abort();
  closing_ = wasClosing;
}

void QtTcpPort::write(const Bytes& bytes) {
  if (!isOpen() || bytes.empty()) return;
  socket_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  socket_.flush();
}

Bytes QtTcpPort::readAll() {
  if (!isOpen()) return {};
  // Fetches what reached the network stack while the event loop was held.
  while (socket_.waitForReadyRead(0)) {
  }
  const QByteArray data = socket_.readAll();
  return Bytes(data.begin(), data.end());
}

std::size_t QtTcpPort::bytesWaiting() {
  if (!isOpen()) return 0;
  while (socket_.waitForReadyRead(0)) {
  }
  return static_cast<std::size_t>(socket_.bytesAvailable());
}

// As on the local port: one notification at a time, and one more if bytes
// came while it ran.
void QtTcpPort::deliver() {
  if (!isOpen() || !onComm) return;
  inHandler_ = true;
  commEvent_ = kCommEventReceive;
  onComm();
  inHandler_ = false;
  if (bytesWaiting() > 0)
    QTimer::singleShot(0, &socket_, [this] {
      if (!inHandler_) deliver();
    });
}

void QtTcpPort::lost() {
  if (closing_ || socket_.state() == QAbstractSocket::ConnectedState) return;
  socket_.abort();
  if (onLost) onLost(portLostMessage(commPort_, map_.device(commPort_)));
}

}  // namespace kavel

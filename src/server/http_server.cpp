#include "server/http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "server/deflated.h"
#include "server/live_clients.h"

namespace kavel::server {

namespace {

using venue::HttpRequestReader;
using venue::HttpResponse;

constexpr int kIdleMs = 60'000;
constexpr int kMaxConnections = 512;
constexpr qint64 kReadChunk = 64 * 1024;
constexpr qint64 kPeekBytes = 16 * 1024 + 4;  // a whole head, or enough to refuse it
constexpr int kDrainMs = 2000;
constexpr qint64 kMaxDrainBytes = 16 * 1024 * 1024;

// One client's connection: requests read and answered in turn.
class Connection : public QObject {
 public:
  Connection(QTcpSocket* socket, venue::ApiHandler& api, LiveClients& live)
      : QObject(socket), socket_(socket), api_(api), live_(live), reader_(venue::bodyLimit),
        client_(clientAddress(socket->peerAddress())) {
    idle_.setSingleShot(true);
    idle_.setInterval(kIdleMs);
    QObject::connect(&idle_, &QTimer::timeout, socket_, &QTcpSocket::abort);
    QObject::connect(socket_, &QTcpSocket::readyRead, this, [this] { readable(); });
    idle_.start();
    readable();
  }

 private:
  void readable() {
    if (draining_) return drain();
    if (answering_) return;  // the next request waits in the socket's buffer
    idle_.start();
    if (first_ && handedOn()) return;
    while (socket_->bytesAvailable() > 0) {
      const HttpRequestReader::Status s = reader_.feed(socket_->read(kReadChunk).toStdString());
      if (s == HttpRequestReader::Status::NeedMore) continue;
      return s == HttpRequestReader::Status::Ready ? handle() : refuse();
    }
  }

  // The first request may be the live WebSocket's upgrade: its bytes stay
  // unread for the WebSocket server, once it may go on.
  bool handedOn() {
    const venue::RequestHead head = venue::peekHead(socket_->peek(kPeekBytes).toStdString());
    if (head.status == HttpRequestReader::Status::NeedMore) return true;  // wait for the whole head
    first_ = false;
    if (head.status != HttpRequestReader::Status::Ready || !head.request.webSocketUpgrade()) return false;
    if (std::optional<HttpResponse> no = api_.upgradeRefusal(head.request, client_)) {
      write(*no, false);
      return true;
    }
    idle_.stop();
    // The WebSocket takes the socket over, and with it the socket's end.
    QObject::disconnect(socket_, nullptr, this, nullptr);
    QObject::disconnect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    setParent(nullptr);
    deleteLater();
    live_.adopt(socket_);
    return true;
  }

  void handle() {
    answering_ = true;
    idle_.stop();
    const bool keepAlive = reader_.request().keepAlive();
    api_.handle(reader_.request(), client_, [self = QPointer<Connection>(this), keepAlive](HttpResponse r) {
      if (!self) return;
      deflateFor(self->reader_.request(), r);
      self->answered(r, keepAlive);
    });
  }

  void answered(const HttpResponse& response, bool keepAlive) {
    write(response, keepAlive);
    if (!keepAlive) return;
    answering_ = false;
    const HttpRequestReader::Status s = reader_.next();
    if (s == HttpRequestReader::Status::Ready) return handle();
    if (s == HttpRequestReader::Status::Refused) return refuse();
    readable();
  }

  // The connection ends after the refusal. A client may still be sending
  // the body refused (too large): closing on bytes unread would reset the
  // connection and lose the answer before the client reads it, so what it
  // sends meanwhile is read and dropped, for a while and up to a bound.
  void refuse() {
    const HttpRequestReader::Refusal& r = reader_.refusal();
    socket_->write(QByteArray::fromStdString(venue::httpResponseBytes(
        {r.status, "application/json; charset=utf-8", venue::jsonText({{"error", r.reason}}), {}}, false)));
    draining_ = true;
    idle_.stop();
    QTimer::singleShot(kDrainMs, socket_, &QTcpSocket::disconnectFromHost);
    drain();
  }

  void drain() {
    while (socket_->bytesAvailable() > 0) dropped_ += socket_->read(kReadChunk).size();
    if (dropped_ > kMaxDrainBytes) socket_->disconnectFromHost();
  }

  void write(const HttpResponse& response, bool keepAlive) {
    socket_->write(QByteArray::fromStdString(venue::httpResponseBytes(response, keepAlive)));
    if (keepAlive) return idle_.start();
    answering_ = true;  // read nothing more
    socket_->disconnectFromHost();
  }

  QTcpSocket* socket_;
  venue::ApiHandler& api_;
  LiveClients& live_;
  HttpRequestReader reader_;
  std::string client_;
  QTimer idle_;
  bool first_ = true;
  bool answering_ = false;
  bool draining_ = false;  // refused: reading only to drop
  qint64 dropped_ = 0;
};

}  // namespace

std::string clientAddress(const QHostAddress& address) {
  bool v4 = false;
  const quint32 ip4 = address.toIPv4Address(&v4);
  return (v4 ? QHostAddress(ip4) : address).toString().toStdString();
}

HttpServer::HttpServer(venue::ApiHandler& api, LiveClients& live) : api_(api), live_(live) {
  QObject::connect(&tcp_, &QTcpServer::newConnection, this, [this] { accept(); });
}

std::string HttpServer::listen(const venue::ListenAddress& address) {
  if (tcp_.listen(QHostAddress(QString::fromStdString(address.host)), quint16(address.port))) return "";
  return "cannot listen on " + address.host + ":" + std::to_string(address.port) + ": " +
         tcp_.errorString().toStdString();
}

void HttpServer::accept() {
  while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
    if (open_ >= kMaxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++open_;
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QObject::destroyed, this, [this] { --open_; });
    new Connection(socket, api_, live_);
  }
}

}  // namespace kavel::server

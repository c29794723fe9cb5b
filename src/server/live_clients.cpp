/*
 * Keeps the live WebSocket clients and feeds them the venue's events. Sockets handed over by the
 * HTTP side pass through the QWebSocketServer's handshake and come out in joined(), where each
 * client is parented to this object, capped in incoming message size, listed and sent the welcome.
 * From then on every venue event is broadcast to all listed clients. Text a client sends goes to
 * liveMessage with its address. On disconnect a client leaves the list and is deleted later.
 */
#include "server/live_clients.h"

#include <QPointer>
#include <QTcpSocket>
#include <QWebSocket>
#include <algorithm>

#include "server/http_server.h"
#include "venue/api_handler.h"
#include "venue/live_messages.h"

namespace kavel::server {

namespace {

constexpr qint64 kMaxUnsentBytes = 8 * 1024 * 1024;
constexpr quint64 kMaxMessageBytes = 64 * 1024;

}  // namespace

LiveClients::LiveClients(venue::Venue& venue)
    : venue_(venue), server_(QStringLiteral("kavel-venue"), QWebSocketServer::NonSecureMode) {
  QObject::connect(&server_, &QWebSocketServer::newConnection, this, [this] { joined(); });
  venue_.event.connect([this](const venue::Json& e) { broadcast(venue::jsonText(e)); });
}

void LiveClients::adopt(QTcpSocket* socket) { server_.handleConnection(socket); }

void LiveClients::joined() {
  while (QWebSocket* client = server_.nextPendingConnection()) {
    client->setParent(this);
    client->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
    clients_.push_back(client);
    const std::string address = clientAddress(client->peerAddress());
    QObject::connect(client, &QWebSocket::textMessageReceived, this,
                     [this, client = QPointer<QWebSocket>(client), address](const QString& text) {
                       venue::liveMessage(venue_, text.toStdString(), address,
                                          [this, client](const std::string& answer) {
                                            if (client) send(client, answer);
                                          });
                     });
    QObject::connect(client, &QWebSocket::disconnected, this, [this, client] {
      clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
      client->deleteLater();
    });
    send(client, venue::liveWelcome(venue_));
  }
}

void LiveClients::broadcast(const std::string& text) {
  // Iterates a copy, so a client removed from clients_ while the loop runs does not disturb it.
  for (QWebSocket* client : std::vector<QWebSocket*>(clients_)) send(client, text);
}

void LiveClients::send(QWebSocket* client, const std::string& text) {
  // Unsent bytes above 8 MiB mean the client is not reading fast enough.
  if (client->bytesToWrite() > kMaxUnsentBytes) {
    client->abort();  // too slow or gone: it reconnects and gets the whole venue again
    return;
  }
  client->sendTextMessage(QString::fromStdString(text));
}

void LiveClients::closeAll() {
  for (QWebSocket* client : std::vector<QWebSocket*>(clients_)) client->close(QWebSocketProtocol::CloseCodeGoingAway);
}

}  // namespace kavel::server

#pragma once
// The live WebSocket's clients (/api/live): each gets the whole venue when
// it joins, then every event of the venue as it happens, and may send its
// own settings. A client that cannot keep up (its unsent events pile up
// past a bound) is closed, so that it never holds up the rest.
#include <QObject>
#include <QWebSocketServer>
#include <vector>

#include "venue/venue.h"

class QTcpSocket;
class QWebSocket;

namespace kavel::server {

class LiveClients : public QObject {
 public:
  explicit LiveClients(venue::Venue& venue);
  // A connection whose upgrade request has been checked and not yet read.
  void adopt(QTcpSocket* socket);
  void closeAll();
  std::size_t size() const { return clients_.size(); }

 private:
  void joined();
  void broadcast(const std::string& text);
  void send(QWebSocket* client, const std::string& text);

  venue::Venue& venue_;
  QWebSocketServer server_;
  std::vector<QWebSocket*> clients_;
};

}  // namespace kavel::server

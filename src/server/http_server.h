#pragma once
// The server's HTTP side: connections accepted, each request read whole and
// within its limits, answered by the API (later, when a room must answer
// first), one at a time per connection; an upgrade to the live WebSocket
// checked and handed on. A connection idle for a minute is closed, and
// beyond a bound of open connections new ones are turned away.
#include <QObject>
#include <QTcpServer>
#include <string>

#include "venue/api_handler.h"
#include "venue/venue_config.h"

namespace kavel::server {

class LiveClients;

class HttpServer : public QObject {
 public:
  HttpServer(venue::ApiHandler& api, LiveClients& live);
  // Why the server cannot listen there; empty once it listens.
  std::string listen(const venue::ListenAddress& address);
  void close() { tcp_.close(); }

 private:
  void accept();

  venue::ApiHandler& api_;
  LiveClients& live_;
  QTcpServer tcp_;
  int open_ = 0;  // connections open
};

// "10.0.0.5", not "::ffff:10.0.0.5".
std::string clientAddress(const QHostAddress& address);

}  // namespace kavel::server

#pragma once
// kavel-venue as a child process, and the clients that reach it: HTTP
// through QNetworkAccessManager, HTTP as exact bytes on a socket of its own
// (a forged Host, a chunked or oversized body), and the live WebSocket.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kavel_process.h"
#include "sim_process.h"

namespace kavel::e2e {

using Json = nlohmann::json;

// A loopback port nobody listens on just now.
inline int freePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  const int port = probe.serverPort();
  probe.close();
  return port;
}

class VenueProcess {
 public:
  // Starts kavel-venue with `args`, its state folder (backups, a made
  // token) under `stateHome`, and waits for the line saying it listens.
  VenueProcess(const QStringList& args, const QString& stateHome) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_STATE_HOME", stateHome);
    process_.setProcessEnvironment(env);
    process_.start(program("kavel-venue"), args);
    if (!process_.waitForStarted(5000)) return;
    QElapsedTimer t;
    t.start();
    while (!process_.canReadLine() && process_.state() == QProcess::Running && t.elapsed() < 10000)
      process_.waitForReadyRead(100);
    firstLine_ = QString(process_.readLine()).trimmed().toStdString();
    output_ = firstLine_ + "\n";
  }
  // Stops the server as systemd would; it must end with status 0, without a
  // crash and without a sanitizer's report.
  ~VenueProcess() {
    if (process_.state() != QProcess::NotRunning) {
      EXPECT_EQ(stop(), 0) << "kavel-venue on SIGTERM";
    }
  }

  const std::string& firstLine() const { return firstLine_; }
  // Everything printed on standard output so far: the listening line, then the audit.
  const std::string& output() {
    output_ += process_.readAllStandardOutput().toStdString();
    return output_;
  }
  // Sends SIGTERM; the exit status, or -1 for a crash or no end within 15 s.
  int stop() {
    process_.terminate();
    int status = -1;
    if (process_.waitForFinished(15000)) {
      status = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    } else {
      process_.kill();
      process_.waitForFinished(2000);
    }
    output();
    const std::string err = process_.readAllStandardError().toStdString();
    EXPECT_FALSE(reportsFault(err)) << "kavel-venue misbehaved:\n" << err;
    return status;
  }

 private:
  QProcess process_;
  std::string firstLine_, output_;
};

struct Answer {
  int status = 0;  // 0: no answer at all
  QByteArray body;
  std::vector<std::pair<QByteArray, QByteArray>> headers;

  Json json() const { return Json::parse(body.toStdString(), nullptr, false); }
  std::string error() const {
    const Json j = json();
    return j.is_object() && j.contains("error") ? j["error"].get<std::string>() : "";
  }
  QByteArray header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
      if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
  }
};

inline std::ostream& operator<<(std::ostream& out, const Answer& a) {
  return out << a.status << " " << a.body.left(300).toStdString();
}

// The API through QNetworkAccessManager: keep-alive connections, several
// at once, as a browser's requests go.
class Http {
 public:
  using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

  explicit Http(int port) : base_("http://127.0.0.1:" + QString::number(port)) {}
  // A header sent with every request from now on (Authorization).
  void always(const QByteArray& name, const QByteArray& value) { always_.push_back({name, value}); }

  QNetworkReply* start(const QByteArray& method, const QString& path, const QByteArray& body = {},
                       const Headers& headers = {}) {
    QNetworkRequest request(QUrl(base_ + path));
    const bool preset = path.endsWith("/preset") || path.startsWith("/api/venue/import");
    request.setHeader(QNetworkRequest::ContentTypeHeader, preset ? "application/octet-stream" : "application/json");
    for (const auto& [name, value] : always_) request.setRawHeader(name, value);
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    if (method == "GET") return manager_.get(request);
    return manager_.sendCustomRequest(request, method, body);
  }
  // The answer to a request started, waited for up to `timeoutMs`.
  static Answer finish(QNetworkReply* reply, int timeoutMs = 20000) {
    Answer a;
    if (!waitFor([reply] { return reply->isFinished(); }, timeoutMs)) {
      reply->abort();
      reply->deleteLater();
      return a;
    }
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs()) a.headers.push_back({name, value});
    reply->deleteLater();
    return a;
  }
  Answer send(const QByteArray& method, const QString& path, const QByteArray& body = {},
              const Headers& headers = {}) {
    return finish(start(method, path, body, headers));
  }
  Answer get(const QString& path, const Headers& headers = {}) { return send("GET", path, {}, headers); }
  Answer post(const QString& path, const Json& body, const Headers& headers = {}) {
    return send("POST", path, QByteArray::fromStdString(body.dump()), headers);
  }
  Answer set(const QString& room, const std::vector<std::string>& settings) {
    return post("/api/rooms/" + room + "/set", {{"settings", settings}});
  }

 private:
  QString base_;
  QNetworkAccessManager manager_;
  Headers always_;
};

// One request written as exact bytes on a connection of its own, and the
// answer read as it comes: its head, then Content-Length bytes of body.
class RawExchange {
 public:
  RawExchange(int port, QByteArray request) : request_(std::move(request)) {
    QObject::connect(&socket_, &QTcpSocket::connected, [this] { socket_.write(request_); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { received_ += socket_.readAll(); });
    socket_.connectToHost(QHostAddress::LocalHost, quint16(port));
  }
  // A whole answer read, or the connection is over.
  bool done() const { return whole() || socket_.state() == QAbstractSocket::UnconnectedState; }
  Answer answer() const {
    Answer a;
    const qsizetype end = received_.indexOf("\r\n\r\n");
    if (end < 0 || !received_.startsWith("HTTP/1.1 ")) return a;
    const QList<QByteArray> lines = received_.left(end).split('\n');
    a.status = lines[0].mid(9, 3).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      a.headers.push_back({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    a.body = received_.mid(end + 4);
    return a;
  }
  // Sends `request` and waits for its answer.
  static Answer exchange(int port, const QByteArray& request, int timeoutMs = 20000) {
    RawExchange x(port, request);
    waitFor([&x] { return x.done(); }, timeoutMs);
    return x.answer();
  }

 private:
  bool whole() const {
    const qsizetype end = received_.indexOf("\r\n\r\n");
    if (end < 0) return false;
    const Answer head = answer();
    return received_.size() - (end + 4) >= head.header("Content-Length").toLongLong();
  }

  QByteArray request_, received_;
  QTcpSocket socket_;
};

// A client of the live WebSocket that keeps every message it gets.
class LiveClient {
 public:
  // Opens ws://127.0.0.1:PORT/api/live, with an Origin and headers when given.
  explicit LiveClient(int port, const QString& origin = {}, const Http::Headers& headers = {})
      : socket_(origin) {
    // Qt sends no Origin when it is empty: a script's client, not a page's.
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
      messages.push_back(Json::parse(text.toStdString(), nullptr, false));
    });
    QObject::connect(&socket_, &QWebSocket::connected, [this] { wasConnected_ = true; });
    QObject::connect(&socket_, &QWebSocket::disconnected, [this] { ended_ = true; });
    QNetworkRequest request(QUrl("ws://127.0.0.1:" + QString::number(port) + "/api/live"));
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    socket_.open(request);
  }
  // True once open; false when the server refused or nothing came in `timeoutMs`.
  bool opened(int timeoutMs = 10000) {
    waitFor([this] { return wasConnected_ || ended_; }, timeoutMs);
    return wasConnected_ && !ended_;
  }
  void send(const Json& message) { socket_.sendTextMessage(QString::fromStdString(message.dump())); }
  // The first message from the `from`th on that `fits`, waited for.
  std::optional<Json> await(const std::function<bool(const Json&)>& fits, int timeoutMs = 20000,
                            std::size_t from = 0) {
    std::optional<Json> found;
    waitFor(
        [&] {
          for (std::size_t i = from; i < messages.size() && !found; ++i)
            if (fits(messages[i])) found = messages[i];
          return found.has_value();
        },
        timeoutMs);
    return found;
  }

  std::vector<Json> messages;

 private:
  bool wasConnected_ = false, ended_ = false;
  QWebSocket socket_;  // goes first, with the handlers that fill the above
};

}  // namespace kavel::e2e

// kavel-venue against kavel-sim processors, each on its own pseudo-terminal
// and paced like a real 38400-baud line:
//
// VenueFiftyRooms: from the server's start to every room online, with 1 room
// and with 50 of the four models mixed (online_ratio = 50 rooms / 1 room of
// the model slowest to connect; the rooms connect in parallel, so the goal
// is at most 1.15); the server's CPU while all 50 are
// online and idle (idle_cpu_percent of one core, goal below 1); its resident
// memory per room above the one-room server's (rss_per_room_mb, goal at most
// 1); one preset pushed through /api/venue/import to 1 room and to 50
// (import_ratio, goal at most 1.2).
//
// VenueSetLatency: a set through the API (HTTP, the room's thread, the
// answer with the room's values in JSON) to its acknowledgement, against the
// same set on a room driven in this process directly; added_p50_ms and
// added_p95_ms are the differences of the two (goal: p95 at most 5 ms).
// recalling_p50_ms and recalling_p95_ms are the same sets through the API
// while another room recalls one memory mode after another: a room's long
// operation, with its pauses, must not delay another room's set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QThread>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "../e2e/sim_process.h"
#include "resident_memory.h"
#include "link/port_choice.h"
#include "qt/qt_port.h"
#include "venue/room.h"

namespace kavel::e2e {
namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "bench_venue";
  static char* argv[] = {name, nullptr};
  static QCoreApplication instance(argc, argv);
  return instance;
}

int freePort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

struct Answer {
  int status = 0;
  QByteArray body;
};

// One HTTP request, waited for.
Answer ask(QNetworkAccessManager& net, const QByteArray& method, const QString& url,
           const QByteArray& body = {}) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  QNetworkReply* reply = net.sendCustomRequest(request, method, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
  reply->deleteLater();
  return a;
}

// kavel-sim processors, one per room, models mixed, each answering at the
// pace of a real 38400-baud line: what the rooms of a venue face.
struct Sims {
  explicit Sims(int n) {
    const char* models[] = {"1", "2", "3", "3b"};
    for (int i = 0; i < n; ++i)
      sims.push_back(std::make_unique<SimProcess>(link(i), dir.filePath(QString("s%1.json").arg(i)),
                                                  QStringList{QString("--model=") + models[i % 4], "--paced"}));
  }
  QString link(int i) const { return dir.filePath(QString("room-%1").arg(i)); }
  QTemporaryDir dir;
  std::vector<std::unique_ptr<SimProcess>> sims;
};

// kavel-venue serving the rooms `first` to `last` of `sims`, started when made.
struct Server {
  Server(const Sims& sims, int first, int last) : port(freePort()) {
    QStringList args{"--listen", QString("127.0.0.1:%1").arg(port)};
    for (int i = first; i <= last; ++i) args << "--room" << QString("r%1=%2").arg(i).arg(sims.link(i));
    started.start();
    process.start(program("kavel-venue"), args);
    process.waitForStarted(5000);
  }
  ~Server() {
    process.terminate();
    process.waitForFinished(10000);
  }
  QString url(const QString& path) const { return QString("http://127.0.0.1:%1%2").arg(port).arg(path); }
  // Milliseconds from the start until every room is online; nullopt after a minute.
  std::optional<double> untilOnline(QNetworkAccessManager& net, int rooms) {
    while (started.elapsed() < 60000) {
      const Answer a = ask(net, "GET", url("/api/rooms"));
      if (a.status == 200 && a.body.count("\"online\"") == rooms) return double(started.elapsed());
      QThread::msleep(20);
    }
    return std::nullopt;
  }
  // The process's CPU seconds so far, and its resident memory in MB.
  double cpuSeconds() const { return procStat(13) + procStat(14); }
  double residentMb() const { return e2e::residentMb(std::to_string(process.processId())); }
  double procStat(int field) const {
    std::ifstream in("/proc/" + std::to_string(process.processId()) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string v;
    for (int i = 2; i <= field; ++i) rest >> v;
    return std::stod(v) / double(sysconf(_SC_CLK_TCK));
  }

  int port;
  QElapsedTimer started;
  QProcess process;
};

double pushMs(QNetworkAccessManager& net, Server& server, const QByteArray& preset) {
  QElapsedTimer t;
  t.start();
  const Answer a = ask(net, "POST", server.url("/api/venue/import"), preset);
  return a.status == 200 && !a.body.contains("\"error\"") ? double(t.elapsed()) : -1;
}

void BM_VenueFiftyRooms(benchmark::State& state) {
  app();
  constexpr int kRooms = 50;
  Sims sims(kRooms);
  QNetworkAccessManager net;
  for (auto _ : state) {
    // One room's connect: the slowest model's, as the venue's rooms are of each.
    double oneMs = 0, oneRss = 0, oneImport = 0;
    QByteArray preset;
    for (int model = 3; model >= 0; --model) {
      Server one(sims, model, model);
      const std::optional<double> ms = one.untilOnline(net, 1);
      if (!ms) return state.SkipWithError("one room did not come online");
      oneMs = std::max(oneMs, *ms);
      if (model > 0) continue;
      oneRss = one.residentMb();
      preset = ask(net, "GET", one.url("/api/rooms/r0/preset")).body;
      oneImport = pushMs(net, one, preset);
    }
    Server all(sims, 0, kRooms - 1);
    const std::optional<double> ms = all.untilOnline(net, kRooms);
    if (!ms) return state.SkipWithError("the rooms did not all come online");
    const double cpu0 = all.cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    QThread::sleep(10);
    const double idleCpu = (all.cpuSeconds() - cpu0) / (idle.elapsed() / 1000.0) * 100;
    const double allImport = pushMs(net, all, preset);
    state.counters["online_ms_1"] = oneMs;
    state.counters["online_ms_50"] = *ms;
    state.counters["online_ratio"] = *ms / oneMs;
    state.counters["idle_cpu_percent"] = idleCpu;
    state.counters["rss_per_room_mb"] = (all.residentMb() - oneRss) / (kRooms - 1);
    state.counters["import_ms_1"] = oneImport;
    state.counters["import_ms_50"] = allImport;
    state.counters["import_ratio"] = allImport / oneImport;
  }
}
BENCHMARK(BM_VenueFiftyRooms)->Iterations(1)->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// The times of `n` sets of a slider through the API, back and forth.
std::vector<double> apiSets(QNetworkAccessManager& net, Server& server, int n) {
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    QElapsedTimer t;
    t.start();
    const std::string body = "{\"settings\": [\"musicToLr=" + std::to_string(i % 2 ? 10 : 20) + "\"]}";
    if (ask(net, "POST", server.url("/api/rooms/r0/set"), QByteArray::fromStdString(body)).status != 200) return {};
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return ms;
}

void BM_VenueSetLatency(benchmark::State& state) {
  app();
  constexpr int kSets = 100;
  Sims sims(3);
  QNetworkAccessManager net;
  Server server(sims, 0, 1);
  if (!server.untilOnline(net, 2)) return state.SkipWithError("the rooms did not come online");
  // The same set on a room of this process, on the third processor.
  QtClock clock;
  PortMap map;
  choosePort(sims.link(2).toStdString(), map);
  QtPort port(map);
  venue::Room direct(port, clock, chosenPort(map));
  direct.start();
  if (!waitFor([&] { return direct.state() == venue::RoomState::Online; }, 30000))
    return state.SkipWithError("the direct room did not come online");
  std::vector<double> api, local, duringRecalls;
  for (auto _ : state) {
    api = apiSets(net, server, kSets);
    for (int i = 0; i < kSets; ++i) {
      bool done = false;
      QElapsedTimer t;
      t.start();
      direct.set({parseSetting("musicToLr=" + std::to_string(i % 2 ? 10 : 20)).setting},
                 [&done](const venue::SetAnswer&) { done = true; });
      waitFor([&] { return done; }, 10000);
      local.push_back(t.nsecsElapsed() / 1e6);
    }
    // The other room recalls one memory mode after another meanwhile.
    bool recalling = true;
    int recalls = 0;
    std::function<void()> recall = [&] {
      QNetworkRequest request(server.url("/api/rooms/r1/recall"));
      QNetworkReply* reply = net.post(request, "{\"mode\": 2}");
      QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
        reply->deleteLater();
        ++recalls;
        if (recalling) recall();
      });
    };
    recall();
    duringRecalls = apiSets(net, server, kSets);
    recalling = false;
    state.counters["recalls_meanwhile"] = recalls;
  }
  if (api.empty() || duringRecalls.empty()) return state.SkipWithError("a set through the API failed");
  state.counters["api_p50_ms"] = percentile(api, 0.5);
  state.counters["direct_p50_ms"] = percentile(local, 0.5);
  state.counters["added_p50_ms"] = percentile(api, 0.5) - percentile(local, 0.5);
  state.counters["added_p95_ms"] = percentile(api, 0.95) - percentile(local, 0.95);
  state.counters["recalling_p50_ms"] = percentile(duringRecalls, 0.5);
  state.counters["recalling_p95_ms"] = percentile(duringRecalls, 0.95);
  direct.shutDown();
}
BENCHMARK(BM_VenueSetLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavel::e2e

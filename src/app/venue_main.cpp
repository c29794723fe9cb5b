// kavel-venue: every room's processor of a venue in one server, with an
// HTTP and WebSocket API. Each room lives in a thread of its own; the API,
// the venue's snapshots of the rooms and the live clients in the main one.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/editor_simulation.h"
#include "app/stop_signals.h"
#include "app/venue_launch.h"
#include "link/port_choice.h"
#include "presets/preset_reader.h"
#include "server/http_server.h"
#include "server/live_clients.h"
#include "server/room_thread.h"
#include "venue/api_handler.h"
#include "venue/served_files.h"
#include "venue/token_file.h"
#include "venue/venue.h"

namespace {

using namespace kavel;

constexpr int kUsageStatus = 2;
constexpr int kListenStatus = 1;
const char* const kSimulatedModels[] = {"1", "2", "3", "3b"};

int usage(const std::string& error) {
  std::fprintf(stderr, "kavel-venue: %s\n", error.c_str());
  return kUsageStatus;
}

// The simulated processors of --simulate=N, each on a pseudo-terminal
// served from a thread of this process, as rooms sim-1 ... sim-N.
std::string simulate(int n, std::vector<std::unique_ptr<EditorSimulation>>& sims,
                     venue::VenueConfig& config) {
  for (int i = 0; i < n; ++i) {
    PortMap map;
    sims.push_back(std::make_unique<EditorSimulation>());
    if (std::string error = sims.back()->start(kSimulatedModels[i % 4], map); !error.empty()) return error;
    config.rooms.push_back({"sim-" + std::to_string(i + 1), map.device(EditorSimulation::kPort)});
  }
  return "";
}

// The files the program carries, by the path they are served at.
std::optional<venue::Resource> resource(std::string_view path) {
  const std::optional<venue::ServedFile> served = venue::servedFile(path);
  if (!served) return std::nullopt;
  QFile file(QString::fromStdString(":/venue/" + served->name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return venue::Resource{served->contentType, file.readAll().toStdString()};
}

// The token when one is needed or named; says it when this start made it.
std::optional<std::string> token(const VenueLaunch& launch, const venue::ListenAddress& listen,
                                 std::string& error) {
  if (launch.config.token) return launch.config.token;
  if (venue::isLoopback(listen)) return std::nullopt;
  const venue::KeptToken kept = venue::keptToken(launch.tokenFile);
  if (!kept.token) error = kept.error;
  else
    std::printf("kavel-venue: token %s (%s %s)\n", kept.token->c_str(),
                kept.made ? "made now and kept in" : "from", launch.tokenFile.c_str());
  return kept.token;
}

std::string urlHost(const venue::ListenAddress& a) {
  return a.host.find(':') == std::string::npos ? a.host : "[" + a.host + "]";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ReadLaunch read = readLaunch(argumentList(argc, argv));
  if (read.help) return 0;
  if (!read.launch) return usage(read.error);
  VenueLaunch& launch = *read.launch;
  std::vector<std::unique_ptr<EditorSimulation>> sims;  // outlive the rooms: their offline frames
  if (std::string error = simulate(launch.simulate, sims, launch.config); !error.empty()) return usage(error);

  const venue::ListenAddress listen = *venue::listenAddress(launch.config.listen);
  venue::VenueSetup setup;
  setup.rooms = launch.config.rooms;
  setup.backups = launch.config.backups.value_or("backups");
  if (launch.config.standard) {
    ParsedPreset standard = readPresetFile(*launch.config.standard);
    if (!standard.snapshot) return usage("standard: " + *launch.config.standard + ": " + standard.error);
    setup.standard = std::move(standard.snapshot);
  }
  setup.wall = [] { return QDateTime::currentMSecsSinceEpoch(); };
  setup.journal = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  std::string error;
  const std::optional<std::string> needed = token(launch, listen, error);
  if (!error.empty()) return usage(error);

  QObject context;  // the venue's thread, for what the rooms send back
  std::vector<std::unique_ptr<server::RoomThread>> rooms;
  std::vector<venue::RoomDoor*> doors;
  std::unique_ptr<venue::Venue> venue;
  for (std::size_t i = 0; i < setup.rooms.size(); ++i) {
    PortMap map;
    choosePort(setup.rooms[i].port, map);
    rooms.push_back(std::make_unique<server::RoomThread>(
        map, launch.config.rereadMinutes, &context,
        [&venue, i](venue::RoomSnapshot s) { venue->take(i, std::move(s)); }));
    doors.push_back(rooms.back().get());
  }
  const std::size_t roomCount = setup.rooms.size();
  venue = std::make_unique<venue::Venue>(std::move(setup), doors);
  QElapsedTimer steady;
  steady.start();
  venue::ApiHandler api(*venue, {needed, listen.port, launch.config.hosts}, resource,
                        [&steady] { return steady.elapsed(); });
  server::LiveClients live(*venue);
  server::HttpServer http(api, live);
  if (std::string why = http.listen(listen); !why.empty()) {
    std::fprintf(stderr, "kavel-venue: %s\n", why.c_str());
    return kListenStatus;
  }
  for (auto& room : rooms) room->start();
  std::printf("kavel-venue: http://%s:%d/ (%zu room%s)\n", urlHost(listen).c_str(), listen.port, roomCount,
              roomCount == 1 ? "" : "s");
  std::fflush(stdout);

  catchStopSignals();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (stopSignal() == 0) return;
    poll.stop();
    http.close();
    live.closeAll();
    for (auto& room : rooms) room->shutDown();
    app.quit();
  });
  poll.start(100);
  app.exec();
  std::printf("kavel-venue: stopped by %s; every room offline\n", stopSignalName());
  return 0;
}

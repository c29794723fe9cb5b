/*
 * Turns kavel-venue's command line into a VenueLaunch: readLaunch parses the options, demands
 * exactly one source of rooms (a venue file, --room options or --simulate) and then lays the
 * remaining options over what that source gave. A venue file puts its token file and backups
 * folder beside itself, unless the file names a backups folder; the other sources put both under
 * the state folder. Failures come back as text in ReadLaunch, and help or version are printed here
 * and flagged so the caller just exits.
 */
#include "app/venue_launch.h"

#include <QCommandLineParser>
#include <cstdio>
#include <filesystem>

#include "app/command_line.h"
#include "presets/regular_file.h"

namespace kavel {

namespace {

const char kUsage[] =
    "Usage: kavel-venue VENUE.json [--listen ADDR:PORT] [--token-file FILE]\n"
    "       kavel-venue --room NAME=PORT ... [--listen ADDR:PORT] [--token-file FILE]\n"
    "       kavel-venue --simulate[=N] [--listen ADDR:PORT]\n"
    "\n"
    "Holds every room's KAVEL-7 processor of a venue at once and serves them\n"
    "over HTTP and a WebSocket (/api/live); /api/openapi.json describes the API.\n"
    "\n"
    "  --listen ADDR:PORT   where to listen (default 127.0.0.1:8080; [::1]:8080);\n"
    "                       any address but loopback needs a token\n"
    "  --room NAME=PORT     a room and its port, as kavel --port takes it: a device,\n"
    "                       COMn=DEVICE, or tcp://HOST:PORT (repeatable)\n"
    "  --simulate[=N]       N simulated processors of mixed models (default 4)\n"
    "  --token-file FILE    where a token made at the first start is kept (default:\n"
    "                       beside the venue file, else $XDG_STATE_HOME/kavel/venue.token)\n"
    "  -h, --help           show this text\n"
    "  -v, --version        show the version\n";

// The value --simulate takes when given with none, filled in by withDefaultValue before parsing.
constexpr int kDefaultSimulated = 4;
constexpr int kMaxSimulated = 200;
// Passed to readRegularFile as the largest venue file it will read.
constexpr std::size_t kMaxVenueFileBytes = 1024 * 1024;

// ~/.local/state/kavel unless XDG_STATE_HOME says otherwise.
std::filesystem::path stateFolder() {
  const QByteArray xdg = qgetenv("XDG_STATE_HOME");
  if (!xdg.isEmpty()) return std::filesystem::path(xdg.toStdString()) / "kavel";
  return std::filesystem::path(qgetenv("HOME").toStdString()) / ".local" / "state" / "kavel";
}

// No launch, the message, and help left false, so the caller reports the error with the usage
// status.
ReadLaunch fail(std::string error) { return {std::nullopt, std::move(error), false}; }

// The venue file at `path`, with the defaults beside it.
ReadLaunch fromFile(const std::string& path) {
  Said why;
  const std::optional<std::string> text = readRegularFile(path, kMaxVenueFileBytes, why);
  if (!text) return fail(path + ": " + why.en);
  venue::ParsedVenue parsed = venue::parseVenue(*text);
  if (!parsed.config) return fail(path + ": " + parsed.error);
  VenueLaunch launch{std::move(*parsed.config), "", 0};
  const std::filesystem::path file(path);
  const std::filesystem::path beside = file.parent_path();
  // For /srv/hall.json the token file is /srv/hall.token, and backups go to /srv/backups unless
  // the file names its own folder.
  launch.tokenFile = (beside / (file.stem().string() + ".token")).string();
  if (!launch.config.backups) launch.config.backups = (beside / "backups").string();
  return {std::move(launch), "", false};
}

}  // namespace

ReadLaunch readLaunch(const QStringList& given) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{"h", "help"}), version(QStringList{"v", "version"});
  const QCommandLineOption listen("listen", "", "ADDR:PORT"), room("room", "", "NAME=PORT"),
      simulate("simulate", "", "N"), tokenFile("token-file", "", "FILE");
  parser.addOptions({help, version, listen, room, simulate, tokenFile});
  const QStringList arguments = withDefaultValue(given, "simulate", QString::number(kDefaultSimulated));
  const bool parsed = parser.parse(arguments);
  // --simulate is left out because it always has its default value.
  if (const QString name = optionWithoutValue(parser, parsed, arguments, {&listen, &room, &tokenFile});
      !name.isEmpty())
    return fail(name.toStdString() + " needs a value");
  if (!parsed) return fail(parser.errorText().toStdString());
  if (parser.isSet(help) || parser.isSet(version)) {
    std::fputs(parser.isSet(help) ? kUsage : "kavel-venue " KAVEL_VERSION "\n", stdout);
    return {std::nullopt, "", true};
  }
  const QStringList files = parser.positionalArguments();
  // Each kind of source counts once, so a venue file together with --simulate makes 2 and is
  // refused; two venue files count as one source and are caught by the size test.
  const int sources = int(!files.isEmpty()) + int(parser.isSet(room)) + int(parser.isSet(simulate));
  if (sources != 1 || files.size() > 1)
    return fail("give one venue file, or --room NAME=PORT ..., or --simulate[=N]");

  // Starts with an empty launch so the --room and --simulate paths have one to fill in.
  ReadLaunch read{VenueLaunch{}, "", false};
  if (!files.isEmpty()) {
    read = fromFile(files.first().toStdString());
    if (!read.launch) return read;
  } else {
    read.launch->tokenFile = (stateFolder() / "venue.token").string();
    read.launch->config.backups = (stateFolder() / "backups").string();
  }
  VenueLaunch& launch = *read.launch;
  for (const QString& text : parser.values(room)) {
    venue::ParsedRoom r = venue::parseRoomOption(text.toStdString());
    if (!r.room) return fail("--room " + text.toStdString() + ": " + r.error);
    launch.config.rooms.push_back(std::move(*r.room));
  }
  if (parser.isSet(simulate)) {
    bool ok = false;
    // toInt fails on anything but an integer; 0 and numbers above kMaxSimulated are refused as
    // well.
    launch.simulate = parser.value(simulate).toInt(&ok);
    if (!ok || launch.simulate < 1 || launch.simulate > kMaxSimulated)
      return fail("--simulate: N is a number of rooms from 1 to " + std::to_string(kMaxSimulated));
  }
  // Only checked here and stored as text; venue_main parses it again with listenAddress.
  if (parser.isSet(listen)) {
    if (!venue::listenAddress(parser.value(listen).toStdString()))
      return fail("--listen " + parser.value(listen).toStdString() +
                  ": expected ADDR:PORT, an IPv6 address in brackets ([::1]:8080)");
    launch.config.listen = parser.value(listen).toStdString();
  }
  if (parser.isSet(tokenFile)) launch.tokenFile = parser.value(tokenFile).toStdString();
  // Simulated rooms are added later by venue_main, so the room list is empty here and only checked
  // when rooms come from a file or --room.
  if (launch.simulate == 0)
    if (const std::string why = venue::roomsProblem(launch.config.rooms); !why.empty()) return fail(why);
  return read;
}

}  // namespace kavel

#pragma once
// What kavel-venue is started with: a venue file, rooms named on the command
// line, or simulated rooms; where it listens; where a token it makes is
// kept and where backups go when the venue file does not say.
#include <QStringList>
#include <optional>
#include <string>

#include "venue/venue_config.h"

namespace kavel {

struct VenueLaunch {
  venue::VenueConfig config;
  std::string tokenFile;
  int simulate = 0;  // simulated rooms to start, named sim-1 ... sim-N
};

struct ReadLaunch {
  std::optional<VenueLaunch> launch;
  std::string error;  // for standard error, exit status 2
  bool help = false;  // the usage was asked for and printed
};
ReadLaunch readLaunch(const QStringList& arguments);

}  // namespace kavel

#pragma once
// The venue as its API serves it, in the API's own context: every room's
// latest snapshot and whether it differs from the venue's standard preset,
// the requests that reach a room through its door, the live events and
// the audit of every change. Nothing here waits on a room: a request is
// answered when the room's answer comes back.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_format.h"
#include "controls/signal.h"
#include "presets/preset_snapshot.h"
#include "venue/audit_log.h"
#include "venue/backup_shelf.h"
#include "venue/room_door.h"
#include "venue/room_snapshot.h"
#include "venue/venue_config.h"

namespace kavel::venue {

using cli::Json;

// An answer of the API: its HTTP status and JSON body ({"error": TEXT} for a failure).
struct ApiAnswer {
  int status = 200;
  Json body;
};
using Reply = std::function<void(ApiAnswer)>;
ApiAnswer failure(int status, const std::string& error);

struct VenueSetup {
  std::vector<RoomConfig> rooms;
  std::string backups;                     // the backups folder
  std::optional<PresetSnapshot> standard;  // the venue's standard preset
  WallClock wall;
  // Each audit entry as a line, for the journal.
  std::function<void(const std::string& line)> journal;
};

class Venue {
 public:
  // `doors[i]` reaches `setup.rooms[i]`; the doors outlive the venue.
  Venue(VenueSetup setup, std::vector<RoomDoor*> doors);

  // Room `index` published a snapshot.
  void take(std::size_t index, RoomSnapshot snapshot);

  struct Place {
    const RoomConfig& config;
    const RoomSnapshot& snapshot;
    std::optional<bool> drift;
    RoomDoor& door;
  };
  std::size_t size() const { return rooms_.size(); }
  Place at(std::size_t index);
  // The room named `name`; nullopt when there is none.
  std::optional<std::size_t> find(const std::string& name) const;

  // {"rooms": [ROOM, ...]}; with each room's "values" while it has them when `values`.
  Json roomsJson(bool values) const;
  Json roomJson(std::size_t index, bool values) const;

  const std::optional<PresetSnapshot>& standard() const { return setup_.standard; }
  const BackupShelf& shelf() const { return shelf_; }
  long long nowMs() const { return setup_.wall(); }

  AuditLog& audit() { return audit_; }
  // A change made for `client` in room `index`, into the audit.
  void record(const std::string& client, std::size_t index, const std::string& what);

  // Every live event: {"type": "room", "room": ROOM} when a room's state,
  // progress or drift changed; {"type": "values", "room": NAME, "cause",
  // "changes": {...}} when its values did.
  Signal<const Json&> event;

 private:
  struct Entry {
    RoomConfig config;
    RoomDoor* door;
    RoomSnapshot snapshot;
    std::optional<bool> drift;
  };
  std::optional<bool> driftOf(const RoomSnapshot& snapshot) const;

  VenueSetup setup_;
  std::vector<Entry> rooms_;
  BackupShelf shelf_;
  AuditLog audit_;
};

}  // namespace kavel::venue

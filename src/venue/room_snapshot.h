#pragma once
// A room as the venue's API sees it: a copy of its state and values, made
// in the room's own thread each time they change and handed to the API's,
// which never waits on a room (a room's thread may be in a pause of up to a
// second).
#include <functional>
#include <optional>
#include <string>

#include "device/unit_store.h"
#include "link/link_state.h"
#include "venue/room.h"
#include "venue/value_changes.h"

namespace kavel::venue {

struct RoomSnapshot {
  RoomState state = RoomState::Offline;
  std::string message;  // the system's message of the last failure while offline
  long long sinceMs = 0;  // when the room came into its state, ms since the epoch
  std::optional<Progress> progress;
  UnitStore values;
  LinkState link;
  // Set when the snapshot was made for changed values: what changed and why.
  std::optional<ValueChanges> changes;

  bool linked() const { return state == RoomState::Online || state == RoomState::Busy; }
};

// The milliseconds since the epoch now (the wall clock; the rooms' clocks
// count from their start).
using WallClock = std::function<long long()>;

// Publishes a snapshot of `room` each time its state, progress or values
// change, and one at once. The room outlives the connection.
void publishSnapshots(Room& room, WallClock wall, std::function<void(RoomSnapshot)> publish);

}  // namespace kavel::venue

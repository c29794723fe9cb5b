/*
 * Publishes a copy of a room once at the start and again on each of its change signals; only
 * snapshots made for value changes carry the changes.
 */
#include "venue/room_snapshot.h"

namespace kavel::venue {

namespace {

RoomSnapshot snapshotOf(const Room& room, const WallClock& wall, std::optional<ValueChanges> changes) {
  const Unit& unit = room.unit();
  // The entry time moves from the room's clock to the wall clock by its age: if the room clock
  // reads 50000 ms and the room entered its state at 20000, the result is the wall time now minus
  // 30000.
  const long long sinceAgo = unit.session().clock.nowMs() - room.sinceMs();
  return {room.state(), room.message(), wall() - sinceAgo, room.progress(),
          unit.store(), unit.session().state, std::move(changes)};
}

}  // namespace

void publishSnapshots(Room& room, WallClock wall, std::function<void(RoomSnapshot)> publish) {
  room.changed.connect([&room, wall, publish] { publish(snapshotOf(room, wall, std::nullopt)); });
  room.valuesChanged.connect(
      [&room, wall, publish](const ValueChanges& c) { publish(snapshotOf(room, wall, c)); });
  publish(snapshotOf(room, wall, std::nullopt));
}

}  // namespace kavel::venue

/*
 * Keeps each room's config, door, latest snapshot and drift flag together, indexed as the setup
 * lists the rooms. Snapshots enter through take, which recomputes drift, emits a room event only
 * when the room's JSON without values changed, then a values event for a non-empty change list. A
 * change found by a re-read also goes into the audit, which record stamps with the wall clock and
 * copies to the journal when one is set.
 */
#include "venue/venue.h"

#include "venue/drift.h"
#include "venue/iso_time.h"
#include "venue/room_json.h"

namespace kavel::venue {

ApiAnswer failure(int status, const std::string& error) { return {status, {{"error", error}}}; }

Venue::Venue(VenueSetup setup, std::vector<RoomDoor*> doors)
    : setup_(std::move(setup)), shelf_(setup_.backups) {
  // doors.at throws when fewer doors than rooms are given; each room starts with an empty snapshot
  // and unknown drift.
  for (std::size_t i = 0; i < setup_.rooms.size(); ++i)
    rooms_.push_back({setup_.rooms[i], doors.at(i), {}, std::nullopt});
}

std::optional<bool> Venue::driftOf(const RoomSnapshot& snapshot) const {
  // Drift stays unknown without a standard preset or while the room is not linked, which is
  // distinct from false, meaning no difference.
  if (!setup_.standard || !snapshot.linked()) return std::nullopt;
  return !drift(*setup_.standard, snapshot.values, snapshot.link).empty();
}

void Venue::take(std::size_t index, RoomSnapshot snapshot) {
  Entry& room = rooms_.at(index);
  // Taken before the snapshot is replaced, so the comparison after it shows whether state,
  // progress or drift changed; a new snapshot that differs only in values sends no room event.
  const Json before = roomJson(index, false);
  room.snapshot = std::move(snapshot);
  room.drift = driftOf(room.snapshot);
  if (Json now = roomJson(index, false); now != before)
    event.emit({{"type", "room"}, {"room", std::move(now)}});
  const std::optional<ValueChanges>& changes = room.snapshot.changes;
  if (!changes || changes->empty()) return;
  event.emit({{"type", "values"},
              {"room", room.config.name},
              {"cause", causeName(changes->cause)},
              {"changes", changesJson(*changes, room.snapshot.values, room.snapshot.link)}});
  if (changes->cause == ChangeCause::Reread) {
    std::string what = "changed at the processor:";
    for (ParamId id : changes->parameters) what += " " + std::string(param(id).name);
    for (const auto& [eq, band] : changes->bands)
      what += " " + std::string(equalizerSpec(eq).name) + "." + std::to_string(band);
    record("venue", index, what);
  }
}

Venue::Place Venue::at(std::size_t index) {
  Entry& e = rooms_.at(index);
  return {e.config, e.snapshot, e.drift, *e.door};
}

std::optional<std::size_t> Venue::find(const std::string& name) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].config.name == name) return i;
  return std::nullopt;
}

Json Venue::roomJson(std::size_t index, bool values) const {
  const Entry& e = rooms_.at(index);
  Json out = venue::roomJson(e.config, e.snapshot, e.drift);
  if (values) out["values"] = e.snapshot.linked() ? valuesJson(e.snapshot) : Json(nullptr);
  return out;
}

Json Venue::roomsJson(bool values) const {
  Json list = Json::array();
  for (std::size_t i = 0; i < rooms_.size(); ++i) list.push_back(roomJson(i, values));
  return {{"rooms", std::move(list)}};
}

void Venue::record(const std::string& client, std::size_t index, const std::string& what) {
  AuditEntry entry{isoTime(nowMs()), client, rooms_.at(index).config.name, what};
  if (setup_.journal) setup_.journal(auditLine(entry));
  audit_.add(std::move(entry));
}

}  // namespace kavel::venue

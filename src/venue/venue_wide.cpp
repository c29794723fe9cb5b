/*
 * Fans one request out to several rooms and joins their answers. gather makes a shared Gathering,
 * and each room's reply lambda holds a shared_ptr to it, so it lives until the last room answers,
 * whenever that is. It then replies once with one result per room, in the order the rooms were
 * listed. The import paths check room names and the preset before anything is sent.
 */
#include "venue/venue_wide.h"

#include <memory>

#include "presets/preset_reader.h"
#include "presets/preset_writer.h"
#include "venue/drift.h"
#include "venue/room_requests.h"

namespace kavel::venue {

namespace {

// Collects one answer per room and replies once every room has answered.
class Gathering {
 public:
  Gathering(Venue& venue, std::vector<std::size_t> rooms, Reply reply)
      : venue_(venue), rooms_(std::move(rooms)), results_(std::vector<Json>(rooms_.size())), reply_(std::move(reply)) {}

  // Each room's request, with the reply that files its answer.
  void run(const std::function<void(std::size_t room, Reply)>& request, std::shared_ptr<Gathering> self) {
    // With no rooms no answer would ever arrive to trigger the reply, so it is sent at once.
    if (rooms_.empty()) return reply_({200, {{"rooms", Json::array()}}});
    for (std::size_t i = 0; i < rooms_.size(); ++i)
      request(rooms_[i], [self, i](ApiAnswer a) { self->file(i, std::move(a)); });
  }

 private:
  void file(std::size_t i, ApiAnswer a) {
    // Only name, status and any error or backup member are kept from a room's answer; other body
    // members are dropped.
    Json result = {{"name", venue_.at(rooms_[i]).config.name}, {"status", a.status}};
    if (a.body.contains("error")) result["error"] = a.body["error"];
    if (a.body.contains("backup")) result["backup"] = a.body["backup"];
    results_[i] = std::move(result);
    // The answer that brings the count up to the number of rooms sends the whole list, with status
    // 200 even when rooms failed; each failure stays in its own entry.
    if (++answered_ == rooms_.size()) reply_({200, {{"rooms", std::move(results_)}}});
  }

  Venue& venue_;
  std::vector<std::size_t> rooms_;
  Json results_;
  std::size_t answered_ = 0;
  Reply reply_;
};

void gather(Venue& venue, std::vector<std::size_t> rooms, Reply reply,
            const std::function<void(std::size_t room, Reply)>& request) {
  auto g = std::make_shared<Gathering>(venue, std::move(rooms), std::move(reply));
  g->run(request, g);
}

std::vector<std::size_t> everyRoom(const Venue& venue) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < venue.size(); ++i) out.push_back(i);
  return out;
}

}  // namespace

void importVenue(Venue& venue, const std::string& client, const std::vector<std::string>& names,
                 std::string_view preset, Reply reply) {
  // An empty name list means every room; a name given twice is resolved to the same room and sent
  // to it twice.
  std::vector<std::size_t> rooms = names.empty() ? everyRoom(venue) : std::vector<std::size_t>{};
  for (const std::string& name : names) {
    const std::optional<std::size_t> i = venue.find(name);
    if (!i) return reply(failure(404, "no room is named \"" + name + "\""));
    rooms.push_back(*i);
  }
  // The preset is read here only to refuse it whole with 400; each room is then handed the raw
  // preset text.
  if (ParsedPreset parsed = readPreset(preset); !parsed.snapshot) return reply(failure(400, parsed.error));
  gather(venue, std::move(rooms), std::move(reply), [&venue, client, preset](std::size_t room, Reply r) {
    importRoom(venue, room, client, preset, std::move(r));
  });
}

void importStandard(Venue& venue, const std::string& client, const std::vector<std::string>& rooms,
                    Reply reply) {
  if (!venue.standard()) return reply(failure(409, "the venue has no standard preset"));
  // The standard is turned back into file bytes so that it takes the same path as an uploaded
  // preset; a formatting error is the server's own, hence 500.
  const PresetBytes file = formatPreset(*venue.standard());
  if (!file.error.empty()) return reply(failure(500, file.error));
  importVenue(venue, client, rooms, file.bytes, std::move(reply));
}

void backupVenue(Venue& venue, const std::string& client, Reply reply) {
  gather(venue, everyRoom(venue), std::move(reply), [&venue, client](std::size_t room, Reply r) {
    backupRoom(venue, room, client, std::move(r));
  });
}

ApiAnswer venueDrift(Venue& venue) {
  if (!venue.standard()) return failure(409, "the venue has no standard preset");
  Json list = Json::array();
  for (std::size_t i = 0; i < venue.size(); ++i) {
    const Venue::Place p = venue.at(i);
    // Rooms that are not linked are left out instead of being listed with no differences.
    if (!p.snapshot.linked()) continue;
    list.push_back({{"name", p.config.name},
                    {"differences", drift(*venue.standard(), p.snapshot.values, p.snapshot.link)}});
  }
  return {200, {{"rooms", std::move(list)}}};
}

}  // namespace kavel::venue

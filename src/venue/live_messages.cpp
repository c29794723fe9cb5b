/*
 * Handles one text message from a live client. It checks that the message is a set message, finds
 * the named room and passes the settings to `setRoom`. The reply callback wraps each answer in an
 * "answer" envelope carrying the client's id. Text that is not an object of the right shape, and
 * an unknown room, are answered here without reaching any room.
 */
#include "venue/live_messages.h"

#include "venue/api_handler.h"
#include "venue/room_requests.h"

namespace kavel::venue {

namespace {

// The set a message asks for; nullopt when it asks for none in this shape.
struct LiveSet {
  std::string room;
  std::vector<std::string> settings;
};
std::optional<LiveSet> setOf(const Json& message) {
  if (!message.is_object() || !message.contains("set") || !message["set"].is_object()) return std::nullopt;
  const Json& set = message["set"];
  if (!set.contains("room") || !set["room"].is_string() || !set.contains("settings") ||
      !set["settings"].is_array())
    return std::nullopt;
  LiveSet out{set["room"], {}};
  for (const Json& s : set["settings"]) {
    // A single setting that is not a string rejects the whole message.
    if (!s.is_string()) return std::nullopt;
    out.settings.push_back(s);
  }
  return out;
}

}  // namespace

std::string liveWelcome(const Venue& venue) {
  return jsonText({{"type", "venue"}, {"rooms", venue.roomsJson(true)["rooms"]}});
}

void liveMessage(Venue& venue, const std::string& text, const std::string& client,
                 std::function<void(const std::string&)> send) {
  // Parsed without throwing; text that is not JSON fails the object checks and gets the 400.
  const Json message = Json::parse(text, nullptr, false);
  // The id is echoed as sent, whatever its JSON type, or null when absent.
  const Json id = message.is_object() && message.contains("id") ? message["id"] : Json(nullptr);
  const Reply answer = [send, id](const ApiAnswer& a) {
    send(jsonText({{"type", "answer"}, {"id", id}, {"status", a.status}, {"body", a.body}}));
  };
  const std::optional<LiveSet> set = setOf(message);
  if (!set)
    return answer(failure(400, "a message is {\"set\": {\"room\": NAME, \"settings\": [\"NAME=VALUE\", ...]}}"));
  const std::optional<std::size_t> room = venue.find(set->room);
  if (!room) return answer(failure(404, "no room is named \"" + set->room + "\""));
  setRoom(venue, *room, client, set->settings, answer);
}

}  // namespace kavel::venue

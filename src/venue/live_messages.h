#pragma once
// What goes over the live WebSocket (/api/live) besides the venue's events
// (Venue::event): the whole venue when a client opens it, and the answer to
// a client's own message. A client may send {"set": {"room": NAME,
// "settings": ["NAME=VALUE", ...]}, "id": ANY} and gets {"type": "answer",
// "id": ANY, "status": STATUS, "body": BODY}, as POST .../set would answer.
#include <functional>
#include <string>

#include "venue/venue.h"

namespace kavel::venue {

// {"type": "venue", "rooms": [ROOM with "values", ...]}
std::string liveWelcome(const Venue& venue);

void liveMessage(Venue& venue, const std::string& text, const std::string& client,
                 std::function<void(const std::string&)> send);

}  // namespace kavel::venue

#pragma once
// What the API asks of the whole venue, every room in parallel, each as its
// own request would be (room_requests.h): one preset imported into the
// rooms named or all, a backup of every room, and how every online room
// differs from the venue's standard preset. The answer holds a result per
// room: {"rooms": [{"name", "status", "error"?, ...}]}.
#include <string>
#include <string_view>
#include <vector>

#include "venue/venue.h"

namespace kavel::venue {

// `rooms` empty: every room. A name the venue does not have is 404 and
// nothing is sent; a preset that cannot be read is 400 and nothing is sent.
void importVenue(Venue& venue, const std::string& client, const std::vector<std::string>& rooms,
                 std::string_view preset, Reply reply);
// The venue's standard preset imported as importVenue would; 409 when the
// venue has none.
void importStandard(Venue& venue, const std::string& client, const std::vector<std::string>& rooms,
                    Reply reply);
void backupVenue(Venue& venue, const std::string& client, Reply reply);
// {"rooms": [{"name", "differences": [LINE, ...]}]} for the online rooms;
// 409 when the venue has no standard preset.
ApiAnswer venueDrift(Venue& venue);

}  // namespace kavel::venue

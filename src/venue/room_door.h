#pragma once
// How the venue reaches a room that lives in a context of its own (in the
// server, the room's thread): work runs there with the room, and the answer
// it gives comes back to the venue's context, after every snapshot the room
// published before it.
#include <functional>

#include "venue/room.h"

namespace kavel::venue {

class RoomDoor {
 public:
  virtual ~RoomDoor() = default;
  using Work = std::function<void(Room&, SetDone)>;
  virtual void call(Work work, SetDone done) = 0;
};

}  // namespace kavel::venue

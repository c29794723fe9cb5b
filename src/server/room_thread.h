#pragma once
// One room in a thread of its own: its own event loop, clock and port, so
// that the protocol's pauses (10 ms before each read, up to a second in a
// recall) hold up only this room. Work reaches the room through its door;
// snapshots and answers go back to the venue's thread, in the order the
// room made them.
#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

#include "link/port_map.h"
#include "venue/room_door.h"
#include "venue/room_snapshot.h"

namespace kavel::server {

using venue::RoomSnapshot;

class RoomThread final : public venue::RoomDoor {
 public:
  using Publish = std::function<void(RoomSnapshot)>;
  // `venue` is an object of the venue's thread: snapshots and answers are
  // delivered in its thread. The port is chosen in `map`.
  RoomThread(PortMap map, int rereadMinutes, QObject* venue, Publish publish);
  ~RoomThread() override;

  // Opens the port and connects, in the room's thread.
  void start();
  void call(Work work, venue::SetDone done) override;
  // The offline frame, the port closed and the thread ended; returns once done.
  void shutDown();

 private:
  struct Home;
  PortMap map_;
  int rereadMinutes_;
  QObject* venue_;
  Publish publish_;
  QThread thread_;
  QObject* worker_;  // lives in thread_: what is posted to it runs there
  std::unique_ptr<Home> home_;  // made, used and destroyed in thread_
};

}  // namespace kavel::server

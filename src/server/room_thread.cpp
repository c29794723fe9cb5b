/*
 * Runs one venue Room in a QThread of its own. The constructor moves a bare worker QObject into
 * the thread and starts it. start() then posts the making of Home there, so the room is built,
 * used and destroyed only in that thread. call() posts work the same way, and answers and
 * snapshots return by posting to the venue's object. shutDown() blocks until the room has shut
 * down and Home is gone, then ends the thread.
 */
#include "server/room_thread.h"

#include <QDateTime>

#include "link/port_choice.h"
#include "qt/qt_clock.h"
#include "qt/qt_port.h"
#include "venue/room.h"

namespace kavel::server {

struct RoomThread::Home {
  // clock and port are declared before room, so both exist when the room is built with them and
  // outlive it.
  explicit Home(PortMap map) : port(std::move(map)), room(port, clock, chosenPort(port.portMap())) {}
  QtClock clock;
  QtPort port;
  venue::Room room;
};

namespace {

// Runs `f` in the thread of `context`, after what was posted there before.
template <typename F>
void post(QObject* context, F f) {
  QMetaObject::invokeMethod(context, std::move(f), Qt::QueuedConnection);
}

}  // namespace

RoomThread::RoomThread(PortMap map, int rereadMinutes, QObject* venue, Publish publish)
    : map_(std::move(map)), rereadMinutes_(rereadMinutes), venue_(venue), publish_(std::move(publish)),
      worker_(new QObject) {
  worker_->moveToThread(&thread_);
  thread_.start();
}

RoomThread::~RoomThread() {
  shutDown();
  delete worker_;
}

void RoomThread::start() {
  post(worker_, [this] {
    home_ = std::make_unique<Home>(map_);
    venue::Room& room = home_->room;
    home_->port.onLost = [&room](const std::string& reason) { room.lost(reason); };
    room.setRereadMinutes(rereadMinutes_);
    venue::publishSnapshots(room, [] { return QDateTime::currentMSecsSinceEpoch(); },
                            [venue = venue_, publish = publish_](RoomSnapshot s) {
                              post(venue, [publish, s = std::move(s)]() mutable { publish(std::move(s)); });
                            });
    room.start();
  });
}

void RoomThread::call(Work work, venue::SetDone done) {
  post(worker_, [this, work = std::move(work), done = std::move(done)] {
    auto back = [venue = venue_, done](const venue::SetAnswer& a) { post(venue, [done, a] { done(a); }); };
    // Until start() has run, or after shutDown() has reset home_, work is not run and the caller
    // still gets an answer.
    if (!home_) return back({venue::SetAnswer::Kind::Unavailable, "the server is stopping"});
    work(home_->room, back);
  });
}

void RoomThread::shutDown() {
  // The destructor calls this again; once the thread has ended it returns at once.
  if (!thread_.isRunning()) return;
  QMetaObject::invokeMethod(
      worker_,
      [this] {
        if (home_) home_->room.shutDown();
        home_.reset();
      },
      Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

}  // namespace kavel::server

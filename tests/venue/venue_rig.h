#pragma once
// A venue of simulated rooms on one virtual clock, each room's door opening
// straight onto it: requests run as the server runs them, minus the threads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "sim/processor.h"
#include "support/simulated_line.h"
#include "venue/venue.h"

namespace kavel::venue::testing {

constexpr long long kWallMs = 1796983200'000;  // 2026-12-11T10:00:00Z

class DirectDoor : public RoomDoor {
 public:
  explicit DirectDoor(Room& room) : room_(room) {}
  void call(Work work, SetDone done) override { work(room_, std::move(done)); }

 private:
  Room& room_;
};

struct Site {
  Site(VirtualClock& clock, std::optional<sim::Model> model)
      : port(clock), room(port, clock, 1), door(room) {
    port.setAvailable({1});
    if (model) processor = std::make_unique<sim::Processor>(*model);
    kavel::testing::answerWith(port, clock, processor.get());
  }
  MemoryPort port;
  std::unique_ptr<sim::Processor> processor;  // none: the room never answers
  Room room;
  DirectDoor door;
};

struct VenueRig {
  // A room of each model, named as `setup` names it or "r1", "r2" ...;
  // nullopt for one that never answers.
  explicit VenueRig(const std::vector<std::optional<sim::Model>>& models, VenueSetup setup = {}) {
    std::vector<RoomDoor*> doors;
    for (std::size_t i = 0; i < models.size(); ++i) {
      sites.push_back(std::make_unique<Site>(clock, models[i]));
      doors.push_back(&sites.back()->door);
      if (i >= setup.rooms.size())
        setup.rooms.push_back({"r" + std::to_string(i + 1), "/dev/ttyUSB" + std::to_string(i)});
    }
    setup.wall = [this] { return kWallMs + clock.nowMs(); };
    setup.journal = [this](const std::string& line) { journal.push_back(line); };
    venue = std::make_unique<Venue>(std::move(setup), doors);
    venue->event.connect([this](const Json& e) { events.push_back(e); });
    for (std::size_t i = 0; i < sites.size(); ++i)
      publishSnapshots(sites[i]->room, wall(), [this, i](RoomSnapshot s) { venue->take(i, std::move(s)); });
  }
  WallClock wall() { return [this] { return kWallMs + clock.nowMs(); }; }

  // Starts every room and runs the clock until those that answer are online.
  void startOnline() {
    for (auto& s : sites) s->room.start();
    EXPECT_TRUE(clock.advanceUntil(
        [&] {
          for (auto& s : sites)
            if (s->processor && s->room.state() != RoomState::Online) return false;
          return true;
        },
        30000));
  }
  // Asks, then runs the clock until the answer comes.
  ApiAnswer answer(const std::function<void(Reply)>& ask, int withinMs = 120000) {
    std::optional<ApiAnswer> got;
    ask([&](ApiAnswer a) { got = std::move(a); });
    EXPECT_TRUE(clock.advanceUntil([&] { return got.has_value(); }, withinMs));
    return got.value_or(ApiAnswer{0, nullptr});
  }
  sim::Processor& processor(std::size_t i) { return *sites.at(i)->processor; }

  VirtualClock clock;
  std::vector<std::unique_ptr<Site>> sites;
  std::unique_ptr<Venue> venue;
  std::vector<Json> events;
  std::vector<std::string> journal;
};

}  // namespace kavel::venue::testing

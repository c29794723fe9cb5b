// The rooms in the API's JSON: a room's summary in each state, and a change
// carrying only what changed, each part as the dump writes it.
#include "venue/room_json.h"

#include <gtest/gtest.h>

#include "device/unit_store.h"
#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "sim/processor.h"
#include "support/simulated_line.h"
#include "venue/eq_curves.h"
#include "venue/iso_time.h"

namespace kavel::venue {
namespace {

constexpr long long kWallMs = 1796983200'000;  // 2026-12-11T10:00:00Z

// The room's latest snapshot, on a wall clock that stands at kWallMs
// whatever the room's clock says.
struct Latest {
  // The wall-clock function always returns kWallMs, so every "since" in a dump is that instant
  // however far the virtual clock has run; each published snapshot overwrites the last, leaving
  // only the latest for the test to read.
  explicit Latest(Room& room) {
    publishSnapshots(room, [] { return kWallMs; }, [this](RoomSnapshot s) { snapshot = std::move(s); });
  }
  RoomSnapshot snapshot;
};

TEST(IsoTime, WritesUtcToTheSecond) {
  // 999 ms past a whole second still writes that same second, so the time is cut down to the
  // second, never rounded up.
  EXPECT_EQ(isoTime(kWallMs + 999), "2026-12-11T10:00:00Z");
  EXPECT_EQ(isoTime(0), "1970-01-01T00:00:00Z");
  // folderTime writes date and time as digits joined by one dash, with no other separators and no
  // zone letter; the value tested is the last second of a day, so nothing carries over into the
  // next day.
  EXPECT_EQ(folderTime(951782399'000), "20000228-235959");
}

TEST(RoomJson, AnOfflineRoomHasNoModelAndSaysWhy) {
  VirtualClock clock;
  MemoryPort port(clock);
  Room room(port, clock, 1);
  Latest latest(room);
  room.start();  // no port 1: it cannot be opened
  // The third argument is the drift flag: std::nullopt is written as null, as here, while a bool
  // is written as itself.
  const Json j = roomJson({"101", "tcp://10.0.0.11:4001"}, latest.snapshot, std::nullopt);
  EXPECT_EQ(j, Json::parse(R"({"name": "101", "port": "tcp://10.0.0.11:4001", "state": "offline",
                               "model": null, "message": "no such device",
                               "since": "2026-12-11T10:00:00Z", "progress": null, "drift": null})"));
}

TEST(RoomJson, AnOnlineRoomNamesItsModel) {
  VirtualClock clock;
  MemoryPort port(clock);
  port.setAvailable({1});
  sim::Processor processor(sim::Model::M3b);
  testing::answerWith(port, clock, &processor);
  Room room(port, clock, 1);
  Latest latest(room);
  room.start();
  ASSERT_TRUE(clock.advanceUntil([&] { return room.state() == RoomState::Online; }, 20000));
  clock.advance(5000);
  const Json j = roomJson({"VIP", "/dev/ttyUSB0"}, latest.snapshot, true);
  // The virtual clock ran on by 5000 ms, yet "since" still shows kWallMs, because the snapshot
  // takes its time from the fixed wall clock.
  EXPECT_EQ(j["since"], "2026-12-11T10:00:00Z") << "when it came online; the wall clock stood still";
  EXPECT_EQ(j["state"], "online");
  EXPECT_EQ(j["model"], "3b");
  EXPECT_EQ(j["message"], nullptr);
  EXPECT_EQ(j["drift"], true);
}

TEST(RoomJson, AChangeCarriesOnlyWhatChanged) {
  UnitStore values;
  LinkState state;
  state.deviceModel = 3;
  values.set(ParamId::MusicVolume, 30, "30");
  values.setBand(Eq::Sub, 1, BandPart::Gain, -2.5);
  // Two parameters are named as changed, but the expected JSON holds only musicVolume, because the
  // model set in the link state lacks the other one; the sub band entry is what brings that
  // equalizer's curve into the output.
  const ValueChanges changes{ChangeCause::Edit, {ParamId::MusicVolume, ParamId::MusicEqLhPass}, {{Eq::Sub, 1}}};
  const Json j = changesJson(changes, values, state);
  EXPECT_EQ(j["parameters"], Json::parse(R"({"musicVolume": {"value": 30, "text": "30"}})"))
      << "model 3 has no music shelf";
  ASSERT_EQ(j["equalizers"]["subEqBand"].size(), 1u);
  EXPECT_EQ(j["equalizers"]["subEqBand"][0]["band"], 1);
  EXPECT_EQ(j["equalizers"]["subEqBand"][0]["gain"], -2.5);
  EXPECT_EQ(j["equalizers"]["subEqBand"][0]["on"], true);
  EXPECT_EQ(j["curves"].size(), 1u) << "only the changed equalizer's curve";
  EXPECT_EQ(j["curves"]["subEqBand"], curveJson(values, Eq::Sub));
}

}  // namespace
}  // namespace kavel::venue

// The venue's requests against simulated rooms: each answered as the API
// answers it, every change pushed to the live listeners and audited.
#include "venue/venue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "venue/room_requests.h"
#include "venue/venue_rig.h"
#include "venue/venue_wide.h"
#include "presets/preset_reader.h"

namespace kavel::venue {
namespace {

using testing::VenueRig;

// The live events of one type.
std::vector<Json> eventsOf(const VenueRig& rig, const std::string& type) {
  std::vector<Json> out;
  for (const Json& e : rig.events)
    if (e["type"] == type) out.push_back(e);
  return out;
}

// The third room has no model, so its Site has no processor and its port never answers, while the
// first two rooms come online during startOnline.
TEST(Venue, ShowsEachRoomAsItComesOnlineOrDoesNot) {
  VenueRig rig({sim::Model::M1, sim::Model::M3b, std::nullopt});
  rig.startOnline();
  // startOnline waits only for rooms that answer, so five more virtual seconds give the silent
  // room time to reach the state checked below.
  rig.clock.advance(5000);
  const Json rooms = rig.venue->roomsJson(false)["rooms"];
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0]["state"], "online");
  EXPECT_EQ(rooms[0]["model"], "1");
  EXPECT_EQ(rooms[1]["model"], "3b");
  EXPECT_EQ(rooms[2]["state"], "offline");
  EXPECT_TRUE(rooms[2]["message"].get<std::string>().starts_with("连接设备失败!")) << rooms[2];
  EXPECT_EQ(rooms[2]["drift"], nullptr) << "no standard preset";
  // roomWithValues answers at once, without running the clock, so it is called directly rather
  // than through rig.answer; the room that never came online gets 409.
  EXPECT_EQ(roomWithValues(*rig.venue, 2).status, 409);
  const ApiAnswer r1 = roomWithValues(*rig.venue, 0);
  ASSERT_EQ(r1.status, 200);
  EXPECT_EQ(r1.body["values"]["model"], "1");
  EXPECT_TRUE(r1.body["values"]["parameters"].contains("micVolume"));
  // The connect's read-back went out as values, every state as a room event.
  const std::vector<Json> values = eventsOf(rig, "values");
  // One values event comes from each answering room's connect read-back, and the silent room adds
  // none, so two rooms give exactly two.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0]["cause"], "connect");
  std::vector<std::string> states;
  for (const Json& e : eventsOf(rig, "room"))
    if (e["room"]["name"] == "r3") states.push_back(e["room"]["state"]);
  // Only the last two of the silent room's states are pinned, connecting then offline, whatever
  // states came before them.
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[states.size() - 2], "connecting");
  EXPECT_EQ(states.back(), "offline");
}

TEST(Venue, ASetIsAnsweredWithTheValuesAndPushedAndAudited) {
  VenueRig rig({sim::Model::M2});
  rig.startOnline();
  // Clearing here drops the connect events, so only what the set itself pushes is checked.
  rig.events.clear();
  const ApiAnswer a = rig.answer([&](Reply r) {
    // The address given here is the one the journal line names, and both settings arrive as
    // name=value text in a single request.
    setRoom(*rig.venue, 0, "10.0.0.5", {"micVolume=37", "micEqBand.5=1000,3.5,1.4"}, r);
  });
  ASSERT_EQ(a.status, 200) << a.body;
  EXPECT_EQ(a.body["values"]["parameters"]["micVolume"]["value"], 37);
  EXPECT_EQ(rig.processor(0).current()[sim::micVolume], 37);
  const std::vector<Json> values = eventsOf(rig, "values");
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values[0]["room"], "r1");
  EXPECT_EQ(values[0]["cause"], "edit");
  EXPECT_EQ(values[0]["changes"]["parameters"]["micVolume"]["value"], 37);
  // Both settings share one journal line and one audit entry, because the request is audited once.
  ASSERT_EQ(rig.journal.size(), 1u);
  EXPECT_EQ(rig.journal[0],
            "2026-12-11T10:00:" + rig.journal[0].substr(17, 3) +
                " 10.0.0.5 room r1: set micVolume=37, micEqBand.5=1000,3.5,1.4");
  EXPECT_EQ(rig.venue->audit().entries("r1").size(), 1u);
}

TEST(Venue, RefusalsAndFailuresHaveTheirStatus) {
  VenueRig rig({sim::Model::M1, std::nullopt});
  rig.startOnline();
  // error holds only the start that the answer's error must begin with, so an empty start matches
  // any message.
  struct Case {
    std::size_t room;
    std::vector<std::string> settings;
    int status;
    std::string error;  // its start
  };
  // A valid setting followed by an out-of-range one still fails the whole request with 400, and
  // the silent room answers 409.
  const Case cases[] = {
      {0, {"noSuchThing=1"}, 400, ""},
      {0, {"micVolume=37", "micVolume=200"}, 400, ""},
      {1, {"micVolume=40"}, 409, "the room is "},
  };
  for (const Case& c : cases) {
    const ApiAnswer a = rig.answer([&](Reply r) { setRoom(*rig.venue, c.room, "c", c.settings, r); });
    EXPECT_EQ(a.status, c.status) << c.settings.back();
    EXPECT_TRUE(a.body["error"].get<std::string>().starts_with(c.error)) << a.body;
  }
  // micVolume=37 came before the refused micVolume=200 in the same request, so this check shows
  // that the whole request is validated before anything goes out.
  EXPECT_EQ(rig.processor(0).current()[sim::micVolume], sim::Store::factory()[sim::micVolume])
      << "nothing of a refused request is sent";
  EXPECT_TRUE(rig.journal.empty());
  // The processor stops answering: the system's message, 502.
  rig.sites[0]->port.responder = nullptr;
  const ApiAnswer lost = rig.answer([&](Reply r) { setRoom(*rig.venue, 0, "c", {"micVolume=41"}, r); });
  EXPECT_EQ(lost.status, 502);
  EXPECT_EQ(lost.body["error"], "操  作  失  败!") << "the system's message for a setting not taken";
}

TEST(Venue, ARecallAnswersWithTheValuesItRead) {
  VenueRig rig({sim::Model::M1});
  rig.startOnline();
  // modes() is zero-based, so index 2 is the mode that recallRoom calls 3.
  rig.processor(0).modes()[2][sim::micHighPass] = 55;
  const ApiAnswer a = rig.answer([&](Reply r) { recallRoom(*rig.venue, 0, "c", 3, r); });
  ASSERT_EQ(a.status, 200) << a.body;
  EXPECT_EQ(a.body["values"]["parameters"]["micHighPass"]["value"], 55);
  // Storing to 7 writes modes()[6], which is checked below against the value the recall brought
  // in.
  const ApiAnswer stored = rig.answer([&](Reply r) { storeRoom(*rig.venue, 0, "c", 7, r); });
  EXPECT_EQ(stored.status, 200);
  EXPECT_EQ(stored.body["message"], "当前数据已保存到模式7");
  EXPECT_EQ(rig.processor(0).modes()[6][sim::micHighPass], 55);
  // 0 and 11 fall outside the mode numbers that recallRoom takes, so both are refused with 400.
  for (int mode : {0, 11})
    EXPECT_EQ(rig.answer([&](Reply r) { recallRoom(*rig.venue, 0, "c", mode, r); }).status, 400);
}

TEST(Venue, APresetGoesFromOneRoomIntoAnother) {
  VenueRig rig({sim::Model::M2, sim::Model::M2});
  rig.startOnline();
  // musicToLr 21 marks room 0's set, so the preset can be seen arriving in room 1.
  rig.answer([&](Reply r) { setRoom(*rig.venue, 0, "c", {"musicToLr=21"}, r); });
  const PresetDownload file = roomPreset(*rig.venue, 0);
  ASSERT_EQ(file.failed.status, 200);
  EXPECT_TRUE(file.bytes.starts_with("ZV-ORNsyPASS\r\n"));
  const ApiAnswer a = rig.answer([&](Reply r) { importRoom(*rig.venue, 1, "c", file.bytes, r); });
  ASSERT_EQ(a.status, 200) << a.body;
  EXPECT_EQ(rig.processor(1).current()[sim::musicToLr], 21);
  // A file damaged on one line is refused whole, naming the line.
  std::string bad = file.bytes;
  bad.replace(bad.find("\r\n") + 2, 1, "x");
  const ApiAnswer refused = rig.answer([&](Reply r) { importRoom(*rig.venue, 1, "c", bad, r); });
  EXPECT_EQ(refused.status, 400);
  EXPECT_NE(refused.body["error"].get<std::string>().find("line 2"), std::string::npos) << refused.body;
}

TEST(Venue, ABackupIsShelvedAndRestored) {
  // Each test clears its own folder under TempDir first, so a backup left by an earlier run cannot
  // change the listing count below.
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "venue-shelf";
  std::filesystem::remove_all(root);
  VenueSetup setup;
  setup.backups = root.string();
  VenueRig rig({sim::Model::M1}, setup);
  rig.startOnline();
  rig.processor(0).modes()[4][sim::micHighPass] = 12;
  // A backup reads every mode, so it gets 600000 ms instead of the default 120000.
  const ApiAnswer b = rig.answer([&](Reply r) { backupRoom(*rig.venue, 0, "c", r); }, 600000);
  ASSERT_EQ(b.status, 200) << b.body;
  const std::string id = b.body["backup"];
  // modes()[4] is mode 5, written as mode-05.ktv under the room's name and the returned ID.
  EXPECT_TRUE(std::filesystem::exists(root / "r1" / id / "mode-05.ktv"));
  const ApiAnswer list = roomBackups(*rig.venue, 0);
  ASSERT_EQ(list.body["backups"].size(), 1u);
  EXPECT_EQ(list.body["backups"][0]["id"], id);
  EXPECT_EQ(list.body["backups"][0]["model"], "1");
  // Changing mode 5 after the backup lets the restore be seen putting 12 back.
  rig.processor(0).modes()[4][sim::micHighPass] = 30;
  const ApiAnswer restored = rig.answer([&](Reply r) { restoreRoom(*rig.venue, 0, "c", id, r); }, 600000);
  ASSERT_EQ(restored.status, 200) << restored.body;
  EXPECT_EQ(rig.processor(0).modes()[4][sim::micHighPass], 12);
  // Only an ID the shelf makes names a backup: nothing outside the room's folder.
  for (const std::string& bad : std::vector<std::string>{"../r1/" + id, "..", "20261211-100000/../x", ""})
    EXPECT_EQ(rig.answer([&](Reply r) { restoreRoom(*rig.venue, 0, "c", bad, r); }).status, 400) << bad;
  EXPECT_EQ(rig.answer([&](Reply r) { restoreRoom(*rig.venue, 0, "c", "20200101-000000", r); }).status, 404);
}

// A backup asked for while the room is busy is refused as any change is,
// and leaves nothing in the room's backups folder.
TEST(Venue, ABackupOfABusyRoomIsOnlyRefused) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "venue-busy-shelf";
  std::filesystem::remove_all(root);
  VenueSetup setup;
  setup.backups = root.string();
  VenueRig rig({sim::Model::M1}, setup);
  rig.startOnline();
  std::optional<ApiAnswer> recalled;
  // The recall is started without waiting, and the clock runs only until the room reports
  // progress, so the backup below arrives mid-operation.
  recallRoom(*rig.venue, 0, "c", 2, [&](ApiAnswer a) { recalled = a; });
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return rig.sites[0]->room.progress().has_value(); }, 10000));
  const ApiAnswer b = rig.answer([&](Reply r) { backupRoom(*rig.venue, 0, "c", r); });
  EXPECT_EQ(b.status, 409);
  EXPECT_EQ(b.body["error"], "the room is busy");
  // The refused backup leaves the room's folder empty.
  EXPECT_TRUE(std::filesystem::is_empty(root / "r1"));
  // The recall is run to its end so its reply reaches recalled before the test returns.
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return recalled.has_value(); }, 60000));
}

TEST(Venue, APresetGoesToEveryRoomWithAResultEach) {
  VenueRig rig({sim::Model::M1, sim::Model::M1, std::nullopt});
  rig.startOnline();
  rig.answer([&](Reply r) { setRoom(*rig.venue, 0, "c", {"musicToLr=17"}, r); });
  const std::string preset = roomPreset(*rig.venue, 0).bytes;
  // An empty list of names sends the preset to every room, and results come back one per room in
  // room order.
  const ApiAnswer a = rig.answer([&](Reply r) { importVenue(*rig.venue, "c", {}, preset, r); });
  ASSERT_EQ(a.status, 200);
  const Json& rooms = a.body["rooms"];
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0], Json::parse(R"({"name": "r1", "status": 200})"));
  EXPECT_EQ(rooms[1], Json::parse(R"({"name": "r2", "status": 200})"));
  // The silent room fails on its own with 409, while the request as a whole is still 200.
  EXPECT_EQ(rooms[2]["status"], 409) << "r3 never answers";
  EXPECT_TRUE(rooms[2]["error"].get<std::string>().starts_with("the room is ")) << rooms[2];
  EXPECT_EQ(rig.processor(1).current()[sim::musicToLr], 17);
  // Naming a room that does not exist, r9, fails the whole request with 404.
  EXPECT_EQ(rig.answer([&](Reply r) { importVenue(*rig.venue, "c", {"r1", "r9"}, preset, r); }).status, 404);
}

// A venue whose standard is a model-1 processor's preset with musicToLr 17.
VenueSetup withStandard() {
  // A separate rig produces the preset; only its snapshot leaves this function, after the source
  // rig is destroyed.
  VenueRig source({sim::Model::M1});
  source.startOnline();
  source.answer([&](Reply r) { setRoom(*source.venue, 0, "c", {"musicToLr=17"}, r); });
  VenueSetup setup;
  setup.standard = readPreset(roomPreset(*source.venue, 0).bytes).snapshot;
  return setup;
}

TEST(Venue, DriftAgainstTheStandard) {
  const VenueSetup setup = withStandard();
  // Room 0's musicToLr differs from the standard's 17, so it shows drift until the set below.
  VenueRig rig({sim::Model::M1, sim::Model::M3}, setup);
  rig.startOnline();
  const Json rooms = rig.venue->roomsJson(false)["rooms"];
  EXPECT_EQ(rooms[0]["drift"], true);
  const ApiAnswer d = venueDrift(*rig.venue);
  ASSERT_EQ(d.status, 200);
  ASSERT_EQ(d.body["rooms"].size(), 2u);
  // Each room's differences are text lines, and the first one for room 0 names musicToLr.
  const std::string first = d.body["rooms"][0]["differences"][0];
  EXPECT_NE(first.find("musicToLr"), std::string::npos) << first;
  rig.answer([&](Reply r) { setRoom(*rig.venue, 0, "c", {"musicToLr=17"}, r); });
  EXPECT_EQ(rig.venue->roomsJson(false)["rooms"][0]["drift"], false);
  // A venue built without a standard answers drift with 409.
  EXPECT_EQ(venueDrift(*VenueRig({sim::Model::M1}).venue).status, 409);
}

TEST(Venue, TheStandardGoesToTheRoomsNamed) {
  const VenueSetup setup = withStandard();
  VenueRig rig({sim::Model::M1, sim::Model::M1}, setup);
  rig.startOnline();
  // Only the named room r2 receives the standard, and the result lists r2 alone.
  const ApiAnswer a = rig.answer([&](Reply r) { importStandard(*rig.venue, "c", {"r2"}, r); });
  ASSERT_EQ(a.status, 200) << a.body;
  EXPECT_EQ(a.body["rooms"], Json::parse(R"([{"name": "r2", "status": 200}])"));
  EXPECT_EQ(rig.processor(1).current()[sim::musicToLr], 17);
  EXPECT_NE(rig.processor(0).current()[sim::musicToLr], 17);
  const Json rooms = rig.venue->roomsJson(false)["rooms"];
  EXPECT_EQ(rooms[0]["drift"], true);
  EXPECT_EQ(rooms[1]["drift"], false);
  VenueRig bare({sim::Model::M1});
  // This rig has no standard and was never started, and its import answers 409.
  EXPECT_EQ(bare.answer([&](Reply r) { importStandard(*bare.venue, "c", {}, r); }).status, 409);
}

TEST(Venue, AChangeAtTheFrontPanelIsAuditedAsTheVenuesOwn) {
  VenueRig rig({sim::Model::M1});
  // The reread period is set before start, so the room rereads the processor every virtual minute.
  rig.sites[0]->room.setRereadMinutes(1);
  rig.startOnline();
  // Writing the processor's current set directly, bypassing the venue, stands for a change at the
  // front panel.
  rig.processor(0).current()[sim::micHighPass] = 71;
  // 150000 ms spans more than two one-minute reread periods.
  ASSERT_TRUE(rig.clock.advanceUntil([&] { return !rig.journal.empty(); }, 150000));
  // A change seen on reread is journalled with "venue" in place of a client address.
  EXPECT_NE(rig.journal[0].find(" venue room r1: changed at the processor: micHighPass"), std::string::npos)
      << rig.journal[0];
  EXPECT_EQ(eventsOf(rig, "values").back()["cause"], "reread");
}

}  // namespace
}  // namespace kavel::venue

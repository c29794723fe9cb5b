// kavel-venue against kavel-sim rooms on pseudo-terminals, all as child
// processes, through real HTTP and WebSocket clients: every endpoint and its
// refusals, checked against what each simulated processor ends up holding;
// two live clients; a slider dragged through 200 requests; one room busy
// with a backup while another is served; a room that hangs up and comes
// back; the token, Host, Origin and body limits; a standard preset's drift;
// and SIGTERM taking every room offline.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <regex>
#include <set>

#include "held_state.h"
#include "sim_process.h"
#include "venue_process.h"

namespace kavel::e2e {
namespace {

const std::regex kIsoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
const std::regex kBackupId(R"(\d{8}-\d{6})");

QString roomPath(const QString& room) { return "/api/rooms/" + QUrl::toPercentEncoding(room); }

// The member at `path` of `j`; null when a step is missing.
Json pick(const Json& j, std::initializer_list<const char*> path) {
  const Json* at = &j;
  for (const char* key : path) {
    if (!at->is_object() || !at->contains(key)) return nullptr;
    at = &(*at)[key];
  }
  return *at;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What the simulator's traffic log says of each frame it took, oldest
// first: "musicVolume = 33", "micEqBand 5: Q 14, gain 155, frequency code
// 472", "go offline". The probe bytes that check an idle link are left out.
std::vector<std::string> framesTaken(const QString& log) {
  QFile f(log);
  std::vector<std::string> out;
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const qsizetype in = line.indexOf(" <- ");
    if (in < 0) continue;
    const qsizetype note = line.indexOf("  ", in + 4);
    const std::string said = note < 0 ? "" : line.mid(note + 2).toStdString();
    if (said.rfind("probe ", 0) != 0) out.push_back(said);
  }
  return out;
}

// A room's values as the API shows them are what its processor holds: each
// parameter's wire value, each band's gain byte ((dB + 12) x 10) and Q byte.
void expectValuesHeld(const Json& values, const sim::Store& held) {
  ASSERT_TRUE(values.is_object()) << values;
  const Json& parameters = values.at("parameters");
  EXPECT_GT(parameters.size(), 40u);
  for (const sim::ParamInfo& p : sim::params()) {
    const std::string name(p.name);
    if (parameters.contains(name)) {
      EXPECT_EQ(parameters.at(name).at("value"), held[p.id]) << name;
    }
  }
  for (const sim::EqInfo& e : sim::eqs()) {
    const Json& bands = values.at("equalizers").at(std::string(e.name));
    ASSERT_EQ(bands.size(), std::size_t(e.bands)) << e.name;
    for (int i = 0; i < e.bands; ++i) {
      EXPECT_DOUBLE_EQ(bands[i].at("gain").get<double>(), (held.band(e.id, i).gain - 120) / 10.0)
          << e.name << " " << i;
      EXPECT_DOUBLE_EQ(bands[i].at("q").get<double>(), held.band(e.id, i).q / 10.0) << e.name << " " << i;
    }
  }
}

// Polls the rooms list until `done` holds for it.
bool roomsUntil(Http& http, const std::function<bool(const Json& rooms)>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    const Answer a = http.get("/api/rooms");
    if (a.status == 200 && done(a.json()["rooms"])) return true;
    waitFor([] { return false; }, 100);
  }
  return false;
}

// The room of that name in a rooms list; null when there is none.
Json roomNamed(const Json& rooms, const std::string& name) {
  for (const Json& r : rooms)
    if (pick(r, {"name"}) == name) return r;
  return nullptr;
}

bool stateIs(const Json& rooms, const std::string& name, const char* state) {
  return pick(roomNamed(rooms, name), {"state"}) == state;
}

bool allOnline(Http& http, int timeoutMs) {
  return roomsUntil(http, [](const Json& rooms) {
    for (const Json& r : rooms)
      if (pick(r, {"state"}) != "online") return false;
    return !rooms.empty();
  }, timeoutMs);
}

// A room of a test venue: its name and the model its simulator plays.
struct RoomSetup {
  const char* name;
  const char* model;
};

// Simulated processors, one a room, and kavel-venue over them.
class Site {
 public:
  explicit Site(std::vector<RoomSetup> rooms) : setups_(std::move(rooms)) {
    for (std::size_t i = 0; i < setups_.size(); ++i) startSim(i);
    port = freePort();
  }
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;
  void startSim(std::size_t i, QStringList args = {}) {
    args << QString("--model=") + setups_[i].model;
    auto sim = std::make_unique<SimProcess>(link(i), saved(i), args);
    EXPECT_FALSE(sim->device().empty()) << "kavel-sim did not start";
    if (i < sims.size()) sims[i] = std::move(sim);
    else sims.push_back(std::move(sim));
  }
  QStringList roomOptions() const {
    QStringList args;
    for (std::size_t i = 0; i < setups_.size(); ++i) args << "--room" << QString(setups_[i].name) + "=" + link(i);
    return args << "--listen" << listen();
  }
  Json roomsJson() const {
    Json rooms = Json::array();
    for (std::size_t i = 0; i < setups_.size(); ++i)
      rooms.push_back({{"name", setups_[i].name}, {"port", link(i).toStdString()}});
    return rooms;
  }
  // Starts kavel-venue with `args` (roomOptions() when empty).
  void startVenue(QStringList args = {}) {
    venue.reset();
    venue = std::make_unique<VenueProcess>(args.isEmpty() ? roomOptions() : args, dir.path());
    http = std::make_unique<Http>(port);
  }

  QString listen() const { return "127.0.0.1:" + QString::number(port); }
  QString link(std::size_t i) const { return dir.filePath("room-" + QString::number(i)); }
  QString saved(std::size_t i) const { return dir.filePath("room-" + QString::number(i) + ".json"); }
  QString log(std::size_t i) const { return saved(i) + ".log"; }
  // What the simulator of room `i` holds: a unit fresh from the box until
  // it has saved a change.
  std::optional<sim::SimState> held(std::size_t i) const {
    if (!QFile::exists(saved(i))) return sim::SimState();
    return savedState(saved(i));
  }
  // Waits until the simulator of room `i` holds what `fits`.
  bool holds(std::size_t i, const std::function<bool(const sim::SimState&)>& fits, int timeoutMs = 5000) const {
    return waitFor([&] {
      const std::optional<sim::SimState> s = held(i);
      return s && fits(*s);
    }, timeoutMs);
  }

  QTemporaryDir dir;
  std::vector<std::unique_ptr<SimProcess>> sims;
  int port = 0;
  std::unique_ptr<VenueProcess> venue;  // stopped before the simulators
  std::unique_ptr<Http> http;

 private:
  std::vector<RoomSetup> setups_;
};

// One venue of four rooms of different models for the whole suite; each
// test begins once every room is online again.
const RoomSetup kRooms[] = {{"101", "1"}, {"102", "2"}, {"VIP 3", "3b"}, {"104", "3"}};
enum RoomIndex { k101, k102, kVip, k104 };

class VenueApi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    site_ = new Site(std::vector<RoomSetup>(std::begin(kRooms), std::end(kRooms)));
    site_->startVenue();
  }
  static void TearDownTestSuite() {
    delete site_;
    site_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(site_->venue->firstLine(), "kavel-venue: http://" + site_->listen().toStdString() + "/ (4 rooms)");
    ASSERT_TRUE(allOnline(http(), 30000)) << http().get("/api/rooms");
  }
  Http& http() { return *site_->http; }
  Site& site() { return *site_; }
  Answer set(RoomIndex room, const std::vector<std::string>& settings) {
    return http().set(QUrl::toPercentEncoding(kRooms[room].name), settings);
  }
  Answer post(RoomIndex room, const char* what, const Json& body) {
    return http().post(roomPath(kRooms[room].name) + "/" + what, body);
  }

  static Site* site_;
};
Site* VenueApi::site_ = nullptr;

TEST_F(VenueApi, EveryRoomIsListedWithItsStateModelAndValues) {
  const Answer list = http().get("/api/rooms");
  ASSERT_EQ(list.status, 200) << list;
  const Json rooms = list.json()["rooms"];
  ASSERT_EQ(rooms.size(), std::size(kRooms));
  for (std::size_t i = 0; i < std::size(kRooms); ++i) {
    SCOPED_TRACE(kRooms[i].name);
    Json r = rooms[i];
    EXPECT_EQ(r["name"], kRooms[i].name);
    EXPECT_EQ(r["port"], site().link(i).toStdString());
    EXPECT_EQ(r["state"], "online");
    EXPECT_EQ(r["model"], kRooms[i].model);
    EXPECT_EQ(r["message"], nullptr);
    EXPECT_EQ(r["progress"], nullptr);
    EXPECT_EQ(r["drift"], nullptr) << "the venue has no standard";
    EXPECT_TRUE(std::regex_match(r["since"].get<std::string>(), kIsoTime)) << r["since"];

    const Answer one = http().get(roomPath(kRooms[i].name));
    ASSERT_EQ(one.status, 200) << one;
    Json room = one.json();
    EXPECT_EQ(room["name"], kRooms[i].name);
    EXPECT_EQ(room["state"], "online");
    EXPECT_EQ(room["values"]["model"], kRooms[i].model);
    const std::optional<sim::SimState> held = site().held(i);
    ASSERT_TRUE(held);
    expectValuesHeld(room["values"], held->current);
  }
}

// Refusals that need no processor: a name, a method, a body or a number
// the endpoint cannot take.
TEST_F(VenueApi, EachEndpointRefusesWhatItCannotTake) {
  const struct {
    const char* method;
    const char* path;
    const char* body;
    int status;
    const char* error;  // how the error begins
  } kCases[] = {
      {"GET", "/api/rooms/999", "", 404, "no room is named \"999\""},
      {"POST", "/api/rooms/999/set", R"({"settings": ["musicVolume=3"]})", 404, "no room is named \"999\""},
      {"GET", "/api/nothing", "", 404, "no such endpoint"},
      {"DELETE", "/api/rooms/101", "", 405, "not with this method"},
      {"POST", "/api/rooms/101/set", "musicVolume=3", 400, R"(the body must be {"settings": ["NAME=VALUE", ...]})"},
      {"POST", "/api/rooms/101/set", R"({"settings": "musicVolume=3"})", 400, R"(the body must be {"settings")"},
      {"POST", "/api/rooms/101/store", R"({"mode": 11})", 400, "a memory mode is a whole number from 1 to 10, not 11"},
      {"POST", "/api/rooms/101/recall", R"({"mode": 0})", 400, "a memory mode is a whole number from 1 to 10, not 0"},
      {"POST", "/api/rooms/101/recall", R"({"mode": "3"})", 400, R"(the body must be {"mode": 1 to 10})"},
      {"POST", "/api/rooms/101/restore", R"({"backup": "latest"})", 400, R"("latest" names no backup)"},
      {"POST", "/api/rooms/101/restore", R"({"backup": "20000101-000000"})", 404, "backup 20000101-000000: "},
      {"POST", "/api/venue/import?room=101&room=999", "ZV-ORN\r\n", 404, "no room is named \"999\""},
      {"POST", "/api/venue/import", "garbage\r\n", 400,
       R"(line 1: expected a preset marker ("ZV-ORNsyPASS", "ZV-ORNsy" or "ZV-ORN"); found "garbage")"},
      {"GET", "/api/venue/drift", "", 409, "the venue has no standard preset"},
      {"GET", "/api/live", "", 400, "/api/live is a WebSocket: ask for the upgrade"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    const Answer a = http().send(c.method, c.path, c.body);
    EXPECT_EQ(a.status, c.status) << a;
    EXPECT_EQ(a.error().rfind(c.error, 0), 0u) << a;
  }
}

TEST_F(VenueApi, ASetReachesTheProcessorAndARefusedOneSendsNothing) {
  const Answer a = set(k102, {"musicVolume=21", "micEqBand.5=1000,3.5,1.4", "reverbType=大礼堂B"});
  ASSERT_EQ(a.status, 200) << a;
  Json values = a.json()["values"];
  EXPECT_EQ(values["parameters"]["musicVolume"], (Json{{"value", 21}, {"text", "21"}}));
  EXPECT_EQ(values["parameters"]["reverbType"], (Json{{"value", 7}, {"text", "大礼堂B"}}));
  EXPECT_EQ(values["equalizers"]["micEqBand"][5]["gain"], 3.5);
  EXPECT_EQ(values["equalizers"]["micEqBand"][5]["q"], 1.4);
  // 1000 Hz is frequency code 472, 3.5 dB gain byte 155, Q 1.4 byte 14.
  EXPECT_TRUE(site().holds(k102, [](const sim::SimState& s) {
    return s.current[sim::musicVolume] == 21 && s.current[sim::reverbType] == 7 &&
           s.current.band(sim::micEq, 5) == sim::Band{14, 155, 472};
  }));

  const std::size_t before = framesTaken(site().log(k102)).size();
  // Each request holds a setting the room would take beside the one it refuses.
  const struct {
    std::vector<std::string> settings;
    const char* error;
  } kRefused[] = {
      {{"musicVolume=30", "micVolum=3"}, "unknown parameter \"micVolum\""},
      {{"musicVolume=30", "musicVolume=81"}, "musicVolume: 81 is out of range 0..80"},
      {{"musicVolume=30", "micFeedbackSuppress=ON"},
       "micFeedbackSuppress: model 2 has no such control (the editor hides it)"},
      {{"musicVolume=30", "reverbTime=3.75"}, "reverbTime: 3.75 is not a value the slider shows (steps of 0.1)"},
      {{"musicVolume=30", "musicVolume"}, "\"musicVolume\" is not NAME=VALUE"},
  };
  for (const auto& c : kRefused) {
    const Answer r = set(k102, c.settings);
    EXPECT_EQ(r.status, 400) << r;
    EXPECT_EQ(r.error(), c.error);
  }
  // A set taken afterwards is the only thing the processor heard since.
  ASSERT_EQ(set(k102, {"musicVolume=22"}).status, 200);
  const std::vector<std::string> taken = framesTaken(site().log(k102));
  EXPECT_EQ(std::set<std::string>(taken.begin() + before, taken.end()), std::set<std::string>{"musicVolume = 22"});
}

// The volumes are the unit's own settings, which no memory mode or preset
// carries: these tests work with settings of the sound (musicToLr,
// micHighPass, the bands).
TEST_F(VenueApi, ARecallBringsBackWhatTheStoreKept) {
  ASSERT_EQ(set(k102, {"musicToLr=33", "micHighPass=100"}).status, 200);
  const Answer stored = post(k102, "store", {{"mode", 4}});
  ASSERT_EQ(stored.status, 200) << stored;
  EXPECT_EQ(stored.json(), (Json{{"mode", 4}, {"message", "当前数据已保存到模式4"}}));
  // micHighPass 100 Hz is wire value 80.
  EXPECT_TRUE(site().holds(k102, [](const sim::SimState& s) {
    return s.modes[3][sim::musicToLr] == 33 && s.modes[3][sim::micHighPass] == 80;
  }));

  ASSERT_EQ(set(k102, {"musicToLr=11", "micHighPass=20"}).status, 200);
  const Answer recalled = post(k102, "recall", {{"mode", 4}});
  ASSERT_EQ(recalled.status, 200) << recalled;
  Json values = recalled.json()["values"];
  EXPECT_EQ(values["parameters"]["musicToLr"], (Json{{"value", 33}, {"text", "33"}}));
  EXPECT_EQ(values["parameters"]["micHighPass"], (Json{{"value", 80}, {"text", "100"}}));
  EXPECT_TRUE(site().holds(k102, [](const sim::SimState& s) {
    return s.current[sim::musicToLr] == 33 && s.current[sim::micHighPass] == 80;
  }));
}

TEST_F(VenueApi, APresetGoesDownAndBackUpAndToEveryRoom) {
  ASSERT_EQ(set(k101, {"musicToLr=27", "micEqBand.5=1000,-4.5,2.2"}).status, 200);
  const Answer file = http().get(roomPath("101") + "/preset");
  ASSERT_EQ(file.status, 200) << file;
  EXPECT_EQ(file.header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(file.header("Content-Disposition"), "attachment; filename=\"101.ktv\"; filename*=UTF-8''101.ktv");
  EXPECT_TRUE(file.body.startsWith("ZV-ORNsyPASS\r\n")) << file.body.left(20).toStdString();
  const Answer vip = http().get(roomPath("VIP 3") + "/preset");
  ASSERT_EQ(vip.status, 200) << vip;
  EXPECT_EQ(vip.header("Content-Disposition"), "attachment; filename=\"VIP_3.ktv\"; filename*=UTF-8''VIP%203.ktv");

  // Into another room of another model; -4.5 dB is gain byte 75, Q 2.2 byte 22.
  const Answer up = http().send("PUT", roomPath("102") + "/preset", file.body);
  ASSERT_EQ(up.status, 200) << up;
  EXPECT_EQ(up.json()["values"]["parameters"]["musicToLr"]["value"], 27);
  EXPECT_TRUE(site().holds(k102, [](const sim::SimState& s) {
    return s.current[sim::musicToLr] == 27 && s.current.band(sim::micEq, 5) == sim::Band{22, 75, 472};
  }));

  // A damaged file is refused naming its line, and nothing is sent.
  const std::size_t before = framesTaken(site().log(k102)).size();
  QByteArray wrongMarker = file.body;
  wrongMarker.replace(0, 12, "ZV-NONE");
  const struct {
    QByteArray bytes;
    const char* error;  // how it begins
  } kDamaged[] = {
      {wrongMarker, R"(line 1: expected a preset marker ("ZV-ORNsyPASS", "ZV-ORNsy" or "ZV-ORN"); found "ZV-NONE")"},
      {file.body.left(file.body.size() / 2), "the file ends after line "},
      {QByteArray(file.body).replace("\r\n20KHz\r\n", "\r\n20KHz\r\x01\n"), "line "},
  };
  for (const auto& c : kDamaged) {
    const Answer r = http().send("PUT", roomPath("102") + "/preset", c.bytes);
    EXPECT_EQ(r.status, 400) << r;
    EXPECT_EQ(r.error().rfind(c.error, 0), 0u) << r;
  }
  ASSERT_EQ(set(k102, {"musicVolume=28"}).status, 200);
  const std::vector<std::string> taken = framesTaken(site().log(k102));
  EXPECT_EQ(std::set<std::string>(taken.begin() + before, taken.end()), std::set<std::string>{"musicVolume = 28"});

  // The whole venue, or the rooms named.
  const Answer all = http().send("POST", "/api/venue/import", file.body);
  ASSERT_EQ(all.status, 200) << all;
  Json expected = Json::array();
  for (const RoomSetup& r : kRooms) expected.push_back({{"name", r.name}, {"status", 200}});
  EXPECT_EQ(all.json(), (Json{{"rooms", expected}}));
  for (std::size_t i = 0; i < std::size(kRooms); ++i)
    EXPECT_TRUE(site().holds(i, [](const sim::SimState& s) { return s.current[sim::musicToLr] == 27; }))
        << kRooms[i].name;
  const Answer two = http().send("POST", "/api/venue/import?room=VIP%203&room=101", file.body);
  ASSERT_EQ(two.status, 200) << two;
  EXPECT_EQ(two.json(), (Json{{"rooms", {{{"name", "VIP 3"}, {"status", 200}}, {{"name", "101"}, {"status", 200}}}}}));
}

// Every mode stored from one set, mode 2 then with a sound of its own: the
// unit's own settings (the volumes) alike in every mode, as stores leave
// them on a unit in use.
void storeEveryMode(Http& http, const QString& room) {
  ASSERT_EQ(http.set(room, {"musicToLr=19"}).status, 200);
  for (int m = 1; m <= 10; ++m) ASSERT_EQ(http.post("/api/rooms/" + room + "/store", {{"mode", m}}).status, 200);
  ASSERT_EQ(http.set(room, {"musicToLr=23"}).status, 200);
  ASSERT_EQ(http.post("/api/rooms/" + room + "/store", {{"mode", 2}}).status, 200);
}

// A backup reads every memory mode and takes half a minute; its room is
// busy meanwhile, and the others are served as ever.
TEST_F(VenueApi, ABackupHoldsOnlyItsOwnRoomAndRestores) {
  storeEveryMode(http(), "101");
  ASSERT_TRUE(site().holds(k101, [](const sim::SimState& s) {
    return s.modes[0][sim::musicToLr] == 19 && s.modes[1][sim::musicToLr] == 23;
  }));
  const sim::SimState before = *site().held(k101);
  const Answer preset = http().get(roomPath("101") + "/preset");
  ASSERT_EQ(preset.status, 200);

  QNetworkReply* backup = http().start("POST", roomPath("101") + "/backup");
  ASSERT_TRUE(roomsUntil(http(), [](const Json& rooms) { return stateIs(rooms, "101", "busy"); }, 5000));
  const struct {
    const char* method;
    const char* what;
    QByteArray body;
  } kRefused[] = {
      {"POST", "/set", R"({"settings": ["musicToLr=5"]})"},
      {"POST", "/store", R"({"mode": 3})"},
      {"POST", "/recall", R"({"mode": 3})"},
      {"PUT", "/preset", preset.body},
  };
  for (const auto& c : kRefused) {
    const Answer a = http().send(c.method, roomPath("101") + c.what, c.body);
    EXPECT_EQ(a.status, 409) << c.what << ": " << a;
    EXPECT_EQ(a.error(), "the room is busy") << c.what;
  }
  const Answer other = set(k102, {"musicToLr=44"});
  EXPECT_EQ(other.status, 200) << other;
  EXPECT_TRUE(site().holds(k102, [](const sim::SimState& s) { return s.current[sim::musicToLr] == 44; }));
  const Json busy = roomNamed(http().get("/api/rooms").json()["rooms"], "101");
  EXPECT_EQ(pick(busy, {"state"}), "busy") << "the backup still runs: the other room did not wait for it";
  EXPECT_TRUE(pick(busy, {"progress"}).is_object()) << busy;
  EXPECT_EQ(http().get(roomPath("101")).status, 200) << "a busy room's values are shown";

  const Answer done = Http::finish(backup, 120000);
  ASSERT_EQ(done.status, 200) << done;
  const std::string id = done.json()["backup"];
  EXPECT_TRUE(std::regex_match(id, kBackupId)) << id;
  EXPECT_EQ(done.json()["model"], "1");
  EXPECT_TRUE(QDir(site().dir.filePath("kavel/backups/101/" + QString::fromStdString(id))).exists());
  EXPECT_EQ(differences(site().held(k101)->current, before.current), "") << "the backup put the current set back";

  const Answer list = http().get(roomPath("101") + "/backups");
  ASSERT_EQ(list.status, 200) << list;
  ASSERT_FALSE(list.json()["backups"].empty()) << list;
  EXPECT_EQ(list.json()["backups"][0]["id"], id);
  EXPECT_EQ(list.json()["backups"][0]["model"], "1");

  // Changed since, then restored: the current set and every mode as backed up.
  ASSERT_EQ(set(k101, {"musicToLr=9"}).status, 200);
  ASSERT_EQ(post(k101, "store", {{"mode", 2}}).status, 200);
  const Answer restored = post(k101, "restore", {{"backup", id}});
  ASSERT_EQ(restored.status, 200) << restored;
  EXPECT_EQ(restored.json()["values"]["parameters"]["musicToLr"]["value"], 23);
  EXPECT_TRUE(site().holds(k101, [&](const sim::SimState& s) { return s.modes[1][sim::musicToLr] == 23; }));
  const sim::SimState after = *site().held(k101);
  EXPECT_EQ(differences(after.current, before.current), "");
  for (int m = 0; m < sim::kModeCount; ++m) EXPECT_EQ(differences(after.modes[m], before.modes[m]), "") << m + 1;
}

// A second backup asked for while the first reads the memory modes is
// refused as any change to a busy room is, and leaves nothing behind.
TEST_F(VenueApi, ASecondBackupOfABusyRoomIsOnlyRefused) {
  QNetworkReply* first = http().start("POST", roomPath("101") + "/backup");
  ASSERT_TRUE(roomsUntil(http(), [](const Json& rooms) {
    const Json step = pick(roomNamed(rooms, "101"), {"progress", "step"});
    return step.is_number() && step.get<int>() >= 3;
  }, 20000));
  const Answer second = http().send("POST", roomPath("101") + "/backup");
  EXPECT_EQ(second.status, 409) << second;
  EXPECT_EQ(second.error(), "the room is busy");
  ASSERT_EQ(Http::finish(first, 120000).status, 200);
  const QStringList left = QDir(site().dir.filePath("kavel/backups/101"))
                               .entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                               .filter(QRegularExpression("^\\."));
  EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

TEST_F(VenueApi, LiveClientsSeeEachOthersEditsAndARecall) {
  ASSERT_EQ(set(kVip, {"musicToLr=35"}).status, 200);
  ASSERT_EQ(post(kVip, "store", {{"mode", 6}}).status, 200);
  LiveClient a(site().port), b(site().port);
  ASSERT_TRUE(a.opened());
  ASSERT_TRUE(b.opened());
  for (LiveClient* c : {&a, &b}) {
    std::optional<Json> welcome = c->await([](const Json& m) { return pick(m, {"type"}) == "venue"; });
    ASSERT_TRUE(welcome);
    ASSERT_EQ((*welcome)["rooms"].size(), std::size(kRooms));
    for (std::size_t i = 0; i < std::size(kRooms); ++i) {
      EXPECT_EQ((*welcome)["rooms"][i]["name"], kRooms[i].name);
      EXPECT_EQ((*welcome)["rooms"][i]["values"]["model"], kRooms[i].model);
    }
  }
  const auto valuesOfVip = [](const char* cause, int musicToLr) {
    return [=](const Json& m) {
      return pick(m, {"type"}) == "values" && pick(m, {"room"}) == "VIP 3" && pick(m, {"cause"}) == cause &&
             pick(m, {"changes", "parameters", "musicToLr", "value"}) == musicToLr;
    };
  };

  a.send({{"set", {{"room", "VIP 3"}, {"settings", {"musicToLr=12"}}}}, {"id", 7}});
  std::optional<Json> answer = a.await([](const Json& m) { return pick(m, {"type"}) == "answer"; });
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["id"], 7);
  EXPECT_EQ((*answer)["status"], 200) << *answer;
  EXPECT_EQ((*answer)["body"]["values"]["parameters"]["musicToLr"]["value"], 12);
  std::optional<Json> seen = b.await(valuesOfVip("edit", 12));
  ASSERT_TRUE(seen) << "the other client was not told";
  EXPECT_EQ((*seen)["changes"], (Json{{"parameters", {{"musicToLr", {{"value", 12}, {"text", "12"}}}}},
                                      {"equalizers", Json::object()},
                                      {"curves", Json::object()}}));
  EXPECT_TRUE(site().holds(kVip, [](const sim::SimState& s) { return s.current[sim::musicToLr] == 12; }));

  const std::size_t seenA = a.messages.size(), seenB = b.messages.size();
  ASSERT_EQ(post(kVip, "recall", {{"mode", 6}}).status, 200);
  for (LiveClient* c : {&a, &b}) {
    const std::size_t from = c == &a ? seenA : seenB;
    EXPECT_TRUE(c->await([](const Json& m) {
      return pick(m, {"type"}) == "room" && pick(m, {"room", "name"}) == "VIP 3" &&
             pick(m, {"room", "state"}) == "busy";
    }, 20000, from));
    EXPECT_TRUE(c->await(valuesOfVip("operation", 35), 20000, from));
  }

  // Messages the socket does not take are answered as a request would be.
  a.send({{"hello", 1}, {"id", "x"}});
  a.send({{"set", {{"room", "999"}, {"settings", {"musicVolume=1"}}}}, {"id", "y"}});
  a.send({{"set", {{"room", "VIP 3"}, {"settings", {"musicVolume=99"}}}}, {"id", "z"}});
  for (const auto& [id, status] : {std::pair{"x", 400}, {"y", 404}, {"z", 400}}) {
    std::optional<Json> r = a.await([id = std::string(id)](const Json& m) {
      return pick(m, {"type"}) == "answer" && pick(m, {"id"}) == id;
    });
    ASSERT_TRUE(r) << id;
    EXPECT_EQ((*r)["status"], status) << *r;
  }
}

// A finger on a band's gain: 200 values from -9.9 to 10.0 dB without
// waiting for answers, each one answered, the processor at the last one,
// and the values merged on the line rather than sent one by one.
TEST_F(VenueApi, ADragIsMergedAndEndsAtTheLastValue) {
  const struct {
    const char* name;
    RoomIndex room;
    const char* band;  // as kavel set names it
    sim::EqId eq;
    int index;
    bool overLiveSocket;
  } kDrags[] = {
      {"200 connections at once", k101, "micEqBand.5", sim::micEq, 5, false},
      {"the live socket", k102, "musicEqBand.3", sim::musicEq, 3, true},
  };
  for (const auto& d : kDrags) {
    SCOPED_TRACE(d.name);
    const QString room = kRooms[d.room].name;
    const std::string logged = std::string(sim::eqs()[d.eq].name) + " " + std::to_string(d.index) + ":";
    const std::size_t before = framesTaken(site().log(d.room)).size();
    std::vector<std::string> settings;
    for (int i = 0; i < 200; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "%s=1000,%.1f,1.4", d.band, (i - 99) / 10.0);
      settings.push_back(text);
    }
    std::string last = settings.back();
    if (d.overLiveSocket) {
      LiveClient c(site().port);
      ASSERT_TRUE(c.opened());
      for (int i = 0; i < 200; ++i)
        c.send({{"set", {{"room", room.toStdString()}, {"settings", {settings[i]}}}}, {"id", i}});
      std::set<int> ok;
      waitFor([&] {
        ok.clear();
        for (const Json& m : c.messages)
          if (pick(m, {"type"}) == "answer" && pick(m, {"status"}) == 200) ok.insert(pick(m, {"id"}).get<int>());
        return ok.size() == 200;
      }, 60000);
      EXPECT_EQ(ok.size(), 200u);
    } else {
      std::vector<std::unique_ptr<RawExchange>> requests;
      for (const std::string& s : settings) {
        const std::string body = Json{{"settings", {s}}}.dump();
        requests.push_back(std::make_unique<RawExchange>(
            site().port,
            QByteArray::fromStdString("POST " + roomPath(room).toStdString() + "/set HTTP/1.1\r\nHost: " +
                                      site().listen().toStdString() +
                                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n\r\n" + body)));
      }
      waitFor([&] { return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->done(); }); },
              60000);
      int ok = 0;
      for (const auto& r : requests) ok += r->answer().status == 200;
      EXPECT_EQ(ok, 200);
      // Over many connections the order they arrive in is the server's to
      // see: the last edit it took is the audit's last entry.
      const Json entries = http().get("/api/audit?room=" + QUrl::toPercentEncoding(room)).json()["entries"];
      ASSERT_FALSE(entries.empty());
      const std::string what = pick(entries.back(), {"what"}).get<std::string>();
      ASSERT_EQ(what.rfind("set " + std::string(d.band) + "=", 0), 0u) << what;
      last = what.substr(4);
    }
    const double db = std::stod(last.substr(last.find(',') + 1));
    const int gain = int(std::lround(db * 10)) + 120;
    EXPECT_TRUE(site().holds(d.room, [&](const sim::SimState& s) {
      return s.current.band(d.eq, d.index) == sim::Band{14, gain, 472};
    })) << "not at " << last;
    const std::vector<std::string> taken = framesTaken(site().log(d.room));
    const auto frames = std::count_if(taken.begin() + before, taken.end(),
                                      [&](const std::string& n) { return n.rfind(logged, 0) == 0; });
    EXPECT_GE(frames, 1);
    EXPECT_LT(frames, 50) << "the values were not merged";
  }
}

TEST_F(VenueApi, TheAuditNamesEachChangeItsRoomAndClient) {
  ASSERT_EQ(set(kVip, {"micVolume=30", "musicVolume=20"}).status, 200);
  ASSERT_EQ(post(kVip, "store", {{"mode", 7}}).status, 200);
  const Answer vip = http().get("/api/audit?room=VIP%203");
  ASSERT_EQ(vip.status, 200) << vip;
  const Json entries = vip.json()["entries"];
  ASSERT_GE(entries.size(), 2u);
  Json setEntry = entries[entries.size() - 2];
  EXPECT_EQ(setEntry["client"], "127.0.0.1");
  EXPECT_EQ(setEntry["room"], "VIP 3");
  EXPECT_EQ(setEntry["what"], "set micVolume=30, musicVolume=20");
  EXPECT_TRUE(std::regex_match(setEntry["time"].get<std::string>(), kIsoTime)) << setEntry;
  EXPECT_EQ(pick(entries.back(), {"what"}), "store 7");
  for (const Json& e : entries) EXPECT_EQ(pick(e, {"room"}), "VIP 3");

  const Json all = http().get("/api/audit").json()["entries"];
  EXPECT_EQ(all.back(), entries.back());
  const Json of101 = http().get("/api/audit?room=101").json()["entries"];
  for (const Json& e : of101) EXPECT_EQ(pick(e, {"room"}), "101");
  // The journal: one line a change on standard output.
  const std::string out = site().venue->output();
  EXPECT_NE(out.find(" 127.0.0.1 room VIP 3: set micVolume=30, musicVolume=20\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" 127.0.0.1 room VIP 3: store 7\n"), std::string::npos) << out;
}

// The processor goes away (its simulator ends: the device is gone) and a
// new one is served on the same path: the room goes offline with the
// system's message, is tried again, and is read back in full once back.
TEST_F(VenueApi, AHungUpRoomGoesOfflineAndComesBackOnItsOwn) {
  site().sims[k104].reset();
  ASSERT_TRUE(roomsUntil(http(), [](const Json& rooms) { return stateIs(rooms, "104", "offline"); }, 10000));
  const Json rooms = http().get("/api/rooms").json()["rooms"];
  const Json offline = roomNamed(rooms, "104");
  ASSERT_TRUE(pick(offline, {"message"}).is_string()) << offline;
  EXPECT_NE(pick(offline, {"message"}).get<std::string>().find(site().link(k104).toStdString()), std::string::npos)
      << "the message names the port: " << offline;
  EXPECT_EQ(pick(offline, {"model"}), nullptr);
  EXPECT_TRUE(stateIs(rooms, "101", "online")) << "another room goes on";
  const Answer values = http().get(roomPath("104"));
  EXPECT_EQ(values.status, 409) << values;
  EXPECT_EQ(values.error(), "the room is offline");
  EXPECT_EQ(set(k104, {"musicVolume=3"}).status, 409);

  const QString state = site().dir.filePath("held.json");
  ASSERT_TRUE(writeHeldState(state));
  site().startSim(k104, {"--state=" + state});
  ASSERT_TRUE(roomsUntil(http(), [](const Json& rooms) { return stateIs(rooms, "104", "online"); }, 25000))
      << http().get("/api/rooms");
  const Answer back = http().get(roomPath("104"));
  ASSERT_EQ(back.status, 200) << back;
  EXPECT_EQ(back.json()["message"], nullptr);
  expectDumpShowsHeld(back.json()["values"], 2);  // model 3's column
}

// A preset taken from a room, after one change, becomes the venue file's
// standard: the other room drifts from it until set the same. Between the
// two starts, SIGTERM takes every room offline.
TEST(VenueStandard, APresetTakenFromARoomIsTheStandardOthersDriftFrom) {
  Site site(std::vector<RoomSetup>{{"front", "1"}, {"back", "1"}});
  site.startVenue();
  Http& first = *site.http;
  ASSERT_TRUE(allOnline(first, 30000)) << first.get("/api/rooms");
  ASSERT_EQ(first.set("front", {"musicToLr=33"}).status, 200);
  const Answer standard = first.get("/api/rooms/front/preset");
  ASSERT_EQ(standard.status, 200) << standard;
  EXPECT_EQ(first.get("/api/venue/drift").status, 409);

  // SIGTERM: every processor is sent the offline frame, last of all it hears.
  EXPECT_EQ(site.venue->stop(), 0);
  const std::string out = site.venue->output();
  EXPECT_NE(out.find("kavel-venue: stopped by SIGTERM; every room offline\n"), std::string::npos) << out;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::vector<std::string> taken = framesTaken(site.log(i));
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), "go offline") << "room " << i;
    EXPECT_TRUE(site.sims[i]->running());
  }

  const QString standardFile = site.dir.filePath("standard.ktv"), venueFile = site.dir.filePath("venue.json");
  ASSERT_TRUE(writeFile(standardFile, standard.body));
  const Json venue = {{"rooms", site.roomsJson()},
                      {"listen", site.listen().toStdString()},
                      {"standard", standardFile.toStdString()},
                      {"backups", site.dir.filePath("backups").toStdString()}};
  ASSERT_TRUE(writeFile(venueFile, QByteArray::fromStdString(venue.dump())));
  site.startVenue({venueFile});
  Http& again = *site.http;
  ASSERT_TRUE(allOnline(again, 30000)) << again.get("/api/rooms");
  Json rooms = again.get("/api/rooms").json()["rooms"];
  EXPECT_EQ(rooms[0]["drift"], false);
  EXPECT_EQ(rooms[1]["drift"], true);
  const Answer drift = again.get("/api/venue/drift");
  ASSERT_EQ(drift.status, 200) << drift;
  // The slider's file lines: its text and its position.
  const Json back = {{"name", "back"},
                     {"differences", {"musicToLr text: \"33\" -> \"60\"", "musicToLr position: 33 -> 60"}}};
  EXPECT_EQ(drift.json(), (Json{{"rooms", {{{"name", "front"}, {"differences", Json::array()}}, back}}}));

  // Set as the standard has it, the room no longer drifts.
  ASSERT_EQ(again.set("back", {"musicToLr=33"}).status, 200);
  EXPECT_EQ(again.get("/api/venue/drift").json()["rooms"][1]["differences"], Json::array());
  EXPECT_EQ(again.get("/api/rooms").json()["rooms"][1]["drift"], false);
}

// The processor reports nothing of a change made at its front panel: a
// room left idle is read back again every reread_minutes, and the change
// is pushed and audited as the venue's own finding.
TEST(VenueFrontPanel, AnIdleRoomIsReadAgainAndTheChangeFound) {
  Site site(std::vector<RoomSetup>{{"101", "2"}});
  const QString panel = site.dir.filePath("front-panel.json");
  site.startSim(0, {"--front-panel=" + panel});
  const QString venueFile = site.dir.filePath("venue.json");
  const Json venue = {{"rooms", site.roomsJson()}, {"listen", site.listen().toStdString()}, {"reread_minutes", 1}};
  ASSERT_TRUE(writeFile(venueFile, QByteArray::fromStdString(venue.dump())));
  site.startVenue({venueFile});
  ASSERT_TRUE(allOnline(*site.http, 30000)) << site.http->get("/api/rooms");
  LiveClient live(site.port);
  ASSERT_TRUE(live.opened());
  ASSERT_TRUE(writeFile(panel, R"({"current": {"micHighPass": 77}})"));
  ASSERT_EQ(::kill(pid_t(site.sims[0]->pid()), SIGUSR1), 0);
  const std::optional<Json> found = live.await(
      [](const Json& m) { return pick(m, {"type"}) == "values" && pick(m, {"cause"}) == "reread"; }, 150000);
  ASSERT_TRUE(found) << "no re-read reported the change";
  const Json& changed = (*found)["changes"]["parameters"];
  ASSERT_EQ(changed.size(), 1u) << changed;
  EXPECT_EQ(changed["micHighPass"]["value"], 77);
  const Json entries = site.http->get("/api/audit?room=101").json()["entries"];
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back()["client"], "venue");
  EXPECT_EQ(entries.back()["what"], "changed at the processor: micHighPass");
}

// A venue file with a token and a host name of its own: who may ask, from
// which page, by which name, and with how much.
class VenueSecurity : public ::testing::Test {
 protected:
  static constexpr const char* kToken = "venue-token-0123456789";
  static void SetUpTestSuite() {
    site_ = new Site(std::vector<RoomSetup>{{"101", "1"}});
    const QString file = site_->dir.filePath("venue.json");
    const Json venue = {{"rooms", site_->roomsJson()},
                        {"listen", site_->listen().toStdString()},
                        {"token", kToken},
                        {"hosts", {"ktv.example"}},
                        {"backups", site_->dir.filePath("backups").toStdString()}};
    writeFile(file, QByteArray::fromStdString(venue.dump()));
    site_->startVenue({file});
  }
  static void TearDownTestSuite() {
    delete site_;
    site_ = nullptr;
  }
  void SetUp() override {
    Http http(site_->port);
    http.always("Authorization", QByteArray("Bearer ") + kToken);
    ASSERT_TRUE(allOnline(http, 30000)) << http.get("/api/rooms");
  }
  // `head` (the request line and fields but Host) with Host and `body`, as
  // bytes; with Content-Length unless the head names another framing.
  static Answer raw(const std::string& head, const QByteArray& body = {}, const std::string& host = "") {
    std::string request = head + "Host: " + (host.empty() ? site_->listen().toStdString() : host) + "\r\n";
    if (!body.isEmpty() && head.find("Transfer-Encoding") == std::string::npos)
      request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return RawExchange::exchange(site_->port, QByteArray::fromStdString(request + "\r\n") + body);
  }

  static Site* site_;
};
Site* VenueSecurity::site_ = nullptr;

TEST_F(VenueSecurity, TokenHostOriginAndBodyLimits) {
  const std::string bearer = std::string("Authorization: Bearer ") + kToken + "\r\n";
  const std::string host = site_->listen().toStdString(), port = std::to_string(site_->port);
  const std::string set = "POST /api/rooms/101/set HTTP/1.1\r\n";
  const QByteArray setBody = R"({"settings": ["musicVolume=17"]})";
  const std::string goOn = "Expect: 100-continue\r\n";
  const std::string upgrade =
      "GET /api/live HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
  const struct {
    const char* name;
    std::string head;
    QByteArray body;
    std::string host;  // "" for the server's own address
    int status;
    const char* error;  // "" for no error
  } kCases[] = {
      {"no token", "GET /api/rooms HTTP/1.1\r\n", {}, "", 401,
       "a token is needed: log in, or send Authorization: Bearer TOKEN"},
      {"a wrong token", "GET /api/rooms HTTP/1.1\r\nAuthorization: Bearer not-the-token-at-all\r\n", {}, "", 401,
       "the token is wrong"},
      {"the token", "GET /api/rooms HTTP/1.1\r\n" + bearer, {}, "", 200, ""},
      {"the API's description needs none", "GET /api/openapi.json HTTP/1.1\r\n", {}, "", 200, ""},
      {"a set without a token", set, setBody, "", 401, "a token is needed"},
      {"a set from another site's page", set + bearer + "Origin: http://evil.example\r\n", setBody, "", 403,
       "a request from another site's page (Origin) is refused"},
      {"a set from the server's own page", set + bearer + "Origin: http://" + host + "\r\n", setBody, "", 200, ""},
      {"a read from another site's page", "GET /api/rooms HTTP/1.1\r\nOrigin: http://evil.example\r\n" + bearer,
       {}, "", 200, ""},
      {"a forged Host", "GET /api/rooms HTTP/1.1\r\n" + bearer, {}, "evil.example:" + port, 403,
       "this server is not reached by that name (Host)"},
      {"another port in Host", "GET /api/rooms HTTP/1.1\r\n" + bearer, {}, "127.0.0.1:1", 403,
       "this server is not reached by that name (Host)"},
      {"a host the venue names", "GET /api/rooms HTTP/1.1\r\n" + bearer, {}, "ktv.example:" + port, 200, ""},
      {"localhost", "GET /api/rooms HTTP/1.1\r\n" + bearer, {}, "localhost:" + port, 200, ""},
      // As curl sends a large body: the head first, the body once the server
      // says to go on.
      {"a 2 MB preset", "PUT /api/rooms/101/preset HTTP/1.1\r\n" + bearer + "Content-Length: 2097152\r\n" + goOn, {},
       "", 413, "the body is too large: at most 1048576 bytes here"},
      {"a 100 KB JSON body", set + bearer + "Content-Length: 102400\r\n" + goOn, {}, "", 413,
       "the body is too large: at most 65536 bytes here"},
      {"a chunked body", set + bearer + "Transfer-Encoding: chunked\r\n",
       QByteArray::number(qsizetype(setBody.size()), 16) + "\r\n" + setBody + "\r\n0\r\n\r\n", "", 501,
       "chunked bodies are not taken; send Content-Length"},
      {"the live socket from another site's page", upgrade + bearer + "Origin: http://evil.example\r\n", {}, "",
       403, "a request from another site's page (Origin) is refused"},
      {"the live socket without a token", upgrade, {}, "", 401, "a token is needed"},
  };
  const std::size_t before = framesTaken(site_->log(0)).size();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Answer a = raw(c.head, c.body, c.host);
    EXPECT_EQ(a.status, c.status) << a;
    EXPECT_EQ(a.error().rfind(c.error, 0), 0u) << a;
    if (c.status == 401) {
      EXPECT_EQ(a.header("WWW-Authenticate"), "Bearer");
    }
  }
  const std::vector<std::string> taken = framesTaken(site_->log(0));
  EXPECT_EQ(std::vector<std::string>(taken.begin() + before, taken.end()), std::vector<std::string>{"musicVolume = 17"})
      << "only the set from the server's own page reached the processor";

  // A browser logs in once and carries the session cookie.
  const Answer wrong = raw("POST /api/login HTTP/1.1\r\n", R"({"token": "venue-token-wrong-one"})");
  EXPECT_EQ(wrong.status, 401) << wrong;
  EXPECT_TRUE(wrong.header("Set-Cookie").isEmpty());
  const Answer login = raw("POST /api/login HTTP/1.1\r\n", QByteArray(R"({"token": ")") + kToken + "\"}");
  ASSERT_EQ(login.status, 200) << login;
  EXPECT_EQ(login.json(), (Json{{"session", true}}));
  const std::string cookie = login.header("Set-Cookie").toStdString();
  const std::regex kSession(R"(kavel_session=([A-Za-z0-9_-]+); Path=/; HttpOnly; SameSite=Strict)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(cookie, m, kSession)) << cookie;
  EXPECT_EQ(raw("GET /api/rooms HTTP/1.1\r\nCookie: kavel_session=" + m[1].str() + "\r\n").status, 200);
  EXPECT_EQ(raw("GET /api/rooms HTTP/1.1\r\nCookie: kavel_session=" + m[1].str() + "x\r\n").status, 401);
}

// A client that sends its whole body at once, as QNetworkAccessManager and
// browsers do, reads the 413 before the connection ends.
TEST_F(VenueSecurity, ABodyTooLargeIsAnsweredToAClientStillSendingIt) {
  Http http(site_->port);
  http.always("Authorization", QByteArray("Bearer ") + kToken);
  const Answer preset = http.send("PUT", "/api/rooms/101/preset", QByteArray(2 * 1024 * 1024, 'a'));
  EXPECT_EQ(preset.status, 413) << preset;
  EXPECT_EQ(preset.error(), "the body is too large: at most 1048576 bytes here");
  const Answer json = http.post("/api/rooms/101/set", {{"settings", {std::string(100 * 1024, 'a')}}});
  EXPECT_EQ(json.status, 413) << json;
  EXPECT_EQ(json.error(), "the body is too large: at most 65536 bytes here");
}

// The right token, asked again after each wait the server names; its answer.
Answer rightTokenOnceWaited(const std::function<Answer()>& ask) {
  Answer a;
  for (int i = 0; i < 5 && (a = ask()).status == 429; ++i)
    waitFor([] { return false; }, a.header("Retry-After").toInt() * 1000 + 100);
  return a;
}

// Wrong tokens from one address are slowed: 429 with Retry-After, for the
// right token too while the wait lasts, and the right token taken after it.
TEST_F(VenueSecurity, WrongTokensAreSlowedAndTheWaitIsNamed) {
  const std::string wrong = "GET /api/rooms HTTP/1.1\r\nAuthorization: Bearer not-the-token-at-all\r\n";
  const std::string right = std::string("GET /api/rooms HTTP/1.1\r\nAuthorization: Bearer ") + kToken + "\r\n";
  Answer a;
  int tries = 0;
  while (++tries <= 6 && (a = raw(wrong)).status == 401) {
  }
  ASSERT_EQ(a.status, 429) << "still " << a << " after " << tries - 1 << " wrong tokens";
  EXPECT_GE(a.header("Retry-After").toInt(), 1) << a;
  EXPECT_EQ(a.error(), "too many wrong tokens from this address: wait and try again");
  const Answer held = raw(right);
  EXPECT_EQ(held.status, 429) << held;
  EXPECT_EQ(rightTokenOnceWaited([&] { return raw(right); }).status, 200);
}

TEST_F(VenueSecurity, TheLiveSocketOpensOnlyFromTheServersOwnPage) {
  const Http::Headers bearer = {{"Authorization", QByteArray("Bearer ") + kToken}};
  LiveClient foreign(site_->port, "http://evil.example", bearer);
  EXPECT_FALSE(foreign.opened());
  LiveClient anonymous(site_->port, "http://" + site_->listen());
  EXPECT_FALSE(anonymous.opened());
  LiveClient own(site_->port, "http://" + site_->listen(), bearer);
  ASSERT_TRUE(own.opened());
  EXPECT_TRUE(own.await([](const Json& m) { return pick(m, {"type"}) == "venue"; }));
}

}  // namespace
}  // namespace kavel::e2e

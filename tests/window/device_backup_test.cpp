// A whole processor backed up and restored on the virtual clock against the
// simulated processor of every model: the current set, the ten memory
// modes and the unit's own settings come back exactly, onto a unit that
// held something else in every one of them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <algorithm>
#include <array>
#include <fstream>
#include <span>
#include <string>

#include "presets/preset_reader.h"
#include "window/connected_rig.h"
#include "sim/processor.h"
#include "window/backup_menu.h"
#include "unit/device_backup.h"
#include "unit/operations.h"
#include "unit/step_run.h"

namespace kavel {
namespace {

using testing::Rig;
namespace fs = std::filesystem;

struct Unit {
  const char* name;
  sim::Model model;
};
const Unit kUnits[] = {
    {"Model1", sim::Model::M1},
    {"Model2", sim::Model::M2},
    {"Model3", sim::Model::M3},
    {"Model3b", sim::Model::M3b},
};

struct Wire {
  sim::ParamId id;
  int value;
  // The models whose editor shows the control (1, 2, 3, 3b); the others
  // keep the unit's value, which no editor can set.
  std::array<bool, 4> shown = {true, true, true, true};
};
constexpr std::array<bool, 4> kModel1Only{true, false, false, false};
constexpr std::array<bool, 4> kModels1And2{true, true, false, false};
// The unit's own settings, away from the factory values, by hand.
constexpr Wire kUnitSettings[] = {
    {sim::micVolume, 33},     {sim::micMaxVolume, 70},   {sim::micInitVolume, 30},
    {sim::musicVolume, 25},   {sim::musicMaxVolume, 60}, {sim::musicInitVolume, 20},
    {sim::musicBalance, 70},  {sim::musicInput, 3},      {sim::initSwitch, 0x7F},
    {sim::subSingVolume, 44}, {sim::subMode, 0x00},      {sim::subSwitchTime, 4},
    {sim::micEqBypass, 0x7F, kModels1And2}, {sim::musicEqBypass, 0x7F, kModels1And2},
    {sim::micFeedbackSuppress, 0x7F, kModel1Only}, {sim::keyLock, 0x7F, kModel1Only},
};
// Other unit settings for the unit the backup is restored onto.
constexpr Wire kOtherUnitSettings[] = {
    {sim::micVolume, 75},    {sim::micMaxVolume, 80},   {sim::micInitVolume, 77},
    {sim::musicVolume, 10},  {sim::musicMaxVolume, 15}, {sim::musicInitVolume, 12},
    {sim::musicBalance, 30}, {sim::musicInput, 2},      {sim::subSingVolume, 5},
    {sim::subSwitchTime, 7},
};

int column(sim::Model m) {
  switch (m) {
    case sim::Model::M1: return 0;
    case sim::Model::M2: return 1;
    case sim::Model::M3: return 2;
    case sim::Model::M3b: return 3;
  }
  return 0;
}

// A parameter set that differs from the factory one and from the set of
// every other `seed`, in every kind of field the modes keep.
sim::Store tuned(int seed) {
  sim::Store s = sim::Store::factory();
  s[sim::micHighPass] = 10 + seed;
  s[sim::micLimitThreshold] = seed;
  s[sim::micCompRatio] = 3 * seed;
  s[sim::micPhase] = seed % 2 ? 0x7F : 0;
  s[sim::musicKeyShift] = seed % 13;
  s[sim::musicToLr] = 2 * seed;
  s[sim::musicHighPass] = 30 + seed;
  s[sim::subVolume] = 40 + seed;
  s[sim::surroundDelay] = 100 + seed;
  s[sim::echoMode] = 1 + seed % 2;
  s[sim::echoDelay] = 5 * seed;
  s[sim::reverbType] = 1 + seed % 7;
  s[sim::reverbTime] = 20 + seed;
  s[sim::effectMix] = 50 + seed;
  s.band(sim::micEq, seed % 13) = {20 + seed, 85 + seed, sim::frequencyCode(500 + 100 * (seed % 13))};
  s.band(sim::effectEq, seed % 7) = {44, 60 + seed, sim::frequencyCode(800)};
  s.band(sim::subEq, seed % 5) = {25, 111 + seed, sim::frequencyCode(63)};
  return s;
}

// A unit in a state of its own: the current set and every mode tuned with
// `seed` onwards, every set holding the unit settings `unit` (a store keeps
// them with the mode).
sim::Processor unitIn(sim::Model model, int seed, std::span<const Wire> unit) {
  sim::Processor p(model, tuned(seed));
  for (int m = -1; m < sim::kModeCount; ++m) {
    sim::Store& set = m < 0 ? p.current() : p.modes()[m];
    if (m >= 0) set = tuned(seed + 1 + m);
    for (const Wire& w : unit)
      if (w.shown[column(model)]) set[w.id] = w.value;
  }
  return p;
}

// A window connected to `unit` that runs steps.
struct Connected : testing::Connected {
  using testing::Connected::Connected;
  // Runs the steps to their end; the outcome.
  StepRun::Outcome run(std::vector<Step> steps) {
    steps_.start(std::move(steps));
    EXPECT_TRUE(clock.advanceUntil([this] { return !steps_.running(); }, 600000));
    return steps_.outcome();
  }
  StepRun steps_{form.front};
};

struct Folder {
  Folder() {
    path = (fs::temp_directory_path() / "kavel-backup-XXXXXX").string();
    EXPECT_NE(mkdtemp(path.data()), nullptr);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

void expectSameUnit(const sim::Processor& got, const sim::Processor& want) {
  EXPECT_TRUE(got.current() == want.current()) << "current set";
  for (int m = 0; m < sim::kModeCount; ++m)
    EXPECT_TRUE(got.modes()[m] == want.modes()[m]) << "mode " << m + 1;
}

// Calls `seen` with every exchange of the processor from here on.
void watch(Connected& w, sim::Processor& unit, std::function<void(const sim::Exchange&)> seen) {
  w.port.responder = [&w, &unit, seen = std::move(seen)](const Bytes& bytes) {
    for (const sim::Exchange& ex : unit.receive(bytes, w.clock.nowMs() * 1000)) {
      if (!ex.reply.empty()) w.port.deliver(ex.reply, 2);
      seen(ex);
    }
  };
}

// The link drops right after the editor has handled the answer to the
// `nth` request that `when` picks, before anything else of the editor runs.
void dropAfter(Connected& w, sim::Processor& unit, std::function<bool(const sim::Exchange&)> when,
               int nth = 1) {
  auto armed = std::make_shared<bool>(false);
  auto count = std::make_shared<int>(0);
  watch(w, unit, [=](const sim::Exchange& ex) {
    if (ex.isRequest && when(ex) && ++*count == nth) *armed = true;
  });
  // The notification after the request is its answer's.
  w.port.onComm = [&w, handle = w.port.onComm, armed] {
    const bool answer = *armed;
    handle();
    if (answer) {
      *armed = false;
      w.form.handshake.offlineAcknowledged();  // as the shells do when the device is gone
    }
  };
}

bool isRecallOf(const sim::Exchange& ex, int mode) {
  const Bytes& b = ex.request;
  return b.size() == 12 && b[7] == 0x11 && b[8] == mode;
}

std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class DeviceBackup : public ::testing::TestWithParam<Unit> {};

TEST_P(DeviceBackup, RestoreGivesBackEveryModeAndSetting) {
  Folder folder;
  const std::string dir = folder.path + "/room4";
  sim::Processor first = unitIn(GetParam().model, 1, kUnitSettings);
  const sim::Processor before = first;
  {
    Connected window(first);
    BackupJob job(dir);
    ASSERT_FALSE(prepareBackup(job));
    ASSERT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Done)
        << window.steps_.failure().en;
    // The processor plays what it played before: the current set went back.
    expectSameUnit(first, before);
    EXPECT_TRUE(window.dialogs.shown.empty()) << window.dialogs.texts().front();
  }
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  std::vector<std::string> want = backupFileNames();
  std::sort(want.begin(), want.end());
  EXPECT_EQ(files, want) << "no stage folder or other file is left";

  sim::Processor second = unitIn(GetParam().model, 20, kOtherUnitSettings);
  Connected window(second);
  Said why;
  std::optional<Backup> backup = readBackup(dir, why);
  ASSERT_TRUE(backup) << why.en;
  const std::optional<RestoreRefusal> refusal = restoreRefusal(window.form.front, *backup);
  EXPECT_FALSE(refusal) << refusal->why.en;
  RestoreJob job{dir, std::move(*backup), {}};
  const std::vector<Step> steps = restoreSteps(job);
  ASSERT_EQ(window.run(steps), StepRun::Outcome::Done) << window.steps_.failure().en;
  expectSameUnit(second, before);
  EXPECT_EQ(job.modesRestored(window.steps_.stepIndex()).size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Models, DeviceBackup, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceBackupRefusals, BackupOfAnotherModelIsRefusedBeforeAnythingIsSent) {
  Folder folder;
  sim::Processor model1 = unitIn(sim::Model::M1, 1, kUnitSettings);
  {
    Connected window(model1);
    BackupJob job(folder.path);
    ASSERT_FALSE(prepareBackup(job));
    ASSERT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Done);
  }
  sim::Processor model3(sim::Model::M3);
  Connected window(model3);
  Said why;
  const std::optional<Backup> backup = readBackup(folder.path, why);
  ASSERT_TRUE(backup);
  const std::optional<RestoreRefusal> refusal = restoreRefusal(window.form.front, *backup);
  ASSERT_TRUE(refusal);
  EXPECT_TRUE(refusal->otherModel);
  EXPECT_NE(refusal->why.en.find("model 1"), std::string::npos) << refusal->why.en;
}

// A model-1 unit backed up into `dir`.
void backUp(sim::Processor& unit, const std::string& dir) {
  Connected window(unit);
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  ASSERT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Done);
}

// backup.json is not typed by an operator: a button's or a list's setting
// beyond its control is refused as a slider's is, before anything is sent.
TEST(DeviceBackupRefusals, SettingsBeyondTheirControlsAreRefused) {
  Folder folder;
  sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
  backUp(unit, folder.path);
  const struct {
    const char* set;  // "unit" or "current"
    const char* name;
    int control;
    const char* why;
  } kCases[] = {
      {"unit", "keyLock", 5, "backup.json: unit: keyLock: 5 is out of range 0..1"},
      {"unit", "keyLock", -1, "backup.json: unit: keyLock: -1 is out of range 0..1"},
      {"unit", "musicInput", 7, "backup.json: unit: musicInput: 7 is out of range 0..3"},
      {"unit", "micFeedbackSuppress", 2, "backup.json: unit: micFeedbackSuppress: 2 is out of range 0..1"},
      {"current", "musicKeyShift", 9, "backup.json: current: musicKeyShift: 9 is out of range -6..6"},
      {"unit", "subSingVolume", 81, "backup.json: unit: subSingVolume: 81 is out of range 0..80"},
  };
  for (const auto& c : kCases) {
    Said why;
    std::optional<Backup> backup = readBackup(folder.path, why);
    ASSERT_TRUE(backup) << why.en;
    SavedSet& set = std::string(c.set) == "unit" ? backup->document.unit : backup->document.current;
    const auto it = std::find_if(set.begin(), set.end(), [&](auto& p) { return p.name == c.name; });
    ASSERT_NE(it, set.end()) << c.name;
    it->control = c.control;
    Connected window(unit);
    const std::optional<RestoreRefusal> refusal = restoreRefusal(window.form.front, *backup);
    ASSERT_TRUE(refusal) << c.name;
    EXPECT_EQ(refusal->why.en, c.why);
  }
}

// A restore puts back what it read and checked at its start: files
// replaced or removed while it runs change nothing.
TEST(DeviceBackupRefusals, ARestoreImportsWhatItReadNotWhatTheFolderHoldsLater) {
  Folder folder;
  sim::Processor first = unitIn(sim::Model::M1, 1, kUnitSettings);
  const sim::Processor before = first;
  backUp(first, folder.path);
  sim::Processor second = unitIn(sim::Model::M1, 20, kOtherUnitSettings);
  Connected window(second);
  Said why;
  std::optional<Backup> backup = readBackup(folder.path, why);
  ASSERT_TRUE(backup) << why.en;
  RestoreJob job{folder.path, std::move(*backup), {}};
  const std::vector<Step> steps = restoreSteps(job);
  fs::copy_file(folder.path + "/mode-05.ktv", folder.path + "/mode-04.ktv",
                fs::copy_options::overwrite_existing);
  fs::remove(folder.path + "/current.ktv");
  ASSERT_EQ(window.run(steps), StepRun::Outcome::Done) << window.steps_.failure().en;
  expectSameUnit(second, before);
}

TEST(DeviceBackupRefusals, ARunThatLosesTheProcessorStopsAtItsStepAndLeavesTheFolderAsItWas) {
  Folder folder;
  std::ofstream(folder.path + "/notes.txt") << "kept\n";
  sim::Processor unit = unitIn(sim::Model::M2, 1, kUnitSettings);
  Connected window(unit);
  BackupJob job(folder.path);
  ASSERT_TRUE(backupFolderRefusal(folder.path, false)) << "a folder with files in it";
  ASSERT_FALSE(backupFolderRefusal(folder.path, true));
  ASSERT_FALSE(prepareBackup(job));
  // The processor falls silent when it is asked for mode 4.
  bool silent = false;
  auto answer = window.port.responder;
  window.port.responder = [&](const Bytes& bytes) {
    silent = silent || (bytes.size() == 12 && bytes[7] == 0x11 && bytes[8] == 4);
    if (!silent) answer(bytes);
  };
  EXPECT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Failed);
  EXPECT_EQ(window.steps_.currentStep()->title.en, "mode 4 -> mode-04.ktv");
  EXPECT_FALSE(window.steps_.failure().zh.empty());
  discardStage(job);
  EXPECT_EQ(entries(folder.path), std::vector<std::string>{"notes.txt"});
}

TEST(DeviceBackupFolders, WhatAFolderMustBeToTakeABackup) {
  Folder folder;
  std::ofstream(folder.path + "/file") << "x\n";
  fs::create_directory(folder.path + "/empty");
  fs::create_directories(folder.path + "/stale/.kavel-backup-Ab12Cd");
  fs::create_directories(folder.path + "/stale/.room4.kavel-backup-Ab12Cd");
  const struct {
    std::string folder;
    bool force;
    std::string why;  // empty: taken
  } cases[] = {
      {folder.path + "/new", false, ""},
      {folder.path + "/empty/", false, ""},
      {folder.path + "/stale", false, ""},  // an earlier backup's hidden folders are no files
      {folder.path + "/missing/room4", true,
       "cannot make " + folder.path + "/missing/room4: the folder " + folder.path + "/missing does not exist"},
      {folder.path + "/file", true, folder.path + "/file is not a folder"},
      {folder.path, false,
       folder.path + " is not empty (--force backs up into it, replacing the backup files)"},
      {folder.path, true, ""},
  };
  for (const auto& c : cases) {
    const std::optional<Said> why = backupFolderRefusal(c.folder, c.force);
    EXPECT_EQ(why ? why->en : "", c.why) << c.folder;
  }
  BackupJob job(folder.path + "/missing/room4");
  EXPECT_TRUE(prepareBackup(job));
  EXPECT_FALSE(fs::exists(folder.path + "/missing")) << "no parent folder is made";
}

// --force into a folder that holds an old backup, one of whose names is
// now a folder with files in it, and files of the installer's own: the new
// backup takes the old one's place whole, and the other files stay.
TEST(DeviceBackupFolders, ABackupReplacesTheOldOneWholeAndKeepsTheOtherFiles) {
  Folder folder;
  const std::string dir = folder.path + "/room4";
  fs::create_directories(dir + "/mode-05.ktv/inside");
  for (const std::string& name : backupFileNames())
    if (name != "mode-05.ktv") std::ofstream(dir + "/" + name) << "old\n";
  std::ofstream(dir + "/notes.txt") << "kept\n";
  fs::create_directory(dir + "/.kavel-backup-Ab12Cd");
  fs::permissions(dir, fs::perms(0750));
  struct stat before {};
  ASSERT_EQ(::stat(dir.c_str(), &before), 0);
  sim::Processor unit = unitIn(sim::Model::M3, 1, kUnitSettings);
  Connected window(unit);
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  ASSERT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Done) << window.steps_.failure().en;
  std::vector<std::string> want = backupFileNames();
  want.push_back(".kavel-backup-Ab12Cd");  // an earlier stage may hold what a failed backup kept
  want.push_back("notes.txt");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(entries(dir), want);
  struct stat after {};
  ASSERT_EQ(::stat(dir.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the folder stays in its place (a stick's root may be it)";
  EXPECT_EQ(after.st_mode & 07777, 0750u) << "and keeps its permissions";
  EXPECT_EQ(entries(folder.path), std::vector<std::string>{"room4"}) << "no stage is left beside it";
  Said why;
  EXPECT_TRUE(readBackup(dir, why)) << why.en;
  std::ifstream notes(dir + "/notes.txt");
  std::string line;
  EXPECT_TRUE(std::getline(notes, line) && line == "kept");
}

// A folder the backup makes has the permissions mkdir would give it.
TEST(DeviceBackupFolders, ANewFolderHasTheUsualPermissions) {
  Folder folder;
  const std::string dir = folder.path + "/room5";
  sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
  Connected window(unit);
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  ASSERT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Done) << window.steps_.failure().en;
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(dir).permissions(), fs::perms(0777 & ~mask));
  EXPECT_EQ(entries(folder.path), std::vector<std::string>{"room5"});
}

// A second failed backup keeps its current set beside the first one's,
// which may be the room's true sound.
TEST(DeviceBackupFolders, AKeptCurrentSetNeverReplacesAnEarlierOne) {
  Folder folder;
  const std::string dir = folder.path + "/room4";
  std::ofstream(dir + "-current-set.ktv") << "kept by an earlier backup\n";
  sim::Processor unit = unitIn(sim::Model::M2, 1, kUnitSettings);
  Connected window(unit);
  dropAfter(window, unit, [](const sim::Exchange& ex) { return isRecallOf(ex, 2); });
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  EXPECT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Failed);
  const std::string kept = fs::weakly_canonical(folder.path).string() + "/room4-current-set-2.ktv";
  EXPECT_NE(keepCurrentSet(job, 2).en.find("kept in " + kept), std::string::npos);
  EXPECT_TRUE(readPresetFile(kept).snapshot);
  std::ifstream earlier(dir + "-current-set.ktv");
  std::string line;
  EXPECT_TRUE(std::getline(earlier, line) && line == "kept by an earlier backup");
  discardStage(job);
  EXPECT_EQ(entries(folder.path), (std::vector<std::string>{"room4-current-set-2.ktv", "room4-current-set.ktv"}));
}

// The hidden folder a backup writes into, beside the folder it makes.
std::string stageIn(const std::string& parent) {
  for (const auto& e : fs::directory_iterator(parent))
    if (e.path().filename().string().find(".kavel-backup-") != std::string::npos) return e.path().string();
  return "";
}

// A backup that stops while the processor holds a mode it recalled puts the
// current set back while the link allows, and keeps its file otherwise.
TEST(BackupMenu, ABackupThatStopsAfterARecallPutsTheCurrentSetBackOrKeepsIt) {
  enum How { LinkDrops, FileFails, Cancelled };
  const struct {
    How how;
    int mode;             // the mode whose recall it happens at
    std::string head;     // how the message begins, after the folder's path
    bool putBack;
  } cases[] = {
      {Cancelled, 2, "备份已取消,", true},
      {FileFails, 3, "备份在“模式 3 → mode-03.ktv”一步停止:", true},
      {LinkDrops, 4, "备份在“模式 4 → mode-04.ktv”一步停止:与设备的连接已断开", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    Folder folder;
    const std::string dir = folder.path + "/room4";
    sim::Processor unit = unitIn(sim::Model::M2, 1, kUnitSettings);
    const sim::Processor before = unit;
    Connected window(unit);
    BackupMenu menu(window.form);
    const auto recallOfMode = [&](const sim::Exchange& ex) { return isRecallOf(ex, c.mode); };
    if (c.how == LinkDrops) dropAfter(window, unit, recallOfMode);
    if (c.how != LinkDrops)
      watch(window, unit, [&](const sim::Exchange& ex) {
        if (!recallOfMode(ex)) return;
        if (c.how == Cancelled) menu.run().cancel();
        // The mode's file cannot be written, as on a full disk.
        if (c.how == FileFails) fs::create_directories(stageIn(folder.path) + "/mode-03.ktv/x");
      });
    window.dialogs.folders = {dir};
    menu.chooseBackup();
    ASSERT_TRUE(window.clock.advanceUntil([&] { return !menu.run().running(); }, 600000));
    const std::string text = window.dialogs.last()->text;
    EXPECT_EQ(text.rfind(c.head, 0), 0u) << text;
    EXPECT_NE(text.find(dir + " 保持原样。"), std::string::npos) << text;
    EXPECT_EQ(window.dialogs.last()->icon, MessageIcon::Error);
    EXPECT_FALSE(fs::exists(dir));
    const std::string kept = fs::weakly_canonical(dir).string() + "-current-set.ktv";
    if (c.putBack) {
      EXPECT_TRUE(text.ends_with("设备的当前参数已送回。")) << text;
      EXPECT_TRUE(unit.current() == before.current());
      EXPECT_TRUE(entries(folder.path).empty());
    } else {
      EXPECT_TRUE(unit.current() == before.modes()[c.mode - 1]);
      EXPECT_NE(text.find("设备现在为模式 4 的参数,不是原来的当前参数;原来的当前参数保存在 " + kept),
                std::string::npos) << text;
      EXPECT_NE(text.find("音乐变调设为"), std::string::npos) << text;
      EXPECT_EQ(entries(folder.path), std::vector<std::string>{"room4-current-set.ktv"});
      EXPECT_TRUE(readPresetFile(kept).snapshot) << "the current set is kept whole";
    }
  }
}

// The processor acknowledged the step, and the link dropped right after:
// the step is done, and the run reports what the processor took.
TEST(StepRunLinkDrop, AStepWhoseAnswerCameIsDoneWhenTheLinkDropsRightAfter) {
  {
    sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
    Connected window(unit);
    dropAfter(window, unit, [](const sim::Exchange& ex) { return ex.note == "current parameters stored to mode 3"; });
    std::vector<Step> steps;
    steps.push_back(storeStep(3, {"store", "保存"}));
    EXPECT_EQ(window.run(std::move(steps)), StepRun::Outcome::Done) << window.steps_.failure().en;
  }
  {
    sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
    Connected window(unit);
    std::vector<std::string> applied;
    std::vector<Setting> settings;
    for (const char* text : {"micVolume=40", "musicVolume=35", "subSingVolume=20"})
      settings.push_back(parseSetting(text).setting);
    // Each setting is one command ("micVolume = 40"), each after a probe.
    dropAfter(window, unit, [](const sim::Exchange& ex) { return ex.note.find(" = ") != std::string::npos; }, 2);
    std::vector<Step> steps;
    steps.push_back(settingsStep([settings] { return settings; }, {"set", "设置"},
                                 [&](const Setting& s) { applied.push_back(s.text); }));
    EXPECT_EQ(window.run(std::move(steps)), StepRun::Outcome::Failed);
    EXPECT_TRUE(window.steps_.linkLost());
    EXPECT_EQ(applied, (std::vector<std::string>{"micVolume=40", "musicVolume=35"}));
  }
  Folder folder;
  sim::Processor first = unitIn(sim::Model::M1, 1, kUnitSettings);
  {
    Connected window(first);
    BackupJob job(folder.path + "/b");
    ASSERT_FALSE(prepareBackup(job));
    ASSERT_EQ(window.run(backupSteps(window.form.front, job)), StepRun::Outcome::Done);
  }
  sim::Processor second = unitIn(sim::Model::M1, 20, kOtherUnitSettings);
  Connected window(second);
  dropAfter(window, second, [](const sim::Exchange& ex) { return ex.note == "current parameters stored to mode 5"; });
  Said why;
  RestoreJob job{folder.path + "/b", *readBackup(folder.path + "/b", why), {}};
  EXPECT_EQ(window.run(restoreSteps(job)), StepRun::Outcome::Failed);
  EXPECT_EQ(job.modesRestored(window.steps_.stepIndex()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(second.modes()[4] == first.modes()[4]);
}

// 文件 → 备份设备… and 恢复设备… as an operator meets them: the folder
// dialog, the question before a restore, the step under way, the result.
TEST(BackupMenu, BacksUpCancelsAndRestoresWithItsMessages) {
  Folder folder;
  sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
  const sim::Processor before = unit;
  Connected window(unit);
  BackupMenu menu(window.form);
  std::vector<std::string> steps;
  menu.onProgress = [&](int index, int count, const std::string& title) {
    steps.push_back(std::to_string(index + 1) + "/" + std::to_string(count) + " " + title);
  };
  const auto finish = [&] {
    return window.clock.advanceUntil([&] { return !menu.run().running(); }, 600000);
  };

  // Cancelled after its first step: the folder it made is gone again.
  window.dialogs.folders = {folder.path + "/cancelled"};
  menu.chooseBackup();
  menu.run().cancel();
  ASSERT_TRUE(finish());
  EXPECT_EQ(window.dialogs.last()->text, "备份已取消," + folder.path + "/cancelled 保持原样。");
  EXPECT_FALSE(fs::exists(folder.path + "/cancelled"));

  window.dialogs.folders = {folder.path + "/room4"};
  menu.chooseBackup();
  ASSERT_TRUE(finish());
  EXPECT_EQ(window.dialogs.last()->text, "备份完成:型号 1 的设备已备份到 " + folder.path + "/room4。");
  EXPECT_EQ(window.dialogs.last()->icon, MessageIcon::Information);
  EXPECT_EQ(steps.front(), "1/24 当前参数 → current.ktv");
  EXPECT_EQ(steps.back(), "24/24 backup.json,文件就位");

  // A folder with files in it is asked about; 取消 leaves it.
  window.dialogs.folders = {folder.path + "/room4"};
  window.dialogs.answers = {MessageResult::Cancel};
  const std::size_t shown = window.dialogs.shown.size();
  menu.chooseBackup();
  EXPECT_FALSE(menu.run().running());
  ASSERT_EQ(window.dialogs.shown.size(), shown + 2);  // the folder dialog and the question
  EXPECT_EQ(window.dialogs.last()->buttons, MessageButtons::OkCancel);

  // The restore asks first, then ends with its message.
  unit.current()[sim::micHighPass] = 99;
  unit.modes()[4][sim::musicKeyShift] = 0;
  window.dialogs.folders = {folder.path + "/room4"};
  window.dialogs.answers = {MessageResult::Ok};
  menu.chooseRestore();
  ASSERT_TRUE(finish());
  EXPECT_EQ(window.dialogs.shown[window.dialogs.shown.size() - 2].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(window.dialogs.last()->text, "恢复完成:" + folder.path + "/room4 中的备份已写回设备。");
  expectSameUnit(unit, before);
}

TEST(BackupMenu, NeedsTheLinkAndSaysWhatIsWrongWithAFolder) {
  Rig offline(false);
  BackupMenu menu(offline.form);
  menu.chooseRestore();
  EXPECT_EQ(offline.dialogs.last()->text, "对不起,此功能在联机状态下才可以使用");

  Folder folder;
  sim::Processor unit(sim::Model::M3);
  Connected window(unit);
  BackupMenu online(window.form);
  window.dialogs.folders = {folder.path};
  online.chooseRestore();
  EXPECT_EQ(window.dialogs.last()->text,
            folder.path + "/backup.json 无法读取(No such file or directory);这是备份文件夹吗?");
  EXPECT_EQ(window.dialogs.last()->icon, MessageIcon::Error);
}

}  // namespace
}  // namespace kavel

// A whole processor backed up and restored on the virtual clock against the
// simulated processor of every model, by a Unit: the current set, the ten
// memory modes and the unit's own settings come back exactly, onto a unit
// that held something else in every one of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "backup_fixture.h"
#include "presets/preset_reader.h"
#include "unit/device_backup.h"
#include "unit/operations.h"
#include "unit_rig.h"

namespace kavel {
namespace {

namespace fs = std::filesystem;
using namespace kavel::testing;
using Connected = ConnectedUnit;

class DeviceBackup : public ::testing::TestWithParam<ModelCase> {};

TEST_P(DeviceBackup, RestoreGivesBackEveryModeAndSetting) {
  Folder folder;
  const std::string dir = folder.path + "/room4";
  sim::Processor first = unitIn(GetParam().model, 1, kUnitSettings);
  const sim::Processor before = first;
  {
    Connected room(first);
    BackupJob job(dir);
    ASSERT_FALSE(prepareBackup(job));
    ASSERT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Done)
        << room.steps_.failure().en;
    // The processor plays what it played before: the current set went back.
    expectSameUnit(first, before);
    EXPECT_TRUE(room.boxes.empty()) << room.boxes.front();
  }
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  std::vector<std::string> want = backupFileNames();
  std::sort(want.begin(), want.end());
  EXPECT_EQ(files, want) << "no stage folder or other file is left";

  sim::Processor second = unitIn(GetParam().model, 20, kOtherUnitSettings);
  Connected room(second);
  Said why;
  std::optional<Backup> backup = readBackup(dir, why);
  ASSERT_TRUE(backup) << why.en;
  const std::optional<RestoreRefusal> refusal = restoreRefusal(room.unit, *backup);
  EXPECT_FALSE(refusal) << refusal->why.en;
  RestoreJob job{dir, std::move(*backup), {}};
  const std::vector<Step> steps = restoreSteps(job);
  ASSERT_EQ(room.run(steps), StepRun::Outcome::Done) << room.steps_.failure().en;
  expectSameUnit(second, before);
  EXPECT_EQ(job.modesRestored(room.steps_.stepIndex()).size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Models, DeviceBackup, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceBackupRefusals, BackupOfAnotherModelIsRefusedBeforeAnythingIsSent) {
  Folder folder;
  sim::Processor model1 = unitIn(sim::Model::M1, 1, kUnitSettings);
  {
    Connected room(model1);
    BackupJob job(folder.path);
    ASSERT_FALSE(prepareBackup(job));
    ASSERT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Done);
  }
  sim::Processor model3(sim::Model::M3);
  Connected room(model3);
  Said why;
  const std::optional<Backup> backup = readBackup(folder.path, why);
  ASSERT_TRUE(backup);
  const std::optional<RestoreRefusal> refusal = restoreRefusal(room.unit, *backup);
  ASSERT_TRUE(refusal);
  EXPECT_TRUE(refusal->otherModel);
  EXPECT_NE(refusal->why.en.find("model 1"), std::string::npos) << refusal->why.en;
}

// A model-1 unit backed up into `dir`.
void backUp(sim::Processor& unit, const std::string& dir) {
  Connected room(unit);
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  ASSERT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Done);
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
    Connected room(unit);
    const std::optional<RestoreRefusal> refusal = restoreRefusal(room.unit, *backup);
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
  Connected room(second);
  Said why;
  std::optional<Backup> backup = readBackup(folder.path, why);
  ASSERT_TRUE(backup) << why.en;
  RestoreJob job{folder.path, std::move(*backup), {}};
  const std::vector<Step> steps = restoreSteps(job);
  fs::copy_file(folder.path + "/mode-05.ktv", folder.path + "/mode-04.ktv",
                fs::copy_options::overwrite_existing);
  fs::remove(folder.path + "/current.ktv");
  ASSERT_EQ(room.run(steps), StepRun::Outcome::Done) << room.steps_.failure().en;
  expectSameUnit(second, before);
}

TEST(DeviceBackupRefusals, ARunThatLosesTheProcessorStopsAtItsStepAndLeavesTheFolderAsItWas) {
  Folder folder;
  std::ofstream(folder.path + "/notes.txt") << "kept\n";
  sim::Processor unit = unitIn(sim::Model::M2, 1, kUnitSettings);
  Connected room(unit);
  BackupJob job(folder.path);
  ASSERT_TRUE(backupFolderRefusal(folder.path, false)) << "a folder with files in it";
  ASSERT_FALSE(backupFolderRefusal(folder.path, true));
  ASSERT_FALSE(prepareBackup(job));
  // The processor falls silent when it is asked for mode 4.
  bool silent = false;
  auto answer = room.port.responder;
  room.port.responder = [&](const Bytes& bytes) {
    silent = silent || (bytes.size() == 12 && bytes[7] == 0x11 && bytes[8] == 4);
    if (!silent) answer(bytes);
  };
  EXPECT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Failed);
  EXPECT_EQ(room.steps_.currentStep()->title.en, "mode 4 -> mode-04.ktv");
  EXPECT_FALSE(room.steps_.failure().zh.empty());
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
  Connected room(unit);
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  ASSERT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Done) << room.steps_.failure().en;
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
  Connected room(unit);
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  ASSERT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Done) << room.steps_.failure().en;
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
  Connected room(unit);
  dropAfter(room, unit, [](const sim::Exchange& ex) { return isRecallOf(ex, 2); });
  BackupJob job(dir);
  ASSERT_FALSE(prepareBackup(job));
  EXPECT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Failed);
  const std::string kept = fs::weakly_canonical(folder.path).string() + "/room4-current-set-2.ktv";
  EXPECT_NE(keepCurrentSet(job, 2).en.find("kept in " + kept), std::string::npos);
  EXPECT_TRUE(readPresetFile(kept).snapshot);
  std::ifstream earlier(dir + "-current-set.ktv");
  std::string line;
  EXPECT_TRUE(std::getline(earlier, line) && line == "kept by an earlier backup");
  discardStage(job);
  EXPECT_EQ(entries(folder.path), (std::vector<std::string>{"room4-current-set-2.ktv", "room4-current-set.ktv"}));
}

// The processor acknowledged the step, and the link dropped right after:
// the step is done, and the run reports what the processor took.
TEST(StepRunLinkDrop, AStepWhoseAnswerCameIsDoneWhenTheLinkDropsRightAfter) {
  {
    sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
    Connected room(unit);
    dropAfter(room, unit, [](const sim::Exchange& ex) { return ex.note == "current parameters stored to mode 3"; });
    std::vector<Step> steps;
    steps.push_back(storeStep(3, {"store", "保存"}));
    EXPECT_EQ(room.run(std::move(steps)), StepRun::Outcome::Done) << room.steps_.failure().en;
  }
  {
    sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
    Connected room(unit);
    std::vector<std::string> applied;
    std::vector<Setting> settings;
    for (const char* text : {"micVolume=40", "musicVolume=35", "subSingVolume=20"})
      settings.push_back(parseSetting(text).setting);
    // Each setting is one command ("micVolume = 40"), each after a probe.
    dropAfter(room, unit, [](const sim::Exchange& ex) { return ex.note.find(" = ") != std::string::npos; }, 2);
    std::vector<Step> steps;
    steps.push_back(settingsStep([settings] { return settings; }, {"set", "设置"},
                                 [&](const Setting& s) { applied.push_back(s.text); }));
    EXPECT_EQ(room.run(std::move(steps)), StepRun::Outcome::Failed);
    EXPECT_TRUE(room.steps_.linkLost());
    EXPECT_EQ(applied, (std::vector<std::string>{"micVolume=40", "musicVolume=35"}));
  }
  Folder folder;
  sim::Processor first = unitIn(sim::Model::M1, 1, kUnitSettings);
  {
    Connected room(first);
    BackupJob job(folder.path + "/b");
    ASSERT_FALSE(prepareBackup(job));
    ASSERT_EQ(room.run(backupSteps(room.unit, job)), StepRun::Outcome::Done);
  }
  sim::Processor second = unitIn(sim::Model::M1, 20, kOtherUnitSettings);
  Connected room(second);
  dropAfter(room, second, [](const sim::Exchange& ex) { return ex.note == "current parameters stored to mode 5"; });
  Said why;
  RestoreJob job{folder.path + "/b", *readBackup(folder.path + "/b", why), {}};
  EXPECT_EQ(room.run(restoreSteps(job)), StepRun::Outcome::Failed);
  EXPECT_EQ(job.modesRestored(room.steps_.stepIndex()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(second.modes()[4] == first.modes()[4]);
}

}  // namespace
}  // namespace kavel

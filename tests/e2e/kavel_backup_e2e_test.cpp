// kavel backup and kavel restore against kavel-sim, on every model variant:
// a processor backed up, another one in a scrambled state (current set,
// every memory mode, the unit's own settings) restored from the backup,
// and the simulator's saved state then equal to the first one's. The
// refusals send nothing; a backup the processor hangs up on leaves its
// folder as it was and keeps the current set; a stop signal ends a run
// cleanly between steps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <string>

#include "held_state.h"
#include "kavel_process.h"
#include "sim_process.h"

namespace kavel::e2e {
namespace {

using nlohmann::json;

struct Variant {
  const char* model;
};
const Variant kVariants[] = {{"1"}, {"2"}, {"3"}, {"3b"}};


// A processor as an installer leaves it: the held state as its current set,
// each mode stored from it with a few changes of its own, under the same
// unit settings.
json unitState(const char* model) {
  json current;
  for (const Held& h : kHeld) current[h.name] = h.wire;
  for (const HeldEq& e : kHeldEqs)
    for (int i = 0; i < e.bands; ++i)
      current[e.name].push_back({e.held[i].q, e.held[i].gain, e.held[i].code});
  json modes = json::array();
  for (int m = 1; m <= 10; ++m) {
    json mode = current;
    mode["micHighPass"] = 100 + m;
    mode["musicKeyShift"] = m;
    mode["echoDelay"] = 10 * m;
    mode["centerEqBand"][1][1] = 100 + m;  // band 1's gain byte
    modes.push_back(mode);
  }
  return {{"model", model}, {"current", current}, {"modes", modes}};
}

// The same processor after a night of other work: the current set, every
// mode and the unit settings changed in what every model's editor can set;
// what some model's editor cannot set is left alone (nothing could put it back).
json scrambled(json state) {
  auto scramble = [](json& set, int n) {
    set["micHighPass"] = 20 + n;
    set["musicKeyShift"] = 12 - n % 13;
    set["reverbTime"] = 50 + n;
    set["surroundEqBand"][2][1] = 50 + n;
    set["micVolume"] = 60;
    set["micMaxVolume"] = 80;
    set["musicInitVolume"] = 5;
    set["musicInput"] = 2;
    set["subSwitchTime"] = 7;
  };
  scramble(state["current"], 0);
  for (int m = 0; m < 10; ++m) scramble(state["modes"][m], m + 1);
  return state;
}

bool writeJson(const QString& path, const json& doc) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(QByteArray::fromStdString(doc.dump())) > 0;
}

// What the simulator holds as wire values, by the state file's own reader.
std::optional<sim::SimState> stateOf(const json& doc) {
  sim::SimState s;
  std::string error;
  if (!sim::stateFromText(doc.dump(), s, error)) return std::nullopt;
  return s;
}

void expectSameUnit(const sim::SimState& got, const sim::SimState& want, const std::string& what) {
  EXPECT_EQ(differences(got.current, want.current), "") << what << ": current set";
  for (int m = 0; m < 10; ++m)
    EXPECT_EQ(differences(got.modes[m], want.modes[m]), "") << what << ": mode " << m + 1;
}

int lines(const QString& log, const QByteArray& what) {
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return int(f.readAll().count(what));
}

// Backs up a unit of `model`, restores the backup onto a scrambled unit;
// both simulators' saved states must equal the first unit's.
void roundTrip(const QString& root, const char* model) {
  const QString dir = root + "/" + model, backup = dir + "/backup";
  QDir().mkpath(dir);
  const json before = unitState(model);
  const std::optional<sim::SimState> want = stateOf(before);
  ASSERT_TRUE(want);
  ASSERT_TRUE(writeJson(dir + "/before.json", before));
  ASSERT_TRUE(writeJson(dir + "/scrambled.json", scrambled(before)));
  {
    SimProcess sim(dir + "/a", dir + "/a.json", {"--state=" + dir + "/before.json"});
    ASSERT_FALSE(sim.device().empty());
    const Finished r = kavel({"--port", dir + "/a", "backup", backup}, 120'000);
    ASSERT_EQ(r.status, 0) << model << ": " << r.err;
    EXPECT_NE(r.out.find("(1/13) current set -> current.ktv\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(11/13) mode 10 -> mode-10.ktv\n"), std::string::npos) << r.out;
  }
  const std::optional<sim::SimState> afterBackup = savedState(dir + "/a.json");
  ASSERT_TRUE(afterBackup);
  expectSameUnit(*afterBackup, *want, std::string("model ") + model + " after the backup");
  QStringList files = QDir(backup).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  EXPECT_EQ(files.size(), 12) << files.join(' ').toStdString();

  {
    SimProcess sim(dir + "/b", dir + "/b.json", {"--state=" + dir + "/scrambled.json"});
    ASSERT_FALSE(sim.device().empty());
    const Finished r = kavel({"--port", dir + "/b", "restore", backup}, 120'000);
    ASSERT_EQ(r.status, 0) << model << ": " << r.err;
  }
  const std::optional<sim::SimState> restored = savedState(dir + "/b.json");
  ASSERT_TRUE(restored);
  expectSameUnit(*restored, *want, std::string("model ") + model + " after the restore");
}

TEST(KavelBackup, RestoreGivesBackTheWholeUnitOnEveryModel) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // One variant after the other: a backup and a restore are hundreds of
  // exchanges each on the protocol's 20 ms resend period, and a second pair
  // of programs on the machine's two cores makes a late answer likelier.
  for (const Variant& v : kVariants) roundTrip(root.path(), v.model);
}

TEST(KavelBackup, RestoresThatCannotWorkSendNothing) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // A model-1 backup made by hand: one preset file as every set, and a
  // backup.json that keeps nothing more.
  const QString backup = root.filePath("backup");
  QDir().mkpath(backup);
  ASSERT_EQ(kavel({"--simulate=1", "dump", backup + "/current.ktv"}).status, 0);
  for (int m = 1; m <= 10; ++m)
    ASSERT_TRUE(QFile::copy(backup + "/current.ktv", backup + QString("/mode-%1.ktv").arg(m, 2, 10, QChar('0'))));
  ASSERT_TRUE(writeJson(backup + "/backup.json",
                        json::parse(R"({"model": "1", "date": "2026-12-13T20:00:00+0000",
                                        "version": "0.11.0", "current": {},
                                        "modes": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}],
                                        "unit": {}})")));
  const json model3 = scrambled(unitState("3"));
  ASSERT_TRUE(writeJson(root.filePath("model3.json"), model3));
  {
    // Another model: refused once connected, before anything is sent.
    SimProcess sim(root.filePath("b"), root.filePath("b.json"), {"--state=" + root.filePath("model3.json")});
    const Finished r = kavel({"--port", root.filePath("b"), "restore", backup});
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_NE(r.err.find("the backup is of a model 1 processor; the one connected is model 3"),
              std::string::npos) << r.err;
  }
  EXPECT_EQ(lines(root.filePath("b.json.log"), "bulk import"), 0);
  EXPECT_EQ(lines(root.filePath("b.json.log"), "stored to mode"), 0);
  EXPECT_EQ(lines(root.filePath("b.json.log"), " = "), 0) << "no parameter was set";

  // One value out of range in mode 4's file, the other files good: refused
  // whole before the port is opened, the unit's settings and modes 1 to 3
  // included, naming the file, the line and the range.
  const QString mode4 = backup + "/mode-04.ktv";
  ASSERT_TRUE(QFile::copy(mode4, root.filePath("mode-04.good")));
  QFile file(mode4);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QList<QByteArray> presetLines = file.readAll().split('\n');
  file.close();
  presetLines[1] = "99\r";  // band 0's gain of the microphone EQ
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(presetLines.join('\n'));
  file.close();
  {
    SimProcess sim(root.filePath("v"), root.filePath("v.json"), {"--model=1"});
    const Finished r = kavel({"--port", root.filePath("v"), "restore", backup});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("mode-04.ktv: line 2: micEqBand band 0 gain must lie within -12..12; found \"99\""),
              std::string::npos) << r.err;
  }
  EXPECT_EQ(lines(root.filePath("v.json.log"), "<- "), 0) << "the processor heard nothing";
  ASSERT_TRUE(QFile::remove(mode4));
  ASSERT_TRUE(QFile::copy(root.filePath("mode-04.good"), mode4));

  // One damaged mode file: refused before the port is opened.
  QFile damaged(backup + "/mode-07.ktv");
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.resize(damaged.size() / 2);
  damaged.close();
  {
    SimProcess sim(root.filePath("c"), root.filePath("c.json"), {"--model=1"});
    const Finished r = kavel({"--port", root.filePath("c"), "restore", backup});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("mode-07.ktv"), std::string::npos) << r.err;
  }
  EXPECT_EQ(lines(root.filePath("c.json.log"), "<- "), 0) << "the processor heard nothing";
}

TEST(KavelBackup, AHangUpHalfwayNamesTheStepAndLeavesNoFileLikeAGoodOne) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString backup = root.filePath("backup");
  // The connect takes about 80 requests; a recall about 75.
  SimProcess sim(root.filePath("a"), root.filePath("a.json"), {"--model=2", "--hangup-after=300"});
  const Finished r = kavel({"--port", root.filePath("a"), "backup", backup}, 120'000);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("kavel: backup stopped at \"mode "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(backup.toStdString() + " was left as it was"), std::string::npos) << r.err;
  EXPECT_FALSE(QFileInfo::exists(backup));
  // The processor plays a recalled mode now: its current set is kept, and said where.
  const QString kept = root.filePath("backup-current-set.ktv");
  EXPECT_NE(r.err.find("kavel: the processor now holds memory mode "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("put it back with kavel import " + kept.toStdString()), std::string::npos) << r.err;
  EXPECT_EQ(kavel({"show", kept}).status, 0);
  const QStringList hidden = QDir(root.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                                 .filter(".kavel-backup-");
  EXPECT_TRUE(hidden.isEmpty()) << hidden.join(' ').toStdString();
}

// kavel started on `args`, sent `signal` once its standard output holds `cue`.
Finished signalledAt(const QStringList& args, const QByteArray& cue, int signal) {
  QProcess p;
  p.start(program("kavel"), args);
  QByteArray out;
  waitFor([&] {
    out += p.readAllStandardOutput();
    return out.contains(cue) || p.state() == QProcess::NotRunning;
  }, 60'000);
  ::kill(pid_t(p.processId()), signal);
  Finished r;
  if (!p.waitForFinished(60'000)) return r;
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = (out + p.readAllStandardOutput()).toStdString();
  r.err = p.readAllStandardError().toStdString();
  EXPECT_FALSE(reportsFault(r.err)) << r.err;
  return r;
}

TEST(KavelBackup, AStopSignalEndsTheRunBetweenStepsOfflineAndTidy) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString dir = root.path(), backup = dir + "/backup";
  const json before = unitState("2");
  ASSERT_TRUE(writeJson(dir + "/before.json", before));
  const std::optional<sim::SimState> want = stateOf(before);
  {
    SimProcess sim(dir + "/a", dir + "/a.json", {"--state=" + dir + "/before.json"});
    const Finished r = signalledAt({"--port", dir + "/a", "backup", backup}, "(4/13)", SIGINT);
    EXPECT_EQ(r.status, 130) << r.err;
    EXPECT_NE(r.err.find("kavel: backup interrupted before \"mode "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the processor's current set was put back"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kavel: stopped by SIGINT"), std::string::npos) << r.err;
    ASSERT_EQ(kavel({"--port", dir + "/a", "backup", backup}, 120'000).status, 0);
  }
  const std::optional<sim::SimState> after = savedState(dir + "/a.json");
  ASSERT_TRUE(after && want);
  EXPECT_EQ(differences(after->current, want->current), "") << "the current set went back";
  EXPECT_EQ(lines(dir + "/a.json.log", "go offline"), 2);
  EXPECT_TRUE(QDir(dir).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                  .filter(".kavel-backup-").isEmpty());
  EXPECT_EQ(QDir(backup).entryList(QDir::Files).size(), 12);

  SimProcess sim(dir + "/b", dir + "/b.json", {"--model=2"});
  const Finished r = signalledAt({"--port", dir + "/b", "restore", backup}, "(4/12)", SIGTERM);
  EXPECT_EQ(r.status, 143) << r.err;
  EXPECT_NE(r.err.find("kavel: restore interrupted before \"mode "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("memory modes restored: 1, 2"), std::string::npos) << r.err;
  EXPECT_EQ(lines(dir + "/b.json.log", "go offline"), 1);
}

// A disk that fills during a backup, here a file-size limit of 1 KiB that
// the preset files fit and backup.json does not: a file error, exit 3, the
// folder never made and no stage left.
TEST(KavelBackup, ADiskThatFillsIsAFileError) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QProcess p;
  p.setChildProcessModifier([] {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  p.start(program("kavel"), {"--simulate=2", "backup", root.filePath("full")});
  ASSERT_TRUE(p.waitForFinished(120'000));
  const std::string err = p.readAllStandardError().toStdString();
  EXPECT_EQ(p.exitCode(), 3) << err;
  EXPECT_NE(err.find("File too large"), std::string::npos) << err;
  EXPECT_NE(err.find("full was left as it was"), std::string::npos) << err;
  EXPECT_TRUE(QDir(root.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
}  // namespace kavel::e2e

// `kavel eq-import`: a room-measurement filter file onto an equalizer of a
// simulated processor, its report, --dry-run and the refusals.
#include <gtest/gtest.h>

#include <QFile>

#include "kavel_process.h"
#include "sim_process.h"

namespace kavel::e2e {
namespace {

// Each test gets its own simulator on the link "unit" in a fresh temporary folder, saving into
// unit.json, and SetUp stops the test if the simulator has no device.
class KavelEqImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    sim_ = std::make_unique<SimProcess>(dir_.filePath("unit"), dir_.filePath("unit.json"), QStringList{});
    ASSERT_FALSE(sim_->device().empty()) << "kavel-sim did not start";
  }
  // Writes `text` under `name` in the test folder and returns its path; opening it or writing
  // nothing fails the test but still returns the path.
  QString write(const QString& name, const char* text) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) > 0);
    return path;
  }
  Finished run(QStringList args) { return kavel(QStringList{"--port", dir_.filePath("unit")} + args); }
  // The processor's parameters now: the factory's until the first change.
  sim::Store current() {
    const auto saved = savedState(dir_.filePath("unit.json"));
    // With no state file the simulator has changed nothing yet, so comparing the factory store
    // with current() and getting "" means no parameter changed.
    return saved ? saved->current : sim::Store::factory();
  }
  QTemporaryDir dir_;
  std::unique_ptr<SimProcess> sim_;
};

constexpr const char* kRoom =
    "Filter Settings file\n"
    "\n"
    "Room EQ V5.20\n"
    "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -4.5 dB  Q  2.50\n"
    "Filter  2: OFF PK       Fc  250.0 Hz  Gain  -2.0 dB  Q  4.00\n"
    "Filter  3: ON  LP       Fc   80.0 Hz\n"
    "Filter  4: ON  PK       Fc  125.0 Hz  Gain  15.0 dB  Q  1.40\n"
    "Filter  5: ON  None\n";

TEST_F(KavelEqImport, DryRunReportsAndSendsNothingThenTheImportSetsTheBands) {
  const QString file = write("room.txt", kRoom);
  const std::string report =
      " on centerEqBand: 2 filter(s) placed, 3 finding(s)\n"
      "  line 5: the filter is OFF, not imported\n"
      "  line 6: filter type \"LP\" is not supported (PK, LS and HS are)\n"
      "  line 7: the gain 15 dB is outside -12..12 dB, set to 12 dB\n"
      "bands (the bands no filter fills are set flat):\n"
      "  centerEqBand.0=63,-4.5,2.5\n"
      "  centerEqBand.1=125,12,1.4\n"
      "  centerEqBand.2=,0,\n";
  const Finished dry = run({"eq-import", "centerEqBand", file, "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, file.toStdString() + report + "dry run: nothing sent\n");
  // The dry run still prints the full report but leaves the simulator's parameters unchanged.
  EXPECT_EQ(differences(sim::Store::factory(), current()), "");

  const Finished done = run({"eq-import", "centerEqBand", file});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, file.toStdString() + report);
  const sim::Store now = current();
  // The flat band 2 holds the factory value, so only bands 0 and 1 differ.
  EXPECT_EQ(differences(sim::Store::factory(), now), "centerEqBand.0 centerEqBand.1 ");
  // Q x 10, (dB + 12) x 10, and the frequency less 20 below 150 Hz.
  EXPECT_EQ(now.band(sim::centerEq, 0), (sim::Band{25, 75, 43}));
  EXPECT_EQ(now.band(sim::centerEq, 1), (sim::Band{14, 240, 105}));
}

// In a script, after the shelf switch: the shelves take bands 0 and 1.
TEST_F(KavelEqImport, AScriptSwitchesLhPassOnAndImportsShelves) {
  write("shelves.txt",
        "Filter 1: ON LS Fc 80 Hz Gain 3 dB\n"
        "Filter 2: ON HS 12dB Fc 8000 Hz Gain -2 dB\n"
        "Filter 3: ON PK Fc 63 Hz Gain -4.5 dB Q 2.5\n");
  // The script names shelves.txt relatively, and kavel resolves it against its working directory.
  // So this process is started by hand in the test folder rather than through kavel().
  const QString script = write("room.script", "set musicEqLhPass=ON\neq-import musicEqBand shelves.txt\n");
  QProcess p;
  p.setWorkingDirectory(dir_.path());
  p.start(program("kavel"), {"--port", dir_.filePath("unit"), "run", script});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  EXPECT_NE(p.readAllStandardOutput().toStdString().find(
                "  line 2: the shelf's slope is left out: the processor's shelves have one shape\n"),
            std::string::npos);
  const sim::Store now = current();
  // The LS filter's 3 dB gives (3 + 12) x 10 = 150 and its 80 Hz gives 60. The HS filter's -2 dB
  // gives 100. The PK filter falls to band 2 with the same bytes as the room file's first filter.
  EXPECT_EQ(now.band(sim::musicEq, 0).gain, 150);
  EXPECT_EQ(now.band(sim::musicEq, 0).freq, 60);
  EXPECT_EQ(now.band(sim::musicEq, 1).gain, 100);
  EXPECT_EQ(now.band(sim::musicEq, 2), (sim::Band{25, 75, 43}));
}

TEST_F(KavelEqImport, RefusalsSendNothing) {
  write("shelf-only.txt", "Filter 1: ON LS Fc 80 Hz Gain 3 dB\n");
  write("notes.txt", "room 42\nnothing measured yet\n");
  struct Case {
    QStringList args;
    int status;
    std::string err;  // standard error starts with it
  };
  // Status 3 is a file that cannot be read or holds no filter, and 2 is a command-line mistake.
  // The empty prefix in the status 4 case matches any standard error, so only its status is
  // checked.
  const Case cases[] = {
      {{"eq-import", "effectEqBand", dir_.filePath("shelf-only.txt")}, 4, ""},
      {{"eq-import", "effectEqBand", dir_.filePath("missing.txt")}, 3,
       "kavel: cannot open " + dir_.filePath("missing.txt").toStdString() + ": No such file or directory\n"},
      {{"eq-import", "subEqBand", dir_.filePath("notes.txt")}, 3,
       "kavel: " + dir_.filePath("notes.txt").toStdString() + " holds no filter line"},
      {{"eq-import", "bassEqBand", dir_.filePath("shelf-only.txt")}, 2, "kavel: eq-import: \"bassEqBand\" is no equalizer"},
      {{"eq-import", "subEqBand"}, 2, "kavel: eq-import takes EQNAME FILE and --dry-run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Finished r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
  }
  // All five refusals together left every parameter at its factory value.
  EXPECT_EQ(differences(sim::Store::factory(), current()), "");
}

}  // namespace
}  // namespace kavel::e2e

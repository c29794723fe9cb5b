// A Unit (a session with its values as data, no window) against the
// simulated processor does what the editor's window does against another
// of the same model: the same bytes on the line for a connect, edits, a store
// and a recall, and the same values after each.
#include "unit/unit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "cli/dump.h"
#include "device/typed_values.h"
#include "panels/parameter_table.h"
#include "protocol/memory_modes.h"
#include "window/rig.h"
#include "sim/processor.h"
#include "support/simulated_line.h"
#include "unit/edits.h"
#include "unit/operations.h"
#include "unit/setting_checks.h"
#include "window/mode_buttons.h"

namespace kavel {
namespace {

using testing::Rig;

std::vector<Bytes> written(const MemoryPort& port) {
  std::vector<Bytes> out;
  for (const MemoryPort::Write& w : port.writes) out.push_back(w.bytes);
  return out;
}

struct Pair {
  explicit Pair(sim::Model model) : windowSim(model), unitSim(model), unitPort(unitClock) {
    testing::answerWith(rig.port, rig.clock, &windowSim);
    unitPort.setAvailable({1});
    EXPECT_FALSE(unit.open(1));
    testing::answerWith(unitPort, unitClock, &unitSim);
  }
  // Both clocks run `ms` further.
  void advance(long long ms) {
    rig.clock.advance(ms);
    unitClock.advance(ms);
  }
  void expectTheSame(const std::string& after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(written(unitPort), written(rig.port));
    EXPECT_EQ(cli::dumpJson(unit.values(), unit.session().state),
              cli::dumpJson(rig.form.values, rig.state()));
    EXPECT_EQ(unitSim.current().values, windowSim.current().values);
  }

  Rig rig{false};
  sim::Processor windowSim, unitSim;
  VirtualClock unitClock;
  MemoryPort unitPort;
  Unit unit{unitPort, unitClock};
};

TEST(Unit, ConnectsEditsStoresAndRecallsAsTheWindowDoes) {
  for (sim::Model model : {sim::Model::M1, sim::Model::M2, sim::Model::M3, sim::Model::M3b}) {
    SCOPED_TRACE(sim::modelInfo(model).name);
    Pair p(model);

    p.rig.form.mnulianji.click();
    p.unit.session().handshake.connect();
    ASSERT_TRUE(p.rig.clock.advanceUntil([&] { return p.rig.form.online(); }, 20000));
    ASSERT_TRUE(p.unitClock.advanceUntil([&] { return p.unit.session().online(); }, 20000));
    p.expectTheSame("the connect");

    std::mt19937 random(int(model) + 7);
    const LinkState& s = p.unit.session().state;
    for (int edit = 0; edit < 40; ++edit) {
      const Param& row = parameters()[random() % parameters().size()];
      if (!isFilled(row, s) || !editorShows(row, s.deviceModel, s.altModel3)) continue;
      if (row.edit == Edit::Cycle) continue;  // stepped through by its clicks
      const auto [lo, hi] = operatorRange(row);
      const int value = lo + int(random() % unsigned(hi - lo + 1));
      if (operate(p.rig.form, row, value)) editParameter(p.unit.values(), p.unit.session(), row.id, value);
      p.advance(600);
    }
    p.expectTheSame("the edits");

    storeToMode(p.rig.form.session, "4");
    storeToMode(p.unit.session(), "4");
    p.advance(1500);
    EXPECT_EQ(p.unitSim.modes()[3].values, p.windowSim.modes()[3].values);
    bool recalled = false;
    p.unit.session().outcome.connect([&recalled](const LinkOutcome& o) {
      if (o.event == LinkEvent::RecallDone) recalled = true;
    });
    recallDeviceMode(p.rig.form, 1);  // mode 2
    recallMode(p.unit.session(), 2);
    p.advance(15000);
    EXPECT_TRUE(recalled);
    p.expectTheSame("the recall");
  }
}

// REST on both: every band flat, the band buttons' gains kept, and only the
// reset command on the line; the processor flattens the equalizer itself.
TEST(Unit, TheResetSendsWhatTheRestButtonSends) {
  Pair p(sim::Model::M1);
  p.rig.form.mnulianji.click();
  p.unit.session().handshake.connect();
  ASSERT_TRUE(p.rig.clock.advanceUntil([&] { return p.rig.form.online(); }, 20000));
  ASSERT_TRUE(p.unitClock.advanceUntil([&] { return p.unit.session().online(); }, 20000));
  const auto apply = [&](const char* text) {
    const Setting s = parseSetting(text).setting;
    for (const Front::Action& a : p.rig.form.front.actions(s)) a();
    for (const Front::Action& a : p.unit.actions(s)) a();
    p.advance(600);
  };
  apply("micEqBand.3=,6,");
  apply("musicEqBand.2=,-4,");
  p.unitPort.writes.clear();
  p.rig.port.writes.clear();
  apply("micEqReset=ON");
  p.expectTheSame("the reset");
  // The probe, then command 73: group 02, code 09, 0x00, checksum 02+09+00.
  EXPECT_EQ(written(p.unitPort), (std::vector<Bytes>{{0xAF}, {0xA5, 0x67, 0x35, 0x31, 0x31, 0x30, 0x04, 0x02, 0x09, 0x00, 0x0B}}))
      << "one command, no band frames";
  EXPECT_EQ(p.unit.values().bands(Eq::Mic)(3)->gain, 0);
  EXPECT_EQ(p.unit.values().bands(Eq::Music)(2)->gain, -4);
  EXPECT_EQ(savedGains(p.unit.session().state, Eq::Mic)[3], 6);
}

// A run of no steps ends at once and leaves the session's other listeners,
// the first among them, as they were.
TEST(Unit, ARunOfNoStepsCutsNoOtherListener) {
  VirtualClock clock;
  MemoryPort port(clock);
  Unit unit(port, clock);
  int heard = 0;
  unit.session().outcome.connect([&heard](const LinkOutcome&) { ++heard; });
  StepRun run(unit);
  run.start({});
  EXPECT_EQ(run.outcome(), StepRun::Outcome::Done);
  unit.session().report({LinkEvent::Acknowledged});
  EXPECT_EQ(heard, 1);
}

// Runs one list of steps on a front to its end, on that front's clock.
StepRun::Outcome runOn(Front& front, VirtualClock& clock, std::vector<Step> steps) {
  StepRun run(front);
  run.start(std::move(steps));
  clock.advanceUntil([&run] { return !run.running(); }, 120000);
  return run.outcome();
}

// Random settings the connected model takes, checked as kavel checks them.
std::vector<Setting> randomSettings(std::mt19937& random, const UnitValues& values,
                                    const LinkState& s) {
  std::vector<Setting> out;
  while (out.size() < 12) {
    std::string text;
    if (random() % 3 == 0) {
      const EqualizerSpec& eq = equalizerSpecs()[random() % equalizerSpecs().size()];
      text = std::string(eq.name) + "." + std::to_string(random() % bandCount(eq.eq)) + "=" +
             std::to_string(20 + random() % (eq.maxHz - 19)) + "," +
             std::to_string(int(random() % 25) - 12) + ",";
    } else {
      const Param& row = parameters()[random() % parameters().size()];
      const auto [lo, hi] = operatorRange(row);
      const int value = lo + int(random() % unsigned(hi - lo + 1));
      const bool named = row.edit == Edit::List || row.edit == Edit::Cycle;
      text = std::string(row.name) + "=" +
             (named ? row.items()[value] : row.edit == Edit::Slider ? shownText(row, value)
                                                                  : std::to_string(value));
    }
    const ParsedSetting parsed = parseSetting(text);
    if (!parsed.error.empty()) continue;
    out.push_back(parsed.setting);
    if (!checkSettings(values, s, out).empty()) out.pop_back();
  }
  return out;
}

// The runs kavel and the window's menus make (settings, a store, a recall,
// a preset saved and imported again) do the same on a Unit as on the window.
TEST(Unit, RunsTheWindowsRunsAlike) {
  const auto dir = std::filesystem::temp_directory_path() / "kavel-unit-runs";
  std::filesystem::create_directories(dir);
  for (sim::Model model : {sim::Model::M1, sim::Model::M2, sim::Model::M3, sim::Model::M3b}) {
    const std::string name(sim::modelInfo(model).name);
    SCOPED_TRACE(name);
    Pair p(model);
    p.rig.form.mnulianji.click();
    p.unit.session().handshake.connect();
    ASSERT_TRUE(p.rig.clock.advanceUntil([&] { return p.rig.form.online(); }, 20000));
    ASSERT_TRUE(p.unitClock.advanceUntil([&] { return p.unit.session().online(); }, 20000));

    std::mt19937 random(int(model) + 11);
    const std::string windowFile = (dir / ("window-" + name + ".ktv")).string();
    const std::string unitFile = (dir / ("unit-" + name + ".ktv")).string();
    auto runBoth = [&](auto makeSteps, const std::string& what) {
      SCOPED_TRACE(what);
      EXPECT_EQ(runOn(p.rig.form.front, p.rig.clock, makeSteps(windowFile)), StepRun::Outcome::Done);
      EXPECT_EQ(runOn(p.unit, p.unitClock, makeSteps(unitFile)), StepRun::Outcome::Done);
      p.expectTheSame(what);
    };
    runBoth([](const std::string& file) {
      return std::vector<Step>{savePresetStep(file, {"save", "保存"})};
    }, "a save");
    std::string saved;
    for (const std::string& file : {windowFile, unitFile}) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      if (saved.empty()) saved = bytes;
      EXPECT_EQ(bytes, saved) << file;
    }
    const std::vector<Setting> settings =
        randomSettings(random, p.unit.values(), p.unit.session().state);
    runBoth([&settings](const std::string&) {
      return std::vector<Step>{settingsStep([settings] { return settings; }, {"set", "设置"}),
                               storeStep(5, {"store", "保存"}), recallStep(3, {"recall", "调用"})};
    }, "settings, a store and a recall");
    EXPECT_EQ(p.unitSim.modes()[4].values, p.windowSim.modes()[4].values);
    runBoth([](const std::string& file) {
      return std::vector<Step>{importPresetStep(file, {"import", "导入"})};
    }, "the saved preset imported again");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kavel

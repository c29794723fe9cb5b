// Nothing lost under load: a script of random edits (every kind of
// parameter, all six equalizers, stores and recalls) runs through
// `kavel run` against a simulated processor that garbles some answers and
// sends the rest late, and the same script against one without faults. Both
// processors must end in the same state, current set and memory modes. The
// suite runs a short script; KAVEL_SOAK_EDITS sets the length for a long run.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "kavel_process.h"
#include "sim_process.h"

namespace kavel::e2e {
namespace {

using Draw = std::function<std::string(std::mt19937&)>;

int uniform(std::mt19937& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }

Draw range(int lo, int hi, int step = 1) {
  return [=](std::mt19937& r) { return std::to_string(lo + step * uniform(r, 0, (hi - lo) / step)); };
}
Draw oneOf(std::vector<std::string> values) {
  return [values](std::mt19937& r) { return values[uniform(r, 0, int(values.size()) - 1)]; };
}
// A number with `decimals` places from lo to hi, both given in units of
// the last place: scaled(405, 1800, 2) draws from 4.05 to 18.00.
Draw scaled(int lo, int hi, int decimals) {
  return [=](std::mt19937& r) {
    char text[16];
    std::snprintf(text, sizeof text, "%.*f", decimals, uniform(r, lo, hi) / std::pow(10.0, decimals));
    return std::string(text);
  };
}
// The frequencies a high-pass slider shows: every Hz to 150, then every
// 2 Hz to 500, then every 3 Hz.
Draw highPass(int top) {
  return [top](std::mt19937& r) {
    std::vector<int> shown;
    for (int f = 20; f <= top; f += f < 150 ? 1 : f < 500 ? 2 : 3) shown.push_back(f);
    return std::to_string(shown[uniform(r, 0, int(shown.size()) - 1)]);
  };
}

const std::vector<std::string> kPhases{"180", "0"}, kOnOff{"ON", "OFF"};

struct Row {
  const char* name;
  Draw draw;
};
// Every parameter an operator sets freely. Left out: the EQ bypasses and
// LH-PASS switches (they hold band edits back) and the maximum volumes (they
// cap others); the echo mode and the reverb type never go to 关, which
// would disable their sliders; the low cut stays below every crossover
// (from 150 Hz up, and the factory's 120 Hz that unstored modes hold).
const Row kRows[] = {
    {"micVolume", range(0, 80)}, {"micHighPass", highPass(200)}, {"micLowPass", range(8, 20)},
    {"micPhase", oneOf(kPhases)}, {"micFeedbackSuppress", oneOf(kOnOff)},
    {"micLimitThreshold", range(-30, 0)}, {"micCompRatio", range(0, 63)},
    {"micCompRelease", range(1, 127)}, {"micCompAttack", range(1, 127)},
    {"musicVolume", range(0, 80)}, {"musicHighPass", highPass(200)}, {"musicPhase", oneOf(kPhases)},
    {"musicBalance", range(0, 100)}, {"musicKeyShift", range(-6, 6)}, {"musicToLr", range(0, 80)},
    {"micToLr", range(0, 80)}, {"effectToLr", range(0, 80)}, {"musicLimitThreshold", range(-30, 0)},
    {"musicCompRatio", range(0, 63)}, {"musicCompRelease", range(1, 127)},
    {"musicCompAttack", range(1, 127)},
    {"effectVolume", range(0, 50)}, {"effectMix", range(0, 100)},
    {"echoMode", oneOf({"单声道回声", "立体声回声"})}, {"echoPhase", oneOf(kPhases)},
    {"echoDelay", range(0, 100)}, {"echoSpeed", range(0, 400, 2)}, {"echoHighPass", highPass(1001)},
    {"echoLowPass", scaled(400, 1800, 2)},
    {"reverbType", oneOf({"小房间", "\"房间 A\"", "\"房间 B\"", "小礼堂A", "小礼堂B", "大礼堂A", "大礼堂B"})},
    {"reverbPhase", oneOf(kPhases)}, {"reverbDelay", range(0, 100)}, {"reverbTime", scaled(0, 100, 1)},
    {"reverbHighPass", highPass(1001)}, {"reverbLowPass", scaled(400, 1800, 2)},
    {"musicToCenter", range(0, 80)}, {"micToCenter", range(0, 80)}, {"effectToCenter", range(0, 80)},
    {"centerPhase", oneOf(kPhases)}, {"musicToSurround", range(0, 80)},
    {"micToSurround", range(0, 80)}, {"effectToSurround", range(0, 80)},
    {"surroundDelay", range(0, 200)}, {"surroundPhase", oneOf(kPhases)},
    {"musicInput", oneOf({"BGM", "AUX", "VCR", "SPD"})}, {"subVolume", range(0, 80)},
    {"subCrossover", range(150, 400, 2)}, {"subLowCut", range(20, 118)}, {"subPhase", oneOf(kPhases)},
    {"micInitVolume", range(0, 80)}, {"musicInitVolume", range(0, 80)},
    {"subSingVolume", range(0, 80)}, {"subSwitchTime", range(1, 8)},
    {"subMode", oneOf({"自动", "手动"})}, {"initSwitch", oneOf({"开", "关"})},
    {"keyLock", oneOf(kOnOff)},
};

struct Equalizer {
  const char* name;
  int bands;
  int topHz;
};
const Equalizer kEqualizers[] = {{"micEqBand", 13, 20000},   {"musicEqBand", 11, 20000},
                                 {"effectEqBand", 7, 20000}, {"centerEqBand", 3, 20000},
                                 {"surroundEqBand", 3, 20000}, {"subEqBand", 5, 400}};

// One band edit: some of frequency, gain and Q, the others left empty.
std::string bandEdit(std::mt19937& r) {
  const Equalizer& e = kEqualizers[uniform(r, 0, std::size(kEqualizers) - 1)];
  const std::string fields[3] = {range(20, e.topHz)(r), scaled(-120, 120, 1)(r), scaled(3, 150, 1)(r)};
  const int keep = uniform(r, 1, 7);  // which fields are given, as bits
  std::string value;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) value += ",";
    if (keep & (1 << i)) value += fields[i];
  }
  return "set " + std::string(e.name) + "." + std::to_string(uniform(r, 0, e.bands - 1)) + "=" + value;
}

// The script: `edits` lines, about one in a hundred a store and one a recall.
std::string randomScript(int edits, unsigned seed) {
  std::mt19937 r(seed);
  std::string script = "# " + std::to_string(edits) + " random edits\n";
  for (int i = 0; i < edits; ++i) {
    const int kind = uniform(r, 0, 99);
    if (kind == 0) {
      script += "store " + std::to_string(uniform(r, 1, 10)) + "\n";
    } else if (kind == 1) {
      script += "recall " + std::to_string(uniform(r, 1, 10)) + "\n";
    } else if (kind < 30) {
      script += bandEdit(r) + "\n";
    } else {
      const Row& row = kRows[uniform(r, 0, std::size(kRows) - 1)];
      script += "set " + std::string(row.name) + "=" + row.draw(r) + "\n";
    }
  }
  return script;
}

int soakEdits() {
  const QByteArray n = qgetenv("KAVEL_SOAK_EDITS");
  return n.isEmpty() ? 100 : n.toInt();
}

// How many lines of the simulator's traffic log say `what`.
int logLines(const QString& log, const QByteArray& what) {
  QFile f(log);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  int n = 0;
  while (!f.atEnd())
    if (f.readLine().contains(what)) ++n;
  return n;
}

bool writeFile(const QString& path, const QStringList& lines) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write((lines.join('\n') + '\n').toUtf8()) > 0;
}

// The line kavel names when a script stops ("stopped at FILE:N: ..."),
// counted from 1; 0 when it names none (the connect failed).
int stoppedAt(const std::string& err, const std::string& file) {
  const std::string mark = "stopped at " + file + ":";
  const std::size_t at = err.find(mark);
  return at == std::string::npos ? 0 : std::atoi(err.c_str() + at + mark.size());
}

struct Soaked {
  int failedEdits = 0;     // edits kavel reported as failed (each run again)
  int failedConnects = 0;  // runs that never got online
};

// Runs `lines` through `kavel run` as an installer would: when a run stops,
// the next run starts again at the line that failed, so nothing is skipped.
// `rest` is the file for the lines still to run.
Soaked runUntilDone(const QString& link, const QStringList& lines, const QString& rest) {
  Soaked soaked;
  int next = 0;
  int failuresInARow = 0;
  while (next < lines.size()) {
    EXPECT_TRUE(writeFile(rest, lines.mid(next)));
    const Finished f = kavel({"--port", link, "run", rest}, 60'000 + int(lines.size()) * 300);
    if (f.status == 0) break;
    const int line = stoppedAt(f.err, rest.toStdString());
    ++(line > 0 ? soaked.failedEdits : soaked.failedConnects);
    if (line > 0) next += line - 1;
    if (++failuresInARow > 20) {
      ADD_FAILURE() << "line " << next + 1 << " keeps failing:\n" << f.err;
      break;
    }
    if (line > 1) failuresInARow = 1;
  }
  return soaked;
}

// Past the 10 ms the link waits for the rest of a reply, short of the 20 ms
// after which a send timer repeats its frame.
constexpr int kJitterMs = 15;

TEST(Soak, RandomEditsThroughGarbageAndDelaysLoseNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const int edits = soakEdits();
  const QStringList lines = QString::fromStdString(randomScript(edits, 2026)).trimmed().split('\n');
  const QString cleanState = dir.filePath("clean.json"), faultyState = dir.filePath("faulty.json");
  SimProcess clean(dir.filePath("clean"), cleanState, {});
  SimProcess faulty(dir.filePath("faulty"), faultyState,
                    {"--garbage-rate=0.3", "--jitter=" + QString::number(kJitterMs), "--seed=11"});
  ASSERT_TRUE(clean.running() && faulty.running());

  // The script on the processor without faults, at the same time: each run
  // mostly waits for its processor. Even without faults a run may stop: the
  // link takes a reply that comes after the frame's 20 ms repeat (a busy
  // machine) for a communication error, as the editor does.
  auto reference = std::async(std::launch::async, runUntilDone, dir.filePath("clean"), lines,
                              dir.filePath("clean-rest.txt"));
  const Soaked soaked = runUntilDone(dir.filePath("faulty"), lines, dir.filePath("faulty-rest.txt"));
  const Soaked withoutFaults = reference.get();

  const std::optional<sim::SimState> want = savedState(cleanState), got = savedState(faultyState);
  ASSERT_TRUE(want && got);
  std::string lost = differences(want->current, got->current);
  for (int m = 0; m < sim::kModeCount; ++m)
    if (std::string d = differences(want->modes[m], got->modes[m]); !d.empty())
      lost += "mode " + std::to_string(m + 1) + ": " + d;
  EXPECT_EQ(lost, "");
  std::printf("soak: %d edits; %d answers garbled, every answer up to %d ms late; %d edits and "
              "%d connects reported failed, then run again (without faults: %d and %d)\n",
              edits, logLines(faultyState + ".log", "garbage answered"), kJitterMs, soaked.failedEdits,
              soaked.failedConnects, withoutFaults.failedEdits, withoutFaults.failedConnects);
}

}  // namespace
}  // namespace kavel::e2e

#pragma once
// Simulated processors in states of their own for backups and restores, the
// folders they are written to, and a line that drops when told.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "protocol/link_session.h"
#include "sim/processor.h"

namespace kavel::testing {

namespace fs = std::filesystem;

struct ModelCase {
  const char* name;
  sim::Model model;
};
const ModelCase kUnits[] = {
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

inline int column(sim::Model m) {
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
inline sim::Store tuned(int seed) {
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
inline sim::Processor unitIn(sim::Model model, int seed, std::span<const Wire> unit) {
  sim::Processor p(model, tuned(seed));
  for (int m = -1; m < sim::kModeCount; ++m) {
    sim::Store& set = m < 0 ? p.current() : p.modes()[m];
    if (m >= 0) set = tuned(seed + 1 + m);
    for (const Wire& w : unit)
      if (w.shown[column(model)]) set[w.id] = w.value;
  }
  return p;
}

struct Folder {
  Folder() {
    path = (fs::temp_directory_path() / "kavel-backup-XXXXXX").string();
    EXPECT_NE(mkdtemp(path.data()), nullptr);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

inline void expectSameUnit(const sim::Processor& got, const sim::Processor& want) {
  EXPECT_TRUE(got.current() == want.current()) << "current set";
  for (int m = 0; m < sim::kModeCount; ++m)
    EXPECT_TRUE(got.modes()[m] == want.modes()[m]) << "mode " << m + 1;
}

// Calls `seen` with every exchange of the processor from here on. `W` has
// the line (`port`, `clock`) and the link session (`session()`).
template <typename W>
void watch(W& w, sim::Processor& unit, std::function<void(const sim::Exchange&)> seen) {
  w.port.responder = [&w, &unit, seen = std::move(seen)](const Bytes& bytes) {
    for (const sim::Exchange& ex : unit.receive(bytes, w.clock.nowMs() * 1000)) {
      if (!ex.reply.empty()) w.port.deliver(ex.reply, 2);
      seen(ex);
    }
  };
}

// The link drops right after the editor has handled the answer to the
// `nth` request that `when` picks, before anything else of the editor runs.
template <typename W>
void dropAfter(W& w, sim::Processor& unit, std::function<bool(const sim::Exchange&)> when,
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
      w.session().handshake.offlineAcknowledged();  // as the shells do when the device is gone
    }
  };
}

inline bool isRecallOf(const sim::Exchange& ex, int mode) {
  const Bytes& b = ex.request;
  return b.size() == 12 && b[7] == 0x11 && b[8] == mode;
}

inline std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The hidden folder a backup writes into, beside the folder it makes.
inline std::string stageIn(const std::string& parent) {
  for (const auto& e : fs::directory_iterator(parent))
    if (e.path().filename().string().find(".kavel-backup-") != std::string::npos) return e.path().string();
  return "";
}

}  // namespace kavel::testing

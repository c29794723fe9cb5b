#pragma once
// Values in a known state for preset files, and the helpers that take a
// file apart into lines and put it together.
#include <string>
#include <vector>

#include "device/unit_store.h"
#include "link/link_state.h"
#include "presets/preset_lines.h"
#include "support/value_setters.h"

namespace kavel::testing {

// Values whose every band is 1000 Hz, 0 dB, Q 10.4, except: microphone band
// 0 -3.5 dB at 1001 Hz, microphone band 12 at 19973.936546506123 Hz, music
// band 1 0.1 + 0.2 dB with Q 0.7, effect band 3 at -0 dB. The microphone
// limiter at -30 ("-30dB"), the microphone phase "0", the echo mode "关", the
// reverb type "房间 A", the microphone shelf "LH-PASS ON", the high-pass
// "20HZ" at 0, the low-pass "8KHz" at 0, the subwoofer low cut "20HZ" at 0 and
// the effect mix "混响 100%" at 100; everything else at the start of its range.
struct PresetValues {
  explicit PresetValues(int deviceModel = 1, bool altModel3 = false) {
    state.deviceModel = deviceModel;
    state.altModel3 = altModel3;
    for (int e = 0; e < kEqCount; ++e)
      for (int i = 0; i < bandCount(Eq(e)); ++i) setBand(values, Eq(e), i, {1000, 0, 10.4});
    setBand(values, Eq::Mic, 0, {1001, -3.5, 10.4});
    values.setBand(Eq::Mic, 12, BandPart::Freq, 19973.936546506123);
    setBand(values, Eq::Music, 1, {1000, 0.1 + 0.2, 0.7});
    values.setBand(Eq::Effect, 3, BandPart::Gain, -0.0);
    values.set(ParamId::MicLimitThreshold, -30, "-30dB");
    values.set(ParamId::MicHighPass, 0, "20HZ");
    values.set(ParamId::MicLowPass, 0, "8KHz");
    values.set(ParamId::SubLowCut, 0, "20HZ");
    values.set(ParamId::EffectMix, 100, "混响 100%");
    setCaption(values, ParamId::MicPhase, "0");
    setCaption(values, ParamId::EchoMode, "关");
    setCaption(values, ParamId::ReverbType, "房间 A");
    setCaption(values, ParamId::MicEqLhPass, "LH-PASS ON");
  }
  PresetSnapshot snapshot() const { return takeSnapshot(values, state); }

  UnitStore values;
  LinkState state;
};

// The lines of a file split at CR LF; the line end after the last line
// gives no further line.
inline std::vector<std::string> splitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

inline std::string joinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace kavel::testing

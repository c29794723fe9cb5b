#pragma once
// Values of which every one the bulk import carries is of its own, and the
// kind-71 frame of them written out by hand from the layout.
#include <utility>

#include "session_rig.h"

namespace kavel::testing {

// Band k of equalizer e is set to Q (10 + 20e + k) / 10, gain -2 + k / 10 dB
// and (20 + 10e + k) Hz, so that every band block differs from every other:
// bytes Q, G, FH, FL = 10 + 20e + k, 100 + k, 0x00, 10e + k (the frequency
// lies in the 1 Hz segment, where the code is the frequency less 20).
inline BandValues bandOf(int e, int k) { return {20.0 + 10 * e + k, -2 + k / 10.0, (10 + 20 * e + k) / 10.0}; }
inline Bytes block(Eq eq, int k) {
  const int e = int(eq);
  return {Byte(10 + 20 * e + k), Byte(100 + k), 0x00, Byte(10 * e + k)};
}
inline Bytes blocks(Eq eq, int first, int count) {
  Bytes out;
  for (int k = first; k < first + count; ++k) {
    const Bytes b = block(eq, k);
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}
inline void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Values of which every one the import carries is of its own.
struct KnownPanels {
  KnownPanels() {
    for (int e = 0; e < kEqCount; ++e)
      for (int k = 0; k < bandCount(Eq(e)); ++k) rig.setBand(Eq(e), k, bandOf(e, k));
    using P = ParamId;
    const std::pair<ParamId, int> positions[] = {
        {P::MicHighPass, 33},         {P::MicLimitThreshold, -12}, {P::MicCompRatio, 50},
        {P::MusicToLr, 11},           {P::MicToLr, 12},            {P::EffectToLr, 13},
        {P::MusicLimitThreshold, -30}, {P::MusicCompRatio, 63},    {P::SubCrossover, 200},
        {P::SubLowCut, 254},          {P::EchoHighPass, 472},      {P::ReverbHighPass, 300},
        {P::EffectMix, 70},           {P::MusicHighPass, 99},      {P::MicLowPass, 7},
    };
    for (const auto& [id, position] : positions) rig.setPosition(id, position);
    // Display texts, each with a number no position above shares.
    const std::pair<ParamId, const char*> texts[] = {
        {P::MicCompRelease, "71"},    {P::MicCompAttack, "9"},      {P::MusicCompRelease, "100"},
        {P::MusicCompAttack, "1"},    {P::SubVolume, "40"},         {P::MusicToCenter, "5"},
        {P::MicToCenter, "6"},        {P::EffectToCenter, "7"},     {P::EchoLowPass, "18KHZ"},
        {P::EchoSpeed, "74ms"},       {P::EchoDelay, "60%"},        {P::ReverbLowPass, "4.05KHZ"},
        {P::ReverbDelay, "20ms"},     {P::ReverbTime, "2.5s"},      {P::EffectVolume, "45"},
        {P::MusicToSurround, "21"},   {P::MicToSurround, "22"},     {P::EffectToSurround, "23"},
        {P::SurroundDelay, "150"},
    };
    for (const auto& [id, text] : texts) rig.setText(id, text);
    // Captions and list entries.
    const std::pair<ParamId, const char*> captions[] = {
        {P::MicPhase, "180"},         {P::MusicPhase, "0"},         {P::SubPhase, "180"},
        {P::CenterPhase, "0"},        {P::EchoPhase, "180"},        {P::ReverbPhase, "0"},
        {P::SurroundPhase, "180"},    {P::EchoMode, "立体声回声"},  {P::ReverbType, "房间 B"},
        {P::MicEqLhPass, "LH-PASS ON"}, {P::MusicEqLhPass, "LH-PASS ON"},
    };
    for (const auto& [id, text] : captions) rig.setCaption(id, text);
  }

  // The kind-71 frame of these values, written out from the layout table.
  static Bytes expected71() {
    Bytes x = hexBytes("A5 67 35 31 31 30 D9");       // 0..6 header, 217 bytes follow
    append(x, blocks(Eq::Mic, 0, 12));                // 7..54 mic bands 0..11
    append(x, {Byte(10 + 12), Byte(100 + 12)});       // 55, 56 mic band 12 Q, G
    append(x, {0x7F});                                // 57 mic phase 180
    append(x, {0x00, 12});                            // 58, 59 mic band 12 frequency
    append(x, {33, 12, 50, 71, 9});                   // 60..64 high-pass, |-12|, ratio, release, attack
    append(x, blocks(Eq::Music, 0, 11));              // 65..108 music bands
    append(x, {0x00});                                // 109 music phase 0
    append(x, {11, 12, 13});                          // 110..112 music, mic, effect to L/R
    append(x, {30, 63, 100, 1});                      // 113..116 |-30|, ratio, release, attack
    append(x, blocks(Eq::Sub, 0, 2));                 // 117..124 sub bands 0, 1
    append(x, {40, 200, 0x7F});                       // 125..127 sub volume, crossover, phase
    append(x, blocks(Eq::Center, 0, 3));              // 128..139 center bands
    append(x, {5, 6, 7, 0x00});                       // 140..143 to center, center phase
    append(x, blocks(Eq::Effect, 0, 3));              // 144..155 effect bands 0..2
    append(x, {0x05, 0x78});                          // 156, 157 echo low-pass 18KHZ: 1400
    append(x, {0x01, 0xD8});                          // 158, 159 echo high-pass 472
    append(x, {0x7F, 37, 60, 2});                     // 160..163 phase, 74ms / 2, 60%, stereo echo
    append(x, blocks(Eq::Effect, 3, 4));              // 164..179 effect bands 3..6
    append(x, {0x00, 0x05});                          // 180, 181 reverb low-pass 4.05KHZ: 5
    append(x, {0x01, 0x2C});                          // 182, 183 reverb high-pass 300
    append(x, {0x00, 20, 25, 3, 70, 45});             // 184..189 phase, delay, 2.5s x 10, 房间 B, mix, volume
    append(x, blocks(Eq::Surround, 0, 3));            // 190..201 surround bands
    append(x, {0x7F, 21, 22, 23, 150});               // 202..206 phase, to surround, delay
    append(x, {0x7F, 99});                            // 207 mic shelf on, 208 music high-pass
    append(x, blocks(Eq::Sub, 2, 3));                 // 209..220 sub bands 2..4
    append(x, {7, 254, 0x7F});                        // 221 mic low-pass, 222 sub low cut, 223 music shelf on
    return x;
  }

  SessionRig rig;
};

}  // namespace kavel::testing

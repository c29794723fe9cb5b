#pragma once
// The six equalizers: their bands, the ranges a band holds, the name and
// label users see, and the commands that carry a band and reset the bands.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "device/command.h"

namespace kavel {

enum class Eq { Mic, Music, Effect, Center, Surround, Sub };
inline constexpr int kEqCount = 6;
inline constexpr int kEqBands[kEqCount] = {13, 11, 7, 3, 3, 5};

inline constexpr int bandCount(Eq eq) { return kEqBands[static_cast<int>(eq)]; }

// A band's shape. The microphone and music equalizers turn bands 0 and 1
// into the low and high shelf while their shelf mode is on.
enum BandType : std::int16_t { kPeak = 0, kHighShelf = 1, kLowShelf = 2 };

// One band as its band editor holds it.
struct BandValues {
  double freq = 0;  // Hz
  double gain = 0;  // dB
  double q = 0;
  std::int16_t type = kPeak;
  bool on = false;  // its band button: on while the gain is not 0
  bool operator==(const BandValues&) const = default;
};

// While the shelf mode is on, band 0 (the low shelf) stays at or below and
// band 1 (the high shelf) at or above this frequency.
inline constexpr double kShelfSplitHz = 1000;

// The parts of a band that are written one at a time.
enum class BandPart { Q, Gain, Freq };

// The values of band `band` of one equalizer; empty while no band editor is connected.
using BandReader = std::function<std::optional<BandValues>(int band)>;

// What a band holds: a value outside its range is refused.
struct BandRange {
  double min, max;
  bool holds(double v) const { return v >= min && v <= max; }
};
inline constexpr BandRange kBandGain{-12, 12};     // dB
inline constexpr BandRange kBandFreq{20, 20000};   // Hz
inline constexpr BandRange kBandQ{0.3, 15};

// One equalizer as users and the processor know it.
struct EqualizerSpec {
  Eq eq;
  const char* name;   // micEqBand
  int panel;          // the panel it sits on (see parameters.h)
  const char* label;  // 麦克风EQ
  int maxHz;          // the highest frequency a band keeps: 400 for the subwoofer
  ParamCommand band;  // the command that carries one band
  // The reset (REST) that flattens every band with one command, where the
  // equalizer has one: its name in settings ("micEqReset=ON") and command.
  const char* resetName = nullptr;
  Integer resetKind = 0;
};

std::span<const EqualizerSpec> equalizerSpecs();
const EqualizerSpec& equalizerSpec(Eq eq);
const EqualizerSpec* findEqualizerSpec(std::string_view name);
// The equalizer whose reset is named `name` ("micEqReset"), if any.
const EqualizerSpec* findEqualizerReset(std::string_view name);

}  // namespace kavel

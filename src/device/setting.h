#pragma once
// The settings language of kavel and the venue server: NAME=VALUE, where
// NAME is a parameter of the registry ("micVolume=40"), a band of an
// equalizer ("micEqBand.5=1000,3.5,1.4") or an equalizer's reset
// ("micEqReset=ON", its REST button). A setting is read here against the
// registry alone; whether the connected processor can take it now is the
// panels' rules' to say.
#include <array>
#include <optional>
#include <string>

#include "device/equalizers.h"
#include "device/parameters.h"

namespace kavel {

struct Setting {
  std::string text;  // as typed, for messages
  // A parameter with its operator value (parseTyped), or
  const Param* row = nullptr;
  int value = 0;
  // a band of an equalizer: "micEqBand.5=1000,3.5,1.4", frequency in Hz,
  // gain in dB and Q, an empty field leaving that value as it is.
  const EqualizerSpec* equalizer = nullptr;
  int band = 0;
  std::array<std::optional<double>, 3> bandValues;
  // or the equalizer's reset, which flattens every band: "micEqReset=ON".
  bool reset = false;
};

// The band's entries in the order they are typed.
enum BandEntry { kEntryFrequency, kEntryGain, kEntryQ };

struct ParsedSetting {
  Setting setting;
  std::string error;  // empty when the argument is a setting
};
ParsedSetting parseSetting(const std::string& argument);

}  // namespace kavel

/*
 * Holds the six equalizers' rows and looks one up by Eq, by band editor name or by reset name. The
 * rows must stay in Eq's order, because equalizerSpec uses the enum's value as the array index.
 */
#include "device/equalizers.h"

#include "device/parameters.h"

namespace kavel {

namespace {

constexpr Owner T2 = Owner::Timer2, T3 = Owner::Timer3;

// Only the microphone and music rows set a reset name and kind; the others keep a null resetName.
const EqualizerSpec kEqualizers[] = {
    {Eq::Mic, "micEqBand", kMicPanel, "麦克风EQ", 20000, {2, 0x02, 0x01, T2}, "micEqReset", 73},
    {Eq::Music, "musicEqBand", kMusicPanel, "音乐EQ", 20000, {9, 0x03, 0x01, T2}, "musicEqReset", 74},
    {Eq::Effect, "effectEqBand", kEffectPanel, "效果EQ", 20000, {36, 0x07, 0x01, T2}},
    {Eq::Center, "centerEqBand", kCenterSurroundPanel, "中置EQ", 20000, {24, 0x05, 0x01, T3}},
    {Eq::Surround, "surroundEqBand", kCenterSurroundPanel, "环绕EQ", 20000, {30, 0x06, 0x01, T3}},
    // The subwoofer's band editors set a frequency above 400 Hz back to 400 Hz.
    {Eq::Sub, "subEqBand", kSubSettingsPanel, "超低音EQ", 400, {19, 0x04, 0x01, T3}},
};

}  // namespace

std::span<const EqualizerSpec> equalizerSpecs() { return kEqualizers; }

// Mic gives row 0 and Sub row 5.
const EqualizerSpec& equalizerSpec(Eq eq) { return kEqualizers[static_cast<int>(eq)]; }

const EqualizerSpec* findEqualizerSpec(std::string_view name) {
  for (const EqualizerSpec& e : kEqualizers)
    if (name == e.name) return &e;
  return nullptr;
}

const EqualizerSpec* findEqualizerReset(std::string_view name) {
  // The null check skips rows without a reset before any comparison.
  for (const EqualizerSpec& e : kEqualizers)
    if (e.resetName && name == e.resetName) return &e;
  return nullptr;
}

}  // namespace kavel

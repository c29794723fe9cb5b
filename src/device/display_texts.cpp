/*
 * Turns a control position into the text its display box shows, mostly the position or a scaled
 * form of it with a unit appended, and maps the music input captions to their wire bytes and click
 * order. Pure functions; the frequency and scaled texts rely on codeToFreq and formatScaled.
 */
#include "device/display_texts.h"

#include "device/codecs.h"

namespace kavel {

std::string levelText(int v) { return std::to_string(v); }
std::string limiterText(int v) { return std::to_string(v) + "dB"; }
// Integer division truncates: 63 gives 6300 / 63 = "100%", 32 gives 3200 / 63 = "50%".
std::string compRatioText(int v) { return std::to_string(v * 100 / 63) + "%"; }
std::string percentText(int v) { return std::to_string(v) + "%"; }
std::string echoSpeedText(int v) { return std::to_string(2 * v) + "ms"; }
std::string millisecondsText(int v) { return std::to_string(v) + "ms"; }
std::string reverbTimeText(int v) { return formatScaled(v, 1) + "s"; }
std::string effectLowPassText(int v) { return formatScaled(v, 2) + "KHZ"; }
std::string micLowPassText(int v) { return std::to_string(v + 8) + "KHz"; }

// The side is picked by comparison with 50: 30 gives "L 70%", 70 gives "R 70%".
std::string balanceText(int v) {
  if (v == 50) return "LR 50%";
  if (v > 50) return "R " + std::to_string(v) + "%";
  return "L " + std::to_string(100 - v) + "%";
}

std::string effectMixText(int v) {
  if (v == 50) return "回声+混响";
  if (v > 50) return "混响 " + std::to_string(v) + "%";
  return "回声 " + std::to_string(100 - v) + "%";
}

std::string keyShiftText(int shift) {
  // A blank stands where a minus sign would be: 3 gives " 3", 0 gives " 0".
  return shift < 0 ? std::to_string(shift) : " " + std::to_string(shift);
}

std::string switchTimeText(int v) { return std::to_string(v) + "s"; }

std::string freqCodeText(int code, const std::string& unit) {
  return std::to_string(codeToFreq(code)) + unit;
}

namespace {

struct Input {
  const char* caption;
  Byte wire;
};
// The array order is the click cycle; the wire bytes do not follow it, and SPD is 0.
constexpr Input kInputs[] = {{"BGM", 1}, {"AUX", 2}, {"VCR", 3}, {"SPD", 0}};

}  // namespace

std::optional<Byte> musicInputByte(const std::string& caption) {
  for (const Input& in : kInputs)
    if (caption == in.caption) return in.wire;
  return std::nullopt;
}

std::string nextMusicInput(const std::string& caption) {
  // Only the first three entries are matched, so i + 1 stays within the array; "SPD", "" and any
  // unknown caption fall through to the first entry.
  for (int i = 0; i < 3; ++i)
    if (caption == kInputs[i].caption) return kInputs[i + 1].caption;
  return kInputs[0].caption;
}

}  // namespace kavel

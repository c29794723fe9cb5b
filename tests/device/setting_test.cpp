// The settings language: what a NAME=VALUE argument means, read against the
// registry alone.
#include "device/setting.h"

#include <gtest/gtest.h>

namespace kavel {
namespace {

// A failing parse is recorded without stopping the test, and the setting is still returned, so the
// caller's own comparison runs as well.
Setting parsed(const std::string& argument) {
  const ParsedSetting p = parseSetting(argument);
  EXPECT_EQ(p.error, "") << argument;
  return p.setting;
}

// Values become slider positions, not display numbers. Frequency sliders go through the frequency
// code (150 Hz is code 130), echo speed in ms is halved (200 gives 100), and reverb time and the
// low-passes count tenths and hundredths (3.7 gives 37, 4.05 gives 405). Captions and entries
// match regardless of case ("off", "On", "aux"). The input takes its place in the click order, so
// SPD is 3 here although its byte is 0.
TEST(ParseSetting, ScalarValuesBecomeTheOperatorsValue) {
  const std::pair<const char*, int> kCases[] = {
      {"micVolume=40", 40},          {"micVolume=+40", 40},
      {"micLimitThreshold=-10", -10}, {"micHighPass=20", 0},
      {"micHighPass=150", 130},       {"micHighPass=152", 131},
      {"micLowPass=8", 0},            {"micLowPass=12", 4},
      {"micPhase=180", 1},            {"micPhase=0", 0},
      {"micEqLhPass=ON", 1},          {"musicEqBypass=off", 0},
      {"micFeedbackSuppress=On", 1},  {"musicKeyShift=-3", -3},
      {"musicKeyShift=+6", 6},        {"musicBalance=30", 30},
      // Lists and the input cycle by their entries, toggles by their captions.
      {"reverbType=大礼堂B", 7},      {"echoMode=关", 0},
      {"echoMode=立体声回声", 2},     {"musicInput=aux", 1},
      {"musicInput=SPD", 3},          {"keyLock=ON", 1},
      {"initSwitch=关", 0},           {"subMode=手动", 0},
      // Sliders by the number their display shows.
      {"echoSpeed=200", 100},         {"reverbTime=3.7", 37},
      {"reverbTime=10", 100},         {"echoLowPass=4.05", 405},
      {"reverbLowPass=18", 1800},     {"echoHighPass=503", 306},
      {"reverbHighPass=1001", 472},   {"subCrossover=120", 100},
      {"subLowCut=20", 0},            {"subSwitchTime=8", 8},
      {"effectMix=30", 30},           {"surroundDelay=200", 200},
  };
  // The structured binding copies each pair, so argument is a pointer to a string literal, which
  // parsed turns into a std::string.
  for (auto [argument, value] : kCases) EXPECT_EQ(parsed(argument).value, value) << argument;
}

// Errors of name or form quote just the argument, value errors start with the parameter name, and
// errors about a band's values quote the whole argument. Bands run 0..12 for the mic, 0..10 for
// music and 0..6 for effects, and sub bands stop at 400 Hz. 151 and 502 Hz are refused because
// they fall between grid points (150/152 and 500/503). A doubled sign such as +-30 is not a whole
// number.
TEST(ParseSetting, MistakesAreNamed) {
  const std::pair<const char*, const char*> kCases[] = {
      {"micVolum=1", "unknown parameter \"micVolum\""},
      {"micVolume", "\"micVolume\" is not NAME=VALUE"},
      {"=3", "\"=3\" is not NAME=VALUE"},
      {"micVolume=4.5", "micVolume: \"4.5\" is not a whole number"},
      {"micVolume=", "micVolume: \"\" is not a whole number"},
      {"micLimitThreshold=+-30", "micLimitThreshold: \"+-30\" is not a whole number"},
      {"musicKeyShift=+-3", "musicKeyShift: \"+-3\" is not a whole number"},
      {"micHighPass=151", "micHighPass: 151 Hz is not a frequency the slider has"},
      {"micPhase=90", "micPhase: the value is 180 or 0, not \"90\""},
      {"micEqBypass=yes", "micEqBypass: the value is ON or OFF, not \"yes\""},
      {"micEqBand=1000", "micEqBand: name the band, e.g. micEqBand.5"},
      {"micEqBand.13=1000", "micEqBand.13: the band is a number from 0 to 12"},
      {"musicEqBand.x=1000", "musicEqBand.x: the band is a number from 0 to 10"},
      {"musicEqBand.3=10", "musicEqBand.3=10: the frequency 10 is out of range 20..20000 Hz"},
      {"micEqBand.2=1000,12.5", "micEqBand.2=1000,12.5: the gain 12.5 is out of range -12..12 dB"},
      {"micEqBand.2=,,0.2", "micEqBand.2=,,0.2: the Q 0.2 is out of range 0.3..15"},
      {"micEqBand.2=1k", "micEqBand.2=1k: the frequency \"1k\" is not a number"},
      {"micEqBand.2=,,", "micEqBand.2=,,: give at least one of frequency,gain,Q"},
      {"micEqBand.2=1,2,3,4", "micEqBand.2=1,2,3,4: a band takes frequency,gain,Q (Hz, dB, Q)"},
      {"echoSpeed=201", "echoSpeed: 201 is not a value the slider shows (steps of 2)"},
      {"reverbTime=3.75", "reverbTime: 3.75 is not a value the slider shows (steps of 0.1)"},
      {"echoLowPass=4.055", "echoLowPass: 4.055 is not a value the slider shows (steps of 0.01)"},
      // 2^32 + 37 tenths: no wrap-around to 3.7 s.
      {"reverbTime=429496733.3", "reverbTime: 429496733.3 is not a value the slider shows (steps of 0.1)"},
      {"reverbTime=3,7", "reverbTime: \"3,7\" is not a number"},
      {"reverbTime=inf", "reverbTime: \"inf\" is not a number"},
      {"echoHighPass=502", "echoHighPass: 502 Hz is not a frequency the slider has"},
      {"reverbType=大礼堂C",
       "reverbType: the value is one of 关, 小房间, 房间 A, 房间 B, 小礼堂A, 小礼堂B, 大礼堂A, "
       "大礼堂B, not \"大礼堂C\""},
      {"musicInput=CD", "musicInput: the value is one of BGM, AUX, VCR, SPD, not \"CD\""},
      {"initSwitch=ON", "initSwitch: the value is 开 or 关, not \"ON\""},
      {"subEqBand.2=500", "subEqBand.2=500: the frequency 500 is out of range 20..400 Hz"},
      {"effectEqBand.7=500", "effectEqBand.7: the band is a number from 0 to 6"},
      {"micEqReset=OFF", "micEqReset: the value is ON (the REST button), not \"OFF\""},
      {"effectEqReset=ON", "unknown parameter \"effectEqReset\""},
  };
  for (auto [argument, message] : kCases) EXPECT_EQ(parseSetting(argument).error, message) << argument;
}

// The reset carries the equalizer it clears; a band setting, even one that gives only a gain,
// leaves reset false.
TEST(ParseSetting, AResetNamesItsEqualizer) {
  const Setting reset = parsed("musicEqReset=on");
  EXPECT_TRUE(reset.reset);
  EXPECT_EQ(reset.equalizer->eq, Eq::Music);
  EXPECT_FALSE(parsed("musicEqBand.1=,3,").reset);
}

// Each field is an optional indexed by its entry constant, and fields left blank between the
// commas stay empty. Band 10 is accepted as the top music band.
TEST(ParseSetting, ABandTakesTheFieldsGiven) {
  const Setting all = parsed("micEqBand.5=1000,3.5,1.4");
  EXPECT_EQ(all.equalizer->eq, Eq::Mic);
  EXPECT_EQ(all.band, 5);
  EXPECT_EQ(all.bandValues[kEntryFrequency], 1000);
  EXPECT_EQ(all.bandValues[kEntryGain], 3.5);
  EXPECT_EQ(all.bandValues[kEntryQ], 1.4);
  const Setting gain = parsed("musicEqBand.10=,-2,");
  EXPECT_FALSE(gain.bandValues[kEntryFrequency]);
  EXPECT_EQ(gain.bandValues[kEntryGain], -2);
  EXPECT_FALSE(gain.bandValues[kEntryQ]);
}

}  // namespace
}  // namespace kavel

// Blocks decoded into plain values, with no window: a field's byte becomes
// its parameter's value and text, a band's bytes its three values, a byte
// beyond a range the nearest end. Expected values are worked out by hand
// from the block maps.
#include <gtest/gtest.h>

#include <string>

#include "device/unit_store.h"
#include "link/link_state.h"
#include "readback/block_fields.h"

namespace kavel {
namespace {

// `hex` is the reply as a test writes it ("10 0A 00 83"), block number second.
std::vector<OutOfRange> decode(UnitStore& values, const std::string& hex, int model = 1) {
  LinkState state;
  state.deviceModel = Integer(model);
  state.rxHex = hex;
  std::erase(state.rxHex, ' ');
  return decodeBlock(state, std::stoi(hex.substr(3, 2), nullptr, 16), values, {});
}

struct FieldCase {
  const char* hex;
  ParamId id;
  int position;
  const char* text;
};

TEST(ValuesDecode, EachFieldBecomesItsValueAndText) {
  using P = ParamId;
  const FieldCase cases[] = {
      {"10 09 00 00 7F", P::MicPhase, 1, "180"},
      {"10 09 00 00 7E", P::MicPhase, 0, "0"},
      {"10 0A 00 00 83", P::MicHighPass, 131, "152"},
      {"10 0A 00 00 00 0A", P::MicLimitThreshold, -10, "-10dB"},
      {"10 0A 00 00 00 00 20", P::MicCompRatio, 32, "50%"},
      {"10 0B 05 0C", P::MicLowPass, 12, "20KHz"},
      {"10 13 03", P::MusicKeyShift, -3, "-3"},
      {"10 13 0C", P::MusicKeyShift, 6, " 6"},
      {"10 13 00 00 00 00 00 3E", P::MusicCompRatio, 62, "98%"},
      {"10 15 00 00 00 00 00 FA", P::SubCrossover, 250, "390HZ"},
      {"10 27 00 00 00 00 00 14", P::MusicBalance, 80, "R 80%"},
      {"10 27 00 00 00 00 00 C8", P::MusicBalance, 0, "L 100%"},
      {"10 27 00 07", P::SubSwitchTime, 8, "8s"},
  };
  for (const FieldCase& c : cases) {
    UnitStore values;
    decode(values, c.hex);
    EXPECT_EQ(values.position(c.id), c.position) << c.hex;
    EXPECT_EQ(values.text(c.id), c.text) << c.hex;
  }
}

TEST(ValuesDecode, BandBytesAreQGainAndFrequencyCode) {
  UnitStore values;
  decode(values, "10 01 0A 78 00 82 14 B4");
  const BandValues b0 = *values.bands(Eq::Mic)(0);
  EXPECT_DOUBLE_EQ(b0.freq, 150);
  EXPECT_DOUBLE_EQ(b0.gain, 0);
  EXPECT_DOUBLE_EQ(b0.q, 1.0);
  EXPECT_FALSE(b0.on) << "a band at 0 dB is off";
  const BandValues b1 = *values.bands(Eq::Mic)(1);
  EXPECT_DOUBLE_EQ(b1.q, 2.0);
  EXPECT_DOUBLE_EQ(b1.gain, 6.0);
  EXPECT_TRUE(b1.on);
}

TEST(ValuesDecode, BytesBeyondARangeReadAsItsNearestEndAndAreReported) {
  UnitStore values;
  decode(values, "10 0A FF FF");
  EXPECT_DOUBLE_EQ(values.bands(Eq::Mic)(12)->freq, 20000);
  const std::vector<OutOfRange> reported = decode(values, "10 01 FF FF 00 82 02 00");
  const BandValues b0 = *values.bands(Eq::Mic)(0);
  EXPECT_DOUBLE_EQ(b0.q, 15.0);    // 25.5 on the wire
  EXPECT_DOUBLE_EQ(b0.gain, 12.0);  // +13.5 dB on the wire
  EXPECT_DOUBLE_EQ(values.bands(Eq::Mic)(1)->q, 0.3);  // 0.2 on the wire
  EXPECT_FALSE(reported.empty());
}

}  // namespace
}  // namespace kavel

// The registry's codecs agree with themselves: every position of every
// slider survives the trip to the wire and back, and the number its box
// shows reads back as the same position when typed.
#include "device/parameters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/codecs.h"
#include "device/typed_values.h"

namespace kavel {
namespace {

bool hasCodec(const Param& p) { return p.edit == Edit::Slider || p.edit == Edit::KeyShift; }

TEST(Parameters, RowsFollowTheirIdsAndNamesAreUnique) {
  std::set<std::string> names;
  for (int i = 0; i < kParamCount; ++i) {
    const Param& p = param(ParamId(i));
    EXPECT_EQ(int(p.id), i) << p.name;
    EXPECT_TRUE(names.insert(p.name).second) << p.name;
    EXPECT_EQ(findParam(p.name), &p);
  }
  EXPECT_EQ(findParam("micvolume"), nullptr);
}

TEST(Parameters, EveryPositionRoundTripsThroughWireAndTypedText) {
  for (const Param& p : parameters()) {
    if (!hasCodec(p)) continue;
    const Codec& c = p.codec;
    ASSERT_LT(c.lo, c.hi) << p.name;
    for (int pos = c.lo; pos <= c.hi; ++pos) {
      EXPECT_EQ(c.positionOf(c.wireOf(pos)), pos) << p.name;
      const TypedValue typed = parseTyped(p, shownText(p, pos));
      EXPECT_EQ(typed.error, "") << p.name << " " << pos;
      EXPECT_EQ(typed.value, pos) << p.name << " " << shownText(p, pos);
      // The read-back may spell the unit otherwise, never the number.
      EXPECT_EQ(leadingNumber(c.readText(pos)), leadingNumber(c.text(pos))) << p.name;
    }
  }
}

// Hand-written: what a few boxes show at their ends and the wire value there.
TEST(Parameters, CodecEndsAreThePanels) {
  const struct {
    ParamId id;
    int position;
    const char* text;
    int wire;
  } kCases[] = {
      {ParamId::ReverbLowPass, 400, "4KHZ", 0},     {ParamId::ReverbLowPass, 1800, "18KHZ", 1400},
      {ParamId::EchoSpeed, 200, "400ms", 200},      {ParamId::MicLimitThreshold, -30, "-30dB", 30},
      {ParamId::MusicBalance, 30, "L 70%", 70},     {ParamId::SubSwitchTime, 8, "8s", 7},
      {ParamId::MicLowPass, 12, "20KHz", 12},       {ParamId::MusicKeyShift, -6, "-6", 0},
      {ParamId::EchoHighPass, 472, "1001HZ", 472},  {ParamId::ReverbTime, 37, "3.7s", 37},
  };
  for (const auto& c : kCases) {
    const Codec& codec = param(c.id).codec;
    EXPECT_EQ(codec.text(c.position), c.text) << param(c.id).name;
    EXPECT_EQ(codec.wireOf(c.position), c.wire) << param(c.id).name;
  }
}

TEST(Parameters, BoundsNameSlidersOfTheSameScale) {
  for (const Param& p : parameters()) {
    for (const auto& bound : {p.ceiling, p.floor}) {
      if (!bound) continue;
      const Param& other = param(*bound);
      EXPECT_EQ(other.edit, Edit::Slider) << p.name;
      EXPECT_EQ(other.codec.lo, p.codec.lo) << p.name;
    }
    if (p.offWith) EXPECT_EQ(param(*p.offWith).edit, Edit::List) << p.name;
  }
}

// What a caption or an entry stands for, as the preset files and the
// window's controls give it; the music input button's next click.
TEST(Parameters, CaptionsAndEntriesStandForPositions) {
  using P = ParamId;
  const struct {
    ParamId id;
    const char* text;
    int position;
  } cases[] = {
      {P::MicPhase, "180", 1},          {P::MicPhase, "0", 0},
      {P::MicPhase, "90", 0},           {P::MicEqLhPass, "LH-PASS ON", 1},
      {P::ReverbType, "房间 B", 3},     {P::ReverbType, "房间", -1},
      {P::EchoMode, "关", 0},           {P::MusicInput, "VCR", 2},
      {P::MusicInput, "", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(captionPosition(param(c.id), c.text), c.position) << c.text;
  EXPECT_EQ(nextMusicInputPosition("BGM"), 1);
  EXPECT_EQ(nextMusicInputPosition("SPD"), 0);
  EXPECT_EQ(nextMusicInputPosition("anything else"), 0);
}

}  // namespace
}  // namespace kavel

// An operator's edits made on the window's controls and the same edits made
// on a UnitStore through a session with no window (parameters and bands)
// send the same frames and leave the same values: the panels' rules are the unit's, whichever holds
// the values. Both start from the same random read-back on every model.
#include <gtest/gtest.h>

#include <random>

#include "cli/dump.h"
#include "device/setting.h"
#include "unit/setting_checks.h"
#include "device/codecs.h"
#include "device/display_texts.h"
#include "device/typed_values.h"
#include "device/unit_store.h"
#include "panels/parameter_table.h"
#include "protocol/device_models.h"
#include "twin.h"
#include "unit/edits.h"

namespace kavel {
namespace {

using testing::Headless;
using testing::Processor;
using testing::readBackRandomly;
using testing::Rig;

constexpr long long kSettleMs = 600;  // a frame sent and acknowledged

int nextInput(const UnitValues& values) {
  const auto& inputs = musicInputs();
  const std::string next = nextMusicInput(values.text(ParamId::MusicInput));
  return int(std::find(inputs.begin(), inputs.end(), next) - inputs.begin());
}

// As kavel sets a value on the window: one operator step at a time, each
// acknowledged before the next.
void setOnWindow(Rig& rig, const Param& p, int value) {
  for (int i = 0; i < stepsToSet(p) && operate(rig.form, p, value); ++i)
    rig.clock.advance(kSettleMs);
}

void setHeadless(Headless& h, const Param& p, int value) {
  while (h.store.position(p.id) != value) {
    editParameter(h.store, h.session, p.id, p.edit == Edit::Cycle ? nextInput(h.store) : value);
    h.clock.advance(kSettleMs);
    if (p.edit != Edit::Cycle) break;
  }
}

// A band setting as kavel makes it: refused when the panels would not take
// it (a bypassed equalizer, a shelf's limits), otherwise typed into the band
// editor field by field on the window, and written field by field headless.
void editBandOnBoth(Rig& rig, Headless& h, std::mt19937& random) {
  const EqualizerSpec& eq = equalizerSpecs()[random() % equalizerSpecs().size()];
  const int band = int(random() % unsigned(bandCount(eq.eq)));
  auto pick = [&random](double lo, double hi, int steps) {
    return lo + (hi - lo) * double(random() % unsigned(steps + 1)) / steps;
  };
  std::string text = std::string(eq.name) + "." + std::to_string(band) + "=";
  text += random() % 3 ? std::to_string(int(pick(20, eq.maxHz, 400))) : "";
  text += "," + (random() % 3 ? formatNumber(pick(-12, 12, 48)) : "");
  text += "," + (random() % 3 ? formatNumber(pick(0.3, 15, 147)) : "");
  const ParsedSetting parsed = parseSetting(text);
  if (!parsed.error.empty()) return;
  const Setting& s = parsed.setting;
  if (!checkSettings(rig.form.values, rig.state(), {&s, 1}).empty()) return;
  SCOPED_TRACE(text);
  for (const Front::Action& action : rig.form.front.actions(s))
    if (action()) rig.clock.advance(kSettleMs);
  constexpr BandPart kParts[] = {BandPart::Freq, BandPart::Gain, BandPart::Q};
  for (int field : {kEntryFrequency, kEntryGain, kEntryQ}) {
    if (!s.bandValues[field]) continue;
    const BandValues now = *h.store.bands(eq.eq)(band);
    const double was = field == kEntryFrequency ? now.freq : field == kEntryGain ? now.gain : now.q;
    if (was == *s.bandValues[field]) continue;
    h.store.setBand(eq.eq, band, kParts[field], *s.bandValues[field]);
    h.clock.advance(kSettleMs);
  }
}

TEST(Edits, TheWindowAndAStoreSendTheSameFramesAndKeepTheSameValues) {
  for (int column = 0; column < kModelColumns; ++column) {
    const DeviceModel& m = kDeviceModels[column];
    SCOPED_TRACE("model column " + std::to_string(column));
    Rig rig{false};
    Processor processor;
    putOnline(rig, processor, m);
    Headless h(m);
    std::mt19937 random(column + 1);
    readBackRandomly(rig, h, random);
    processor.frames.clear();

    std::vector<const Param*> shown;
    for (const Param& p : parameters())
      if (isFilled(p, rig.state()) && editorShows(p, m.deviceModel, m.altModel3))
        shown.push_back(&p);
    for (int edit = 0; edit < 300; ++edit) {
      if (edit % 2 == 1) {
        editBandOnBoth(rig, h, random);
        ASSERT_EQ(h.frames, processor.frames);
        ASSERT_EQ(cli::dumpJson(h.store, h.session.state),
                  cli::dumpJson(rig.form.values, rig.state()));
        continue;
      }
      const Param& p = *shown[random() % shown.size()];
      const auto [lo, hi] = operatorRange(p);
      const int value = lo + int(random() % unsigned(hi - lo + 1));
      SCOPED_TRACE(std::string(p.name) + "=" + std::to_string(value));
      setOnWindow(rig, p, value);
      setHeadless(h, p, value);
      ASSERT_EQ(h.frames, processor.frames);
      ASSERT_EQ(cli::dumpJson(h.store, h.session.state), cli::dumpJson(rig.form.values, rig.state()));
    }
    EXPECT_GT(processor.frames.size(), 100u);
  }
}

}  // namespace
}  // namespace kavel

// A preset put on a Unit's values leaves what the window's panels hold after
// the same preset: the same values, and the same bulk-import frame to send.
// Both start from one random read-back and take a preset taken of another,
// its boxes' texts partly changed as a hand-edited file may have them.
#include "unit/preset_apply.h"

#include <gtest/gtest.h>

#include "cli/dump.h"
#include "presets/preset_lines.h"
#include "protocol/bulk_import.h"
#include "twin.h"

namespace kavel {
namespace {

using testing::Headless;
using testing::Processor;
using testing::readBackRandomly;
using testing::Rig;

TEST(PresetApply, AUnitTakesAPresetAsTheWindowDoes) {
  for (int column = 0; column < kModelColumns; ++column) {
    const DeviceModel& m = kDeviceModels[column];
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("model column " + std::to_string(column) + " seed " + std::to_string(seed));
      Rig rig{false};
      Processor processor;
      testing::putOnline(rig, processor, m);
      Headless h(m);
      std::mt19937 random(seed);
      readBackRandomly(rig, h, random);
      // The preset: what another unit of the model held.
      Rig other{false};
      Processor otherProcessor;
      testing::putOnline(other, otherProcessor, m);
      Headless otherHeadless(m);
      readBackRandomly(other, otherHeadless, random);
      PresetSnapshot preset = takeSnapshot(otherHeadless.store, otherHeadless.session.state);
      // As a file edited by hand: a box may show a number of another position,
      // a band any frequency a file may hold (a subwoofer band above 400 Hz,
      // a shelf beyond the split).
      for (PresetField& field : preset.fields) {
        if (random() % 2) continue;
        if (field.id.part == FieldPart::Text) {
          const Codec& codec = findParam(field.id.parameter)->codec;
          field.value = codec.text(codec.lo + int(random() % unsigned(codec.hi - codec.lo + 1)));
        } else if (field.id.part == FieldPart::Freq) {
          field.value = double(kBandFreq.min + double(random() % 19981));
        }
      }

      rig.state().eqSendEnabled = false;
      applyPreset(rig.form.values, rig.form.session, preset);
      h.session.state.eqSendEnabled = false;
      applyPreset(h.store, h.session, preset);

      EXPECT_EQ(cli::dumpJson(h.store, h.session.state),
                cli::dumpJson(rig.form.values, rig.state()));
      const int kind = bulkImportKind(m.deviceModel, m.altModel3);
      const std::optional<Bytes> frame = importFrame(kind, h.store);
      ASSERT_TRUE(frame);
      EXPECT_EQ(frame, importFrame(kind, rig.form.values));
    }
  }
}

}  // namespace
}  // namespace kavel

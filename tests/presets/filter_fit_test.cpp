// Filters placed on an equalizer: peaks in file order, shelves only on the
// shelf bands of an equalizer whose LH-PASS is ON, values inside the band
// editors' ranges, and every band the file does not fill set flat.
#include "presets/filter_fit.h"

#include "device/unit_store.h"

#include <gtest/gtest.h>

#include "presets/filter_report.h"

namespace kavel::eqimport {
namespace {

// Builds a peak filter with no slope text. The fields go in the order source line, type, frequency
// in Hz, gain in dB, Q and slope.
Filter peak(int line, double hz, double db, double q) { return {line, FilterType::Peak, hz, db, q, ""}; }
// Builds a shelf filter whose Q and slope are empty unless given. When either one is given, the
// fit reports it as left out, as the shelf test below expects.
Filter shelf(int line, FilterType type, double hz, double db, std::optional<double> q = {},
             std::string slope = "") {
  return {line, type, hz, db, q, std::move(slope)};
}

// By default the target has no shelf bands and an empty shelf-switch name. That is the case of an
// equalizer whose LH-PASS is missing or OFF.
EqTarget target(const char* name, bool shelves = false, std::string shelfSwitch = "") {
  return {findEqualizerSpec(name), shelves, std::move(shelfSwitch)};
}

// Gathers the text of every band setting in band order, so one comparison covers the whole
// equalizer, flat bands included.
std::vector<std::string> bandTexts(const EqFit& fit) {
  std::vector<std::string> out;
  for (const Setting& s : fit.bands) out.push_back(s.text);
  return out;
}

// Only the English text of each finding is kept. The Chinese text is checked on its own further
// down.
std::vector<std::string> findingTexts(const EqFit& fit) {
  std::vector<std::string> out;
  for (const Finding& f : fit.findings) out.push_back(f.text.en);
  return out;
}

TEST(FilterFit, PeaksFillTheBandsInFileOrderAndTheRestGoFlat) {
  // The frequencies are given as 1250, 63, 200 and are not sorted, so the expected bands show that
  // file order wins over frequency order.
  const Filter filters[] = {peak(10, 1250, 1.5, 1.2), peak(11, 63, -4.5, 2.5), peak(12, 200, -3, 5)};
  const EqFit fit = fitFilters(filters, target("centerEqBand"));
  EXPECT_EQ(fit.placed, 3);
  EXPECT_TRUE(fit.findings.empty());
  EXPECT_EQ(bandTexts(fit), (std::vector<std::string>{"centerEqBand.0=1250,1.5,1.2", "centerEqBand.1=63,-4.5,2.5",
                                                       "centerEqBand.2=200,-3,5"}));
  // Only the first filter goes into the seven-band effect equalizer. The other six bands come out
  // flat as ",0,", with an empty frequency, gain 0 and an empty Q.
  const EqFit few = fitFilters(std::span(filters, 1), target("effectEqBand"));
  EXPECT_EQ(bandTexts(few), (std::vector<std::string>{"effectEqBand.0=1250,1.5,1.2", "effectEqBand.1=,0,",
                                                       "effectEqBand.2=,0,", "effectEqBand.3=,0,", "effectEqBand.4=,0,",
                                                       "effectEqBand.5=,0,", "effectEqBand.6=,0,"}));
}

TEST(FilterFit, ValuesBeyondTheBandEditorsAreClampedAndSaid) {
  const Filter filters[] = {peak(3, 500, 15, 20), peak(4, 10, -13.5, 0.1), peak(5, 400, 12, 15)};
  const EqFit fit = fitFilters(filters, target("subEqBand"));
  // Each clamped value takes the nearest end of its range, for example 500 Hz becomes 400 Hz and Q
  // 0.1 becomes 0.3. Bands 3 and 4 of the five-band sub equalizer go flat.
  EXPECT_EQ(bandTexts(fit), (std::vector<std::string>{"subEqBand.0=400,12,15", "subEqBand.1=20,-12,0.3",
                                                       "subEqBand.2=400,12,15", "subEqBand.3=,0,",
                                                       "subEqBand.4=,0,"}));
  // Each line's findings come in the order frequency, gain, Q, and the lines come in file order.
  EXPECT_EQ(findingTexts(fit), (std::vector<std::string>{
                                   "line 3: the frequency 500 Hz is outside 20..400 Hz, set to 400 Hz",
                                   "line 3: the gain 15 dB is outside -12..12 dB, set to 12 dB",
                                   "line 3: the Q 20 is outside 0.3..15, set to 15",
                                   "line 4: the frequency 10 Hz is outside 20..400 Hz, set to 20 Hz",
                                   "line 4: the gain -13.5 dB is outside -12..12 dB, set to -12 dB",
                                   "line 4: the Q 0.1 is outside 0.3..15, set to 0.3",
                               }));
  EXPECT_EQ(fit.findings[0].text.zh, "第 3 行:频率 500 Hz 超出范围 20..400 Hz,已改为 400 Hz");
  // The other equalizers reach 20 kHz.
  const EqFit music = fitFilters(std::span(filters, 1), target("musicEqBand"));
  // On the music equalizer 500 Hz fits and is kept, while gain 15 and Q 20 are still clamped to 12
  // and 15.
  EXPECT_EQ(music.bands[0].text, "musicEqBand.0=500,12,15");
}

TEST(FilterFit, MorePeaksThanBandsAreTooMany) {
  std::vector<Filter> filters;
  for (int i = 0; i < 5; ++i) filters.push_back(peak(i + 1, 100 + i, -1, 2));
  const EqFit fit = fitFilters(filters, target("surroundEqBand"));
  EXPECT_EQ(fit.placed, 3);
  EXPECT_EQ(findingTexts(fit), (std::vector<std::string>{
                                   "line 4: too many peak filters: surroundEqBand has 3 bands for them; not imported",
                                   "line 5: too many peak filters: surroundEqBand has 3 bands for them; not imported"}));
  EXPECT_EQ(fit.bands[2].text, "surroundEqBand.2=102,-1,2");
}

TEST(FilterFit, ShelvesGoOnBandsZeroAndOneOnlyWhileLhPassIsOn) {
  // The file lists a peak, a high shelf with a Q, a low shelf with a slope and an out-of-range
  // frequency, a second low shelf, and another peak.
  const Filter filters[] = {
      peak(1, 63, -4.5, 2.5),
      shelf(2, FilterType::HighShelf, 800, -2, 0.71),
      shelf(3, FilterType::LowShelf, 1500, 3, {}, "12dB"),
      shelf(4, FilterType::LowShelf, 90, 1),
      peak(5, 125, -3, 4),
  };
  const EqFit on = fitFilters(filters, target("micEqBand", true, "micEqLhPass"));
  EXPECT_EQ(on.placed, 4);
  const std::vector<std::string> bands = bandTexts(on);
  EXPECT_EQ(std::vector<std::string>(bands.begin(), bands.begin() + 5),
            (std::vector<std::string>{"micEqBand.0=1000,3,", "micEqBand.1=1000,-2,", "micEqBand.2=63,-4.5,2.5",
                                      "micEqBand.3=125,-3,4", "micEqBand.4=,0,"}));
  // For each shelf, the note about the dropped Q or slope comes before its range finding. The
  // low-shelf range is 20..1000 Hz and the high-shelf range is 1000..20000 Hz, so both 800 and
  // 1500 land on 1000 Hz.
  EXPECT_EQ(findingTexts(on), (std::vector<std::string>{
                                  "line 2: the shelf's Q is left out: the processor's shelves have one shape",
                                  "line 2: the frequency 800 Hz is outside 1000..20000 Hz, set to 1000 Hz",
                                  "line 3: the shelf's slope is left out: the processor's shelves have one shape",
                                  "line 3: the frequency 1500 Hz is outside 20..1000 Hz, set to 1000 Hz",
                                  "line 4: a second low shelf; band 0 holds the one of line 3"}));

  // With the switch OFF, no shelf is placed, and the two peaks move down to bands 0 and 1.
  const EqFit off = fitFilters(filters, target("musicEqBand", false, "musicEqLhPass"));
  EXPECT_EQ(off.placed, 2);
  EXPECT_EQ(off.bands[0].text, "musicEqBand.0=63,-4.5,2.5");
  EXPECT_EQ(off.bands[1].text, "musicEqBand.1=125,-3,4");
  EXPECT_EQ(off.findings.size(), 3u);
  EXPECT_EQ(off.findings[0].text.en, "line 2: a shelf needs musicEqLhPass=ON, which is OFF; not imported");

  const EqFit none = fitFilters(std::span(filters + 1, 3), target("effectEqBand"));
  EXPECT_EQ(none.placed, 0);
  EXPECT_EQ(none.findings[0].text.en, "line 2: effectEqBand has no shelf bands; not imported");
}

// Only the file's findings and its fit decide whether anything is applied.
TEST(FilterFit, NothingUsableWhenNoFilterFoundABand) {
  // A lone shelf on an equalizer without shelf bands places nothing, so the file is not usable.
  FilterFile onlyShelves{{shelf(1, FilterType::LowShelf, 90, 1)}, {}, 1};
  EXPECT_FALSE(usable(onlyShelves, fitFilters(onlyShelves.filters, target("subEqBand"))));
  FilterFile onlyOff{{}, {{1, {"line 1: the filter is OFF, not imported", ""}}}, 1};
  EXPECT_FALSE(usable(onlyOff, fitFilters(onlyOff.filters, target("subEqBand"))));
  // No filters and no findings: the fit is all flat and still counts as usable. Band 4 is the last
  // band of the sub equalizer.
  FilterFile unusedSlots{{}, {}, 4};  // a measurement that needs no correction: all flat
  const EqFit flat = fitFilters(unusedSlots.filters, target("subEqBand"));
  EXPECT_TRUE(usable(unusedSlots, flat));
  EXPECT_EQ(flat.bands[4].text, "subEqBand.4=,0,");
}

// What the unit's values say about an equalizer's shelves on the connected model.
TEST(FilterFit, TargetFollowsTheShelfSwitchOfTheConnectedModel) {
  UnitStore values;
  // Only the microphone's shelf switch is set, at position 1 with caption "LH-PASS ON".
  values.set(ParamId::MicEqLhPass, 1, "LH-PASS ON");
  LinkState state;
  state.deviceModel = 1;
  EqTarget mic = targetOf(values, state, Eq::Mic);
  EXPECT_EQ(mic.row->name, std::string("micEqBand"));
  EXPECT_TRUE(mic.shelves);
  EXPECT_EQ(mic.shelfSwitch, "micEqLhPass");
  // The music switch was never set, so the music equalizer has no shelves. The sub equalizer has
  // no switch at all, so its name is empty.
  EXPECT_FALSE(targetOf(values, state, Eq::Music).shelves);
  EXPECT_EQ(targetOf(values, state, Eq::Sub).shelfSwitch, "");
  // A model whose editor hides the switch has no shelves, whatever it holds.
  state.deviceModel = 3;
  // Model 3 drops both the shelves and the switch name, although the stored value still says ON.
  mic = targetOf(values, state, Eq::Mic);
  EXPECT_FALSE(mic.shelves);
  EXPECT_EQ(mic.shelfSwitch, "");
}

}  // namespace
}  // namespace kavel::eqimport

/*
 * Places parsed filters on one equalizer's bands. targetOf finds the equalizer's spec and whether
 * a shelf switch that the connected model's editor shows is on, which turns bands 0 and 1 into the
 * low and high shelves. fitFilters starts every band at gain 0 with no frequency or Q. It gives
 * peaks the free bands in file order and the first low and first high shelf bands 0 and 1. Values
 * are clamped through within, and each dropped filter or moved value becomes a finding. Band texts
 * are built last, from the final values.
 */
#include "presets/filter_fit.h"

#include <algorithm>

#include "device/codecs.h"

namespace kavel::eqimport {

namespace {

// The band editors' limits; the shelves meet at 1000 Hz.
constexpr double kMinHz = kBandFreq.min;
constexpr double kMinDb = kBandGain.min, kMaxDb = kBandGain.max;
constexpr double kMinQ = kBandQ.min, kMaxQ = kBandQ.max;

struct Limit {
  const char* en;
  const char* zh;
  const char* unit;
  double lo, hi;
};

// `v` inside the limit; a value moved into it is a finding of its line.
double within(double v, const Limit& limit, int line, std::vector<Finding>& findings) {
  // number() refuses non-finite values, so c differs from v only when the clamp moved it.
  const double c = std::clamp(v, limit.lo, limit.hi);
  if (c != v) {
    const std::string range = formatNumber(limit.lo) + ".." + formatNumber(limit.hi) + limit.unit;
    const std::string from = formatNumber(v) + limit.unit, to = formatNumber(c) + limit.unit;
    findings.push_back({line, atLine(line, {std::string("the ") + limit.en + " " + from + " is outside " + range +
                                                ", set to " + to,
                                            std::string(limit.zh) + " " + from + " 超出范围 " + range +
                                                ",已改为 " + to})});
  }
  return c;
}

// Fields go frequency, gain, Q, each empty when unset, so an unfilled band shows only its gain
// between two empty places.
std::string bandText(const Setting& s) {
  std::string text = std::string(s.equalizer->name) + "." + std::to_string(s.band) + "=";
  for (int field : {kEntryFrequency, kEntryGain, kEntryQ}) {
    if (field != kEntryFrequency) text += ",";
    if (s.bandValues[field]) text += formatNumber(*s.bandValues[field]);
  }
  return text;
}

// *f.q is read only with withQ, which is set for peaks, and parseFilterLine refuses a peak without
// Q.
void place(Setting& band, const Filter& f, double loHz, double hiHz, bool withQ,
           std::vector<Finding>& findings) {
  band.bandValues[kEntryFrequency] = within(f.hz, {"frequency", "频率", " Hz", loHz, hiHz}, f.line, findings);
  band.bandValues[kEntryGain] = within(f.db, {"gain", "增益", " dB", kMinDb, kMaxDb}, f.line, findings);
  if (withQ) band.bandValues[kEntryQ] = within(*f.q, {"Q", "Q", "", kMinQ, kMaxQ}, f.line, findings);
}

Finding at(const Filter& f, const Said& what) { return {f.line, atLine(f.line, what)}; }

}  // namespace

// The last matching row that the editor shows wins. With none, shelfSwitch stays empty and shelves
// false. A nonzero position means ON.
EqTarget targetOf(const UnitValues& values, const LinkState& state, Eq eq) {
  EqTarget t;
  t.row = &equalizerSpec(eq);
  for (const Param& row : parameters()) {
    if (row.edit != Edit::Shelf || row.eq != eq) continue;
    if (!editorShows(row, state.deviceModel, state.altModel3)) continue;
    t.shelfSwitch = row.name;
    t.shelves = values.position(row.id) != 0;
  }
  return t;
}

EqFit fitFilters(std::span<const Filter> filters, const EqTarget& target) {
  const EqualizerSpec& row = *target.row;
  const int bands = bandCount(row.eq);
  EqFit fit;
  for (int b = 0; b < bands; ++b) {
    Setting s;
    s.equalizer = &row;
    s.band = b;
    // Only the gain is set, so a band no filter fills goes flat while its frequency and Q stay as
    // they are.
    s.bandValues[kEntryGain] = 0;
    fit.bands.push_back(s);
  }
  // With shelves on, peaks start at band 2. With 8 bands, peaks take bands 2 to 7, and a seventh
  // peak becomes a finding naming 6 bands.
  const int firstPeak = target.shelves ? 2 : 0;
  int nextPeak = firstPeak;
  const Filter* shelfOn[2] = {nullptr, nullptr};  // the filters on the low and high shelf band
  for (const Filter& f : filters) {
    if (f.type == FilterType::Peak) {
      if (nextPeak == bands) {
        const std::string n = std::to_string(bands - firstPeak);
        fit.findings.push_back(at(f, {"too many peak filters: " + std::string(row.name) + " has " + n +
                                          " bands for them; not imported",
                                      "峰值滤波器过多:此均衡器只有 " + n + " 个频段可用,未导入"}));
        continue;
      }
      place(fit.bands[nextPeak++], f, kMinHz, row.maxHz, true, fit.findings);
      ++fit.placed;
      continue;
    }
    const bool low = f.type == FilterType::LowShelf;
    // The message depends on whether the model has a shelf switch that could be turned on.
    if (!target.shelves) {
      fit.findings.push_back(at(
          f, target.shelfSwitch.empty()
                 ? Said{std::string(row.name) + " has no shelf bands; not imported", "此均衡器没有搁架频段,未导入"}
                 : Said{"a shelf needs " + target.shelfSwitch + "=ON, which is OFF; not imported",
                        "LH-PASS 关闭时没有搁架频段,未导入(需先打开 LH-PASS)"}));
      continue;
    }
    // A reference into shelfOn, so the assignment below records the taken band. A later shelf of
    // the same kind is reported with the first one's line.
    const Filter*& taken = shelfOn[low ? 0 : 1];
    if (taken) {
      const std::string other = std::to_string(taken->line);
      fit.findings.push_back(at(f, low ? Said{"a second low shelf; band 0 holds the one of line " + other,
                                              "第二个低架滤波器;低架频段已用于第 " + other + " 行"}
                                       : Said{"a second high shelf; band 1 holds the one of line " + other,
                                              "第二个高架滤波器;高架频段已用于第 " + other + " 行"}));
      continue;
    }
    taken = &f;
    // The Q or slope is dropped, but the shelf is still placed.
    if (f.q || !f.slope.empty())
      fit.findings.push_back(at(f, {"the shelf's " + std::string(f.q ? "Q" : "slope") +
                                        " is left out: the processor's shelves have one shape",
                                    std::string("搁架的") + (f.q ? "Q" : "斜率") + "不导入:处理器的搁架形状固定"}));
    // A low shelf is clamped from kMinHz up to the split and a high shelf from the split up to the
    // equalizer's maximum, so a low shelf above the split lands on it with a finding.
    place(fit.bands[low ? 0 : 1], f, low ? kMinHz : kShelfSplitHz, low ? kShelfSplitHz : row.maxHz, false,
          fit.findings);
    ++fit.placed;
  }
  // Built after every placement, so the texts show the clamped values.
  for (Setting& s : fit.bands) s.text = bandText(s);
  return fit;
}

}  // namespace kavel::eqimport

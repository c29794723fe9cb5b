// Writing a preset file from the panels: the layouts, the line table, the
// band values' text, GBK and CR LF, checked against a file written by hand.
#include <gtest/gtest.h>

#include "panels/parameter_bindings.h"
#include "panels/parameter_table.h"
#include "presets/gbk_text.h"
#include "window/presets/preset_rig.h"
#include "presets/preset_lines.h"
#include "presets/preset_ranges.h"
#include "presets/preset_writer.h"

namespace kavel {
namespace {

using testing::PresetRig;
using testing::splitCrLf;

// Returns `times` copies of `lines` laid end to end, so a count of 0 or less gives an empty list;
// a band's three lines repeated 11 times give 33 entries.
std::vector<std::string> repeated(int times, std::vector<std::string> lines) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// One band as the writer orders it, gain then Q then frequency, for the rig's default band of 0
// dB, Q 10.4 and 1000 Hz.
const std::vector<std::string> kPlainBand = {"0", "10.4", "1000"};

// PresetRig's state as a model-1 file, in UTF-8, one entry a line.
std::vector<std::string> expectedFullFile() {
  // The first entry is the layout marker, not a field; mic band 0 then follows in the same gain,
  // Q, frequency order, holding the rig's -3.5 dB at 1001 Hz.
  std::vector<std::string> f = {"ZV-ORNsyPASS", "-3.5", "10.4", "1001"};  // line 1; mic band 0
  append(f, repeated(11, kPlainBand));                                      // mic bands 1..11
  // The rig sets this frequency to 19973.936546506123; at fifteen significant digits it is written
  // as 19973.9365465061.
  append(f, {"0", "10.4", "19973.9365465061"});                             // mic band 12
  append(f, {"20HZ", "0", "8KHz", "0"});                                    // high-pass, low-pass
  append(f, {"-30dB", "-30", "0%", "0", "1", "1", "1", "1", "0"});          // compressor, phase
  append(f, kPlainBand);                                                    // music band 0
  // The rig sets this gain to 0.1 + 0.2, which is not exactly 0.3 as a double, yet it is written
  // as "0.3".
  append(f, {"0.3", "0.7", "1000"});                                        // music band 1
  append(f, repeated(9, kPlainBand));                                       // music bands 2..10
  append(f, {"0", "0", "0", "0", "0", "0"});                                // to LR
  append(f, {"0dB", "0", "0%", "0", "1", "1", "1", "1", "0", "20", "0"});   // compressor, phase, high-pass
  append(f, repeated(5, kPlainBand));                                       // subwoofer EQ
  append(f, {"0", "0", "20HZ", "0", "20HZ", "0", "0"});                     // volume, crossover, low cut, phase
  append(f, repeated(3, kPlainBand));                                       // center EQ
  append(f, {"0", "0", "0", "0", "0", "0", "0"});                           // to center, phase
  append(f, repeated(3, kPlainBand));                                       // effect bands 0..2
  append(f, {"0%", "0", "0ms", "0", "20HZ", "0", "4KHZ", "400", "0", "关"});  // echo
  // Effect band 3 holds -0 dB in the rig, but it is written as a plain "0", so it matches the
  // default band.
  append(f, repeated(4, kPlainBand));                                       // effect bands 3..6
  append(f, {"0ms", "0", "0s", "0", "20HZ", "0", "4KHZ", "400", "0", "房间 A"});  // reverb
  append(f, {"0", "0", "混响 100%", "100"});                                 // effect volume, ratio
  append(f, repeated(3, kPlainBand));                                       // surround EQ
  append(f, {"0", "0", "0", "0", "0", "0", "0", "0", "0"});                 // to surround, delay, phase
  append(f, {"LH-PASS ON", "LH-PASS OFF"});                                 // shelf buttons
  return f;
}

// The expected lines are UTF-8 literals while the writer emits GBK, so each expected line is
// converted before a byte-for-byte compare.
std::string gbkOf(const std::string& text) { return utf8ToGbk(text).value(); }

TEST(PresetFormat, FileMatchesTheHandWrittenOneLineByLine) {
  PresetRig rig;
  // The snapshot is taken from the form's values and state and then formatted; an empty `error`
  // means every line could be encoded.
  const PresetBytes file = formatPreset(takeSnapshot(rig.form.values, rig.form.state));
  ASSERT_EQ(file.error, "");
  const auto lines = splitCrLf(file.bytes);
  const auto expected = expectedFullFile();
  // Guards the hand-written table itself, so a slip in `expectedFullFile` fails here instead of
  // showing up as a shifted run of line mismatches.
  ASSERT_EQ(expected.size(), 206u);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // The message adds 1 to the index, so it names the same 1-based line numbers that the layout
    // table and the writer's error text use.
    EXPECT_EQ(lines[n], gbkOf(expected[n])) << "line " << n + 1;
  }
}

TEST(PresetFormat, GbkTextWithCrLfAfterEveryLineAndNoBom) {
  PresetRig rig;
  const std::string bytes = formatPreset(takeSnapshot(rig.form.values, rig.form.state)).bytes;
  // The length is 14: the 12 marker characters plus CR LF. Any byte-order mark in front would make
  // this compare fail.
  EXPECT_EQ(bytes.substr(0, 14), "ZV-ORNsyPASS\r\n");
  // The length is 13: the 11 characters of the music shelf caption plus CR LF, so the last line is
  // ended like all the others.
  EXPECT_EQ(bytes.substr(bytes.size() - 13), "LH-PASS OFF\r\n");
  // Every LF follows a CR and every CR precedes an LF: 206 line ends.
  std::size_t crlf = 0;
  // On any CR or LF, the byte must be a CR with an LF right after it. The `++i` then steps past
  // that LF, so a lone CR or a lone LF anywhere stops the test.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      ASSERT_TRUE(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') << "byte " << i;
      ++crlf, ++i;
    }
  }
  // 206 line ends, one per line including the last, matches the line count of the full layout.
  EXPECT_EQ(crlf, 206u);
  // Line 160, the echo mode "关", and line 182, the reverb type "房间 A", by hand.
  EXPECT_NE(bytes.find("\r\n\xB9\xD8\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\xB7\xBF\xBC\xE4 A\r\n"), std::string::npos);
}

TEST(PresetFormat, BandValuesWithFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {10.4, "10.4"},
      {1001, "1001"},
      {-3.5, "-3.5"},
      {0.7, "0.7"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {19973.936546506123, "19973.9365465061"},
      {9.9999999999999999, "10"},
      {-0.000012345, "-0.000012345"},
      {123456789012345678.0, "123456789012346000"},
  };
  // Covers fifteen significant digits with no exponent, from -0.000012345 up to 1.2e17. -0 loses
  // its sign. The literal 9.9999999999999999 already parses to the double 10.
  for (const auto& c : kCases) EXPECT_EQ(formatBandValue(c.value), c.text) << c.text;
}

TEST(PresetFormat, TwoSavesOfAnUnchangedStateAreByteIdentical) {
  PresetRig rig;
  // Two snapshots of the same untouched rig must format to the same bytes, so nothing varying
  // between calls may enter the file.
  EXPECT_EQ(formatPreset(takeSnapshot(rig.form.values, rig.form.state)).bytes, formatPreset(takeSnapshot(rig.form.values, rig.form.state)).bytes);
}

// Where the layouts put some lines (the line table's two numberings), and
// which device writes which layout.
TEST(PresetFormat, LayoutsAndTheirLines) {
  // Each case gives the device model and alternate flag, the expected marker and line count, and
  // spot checks as pairs of a 1-based line number and a field description.
  const struct {
    int model;
    bool alt;
    const char* marker;
    std::size_t lines;
    std::vector<std::pair<int, const char*>> at;  // line number, field
  } kCases[] = {
      {1, false, "ZV-ORNsyPASS", 206,
       {{2, "micEqBand band 0 gain"}, {40, "micEqBand band 12 frequency"}, {43, "micLowPass text"},
        {46, "micLimitThreshold position"}, {103, "musicHighPass position"}, {124, "subLowCut position"},
        {150, "effectEqBand band 2 frequency"}, {161, "effectEqBand band 3 gain"},
        {182, "reverbType caption"}, {204, "surroundPhase caption"}, {205, "micEqLhPass caption"},
        {206, "musicEqLhPass caption"}}},
      {2, false, "ZV-ORNsyPASS", 206, {{205, "micEqLhPass caption"}}},
      {3, false, "ZV-ORNsy", 204, {{43, "micLowPass text"}, {204, "surroundPhase caption"}}},
      {3, true, "ZV-ORN", 200,
       {{42, "micHighPass position"}, {43, "micLimitThreshold text"}, {101, "musicHighPass position"},
        {121, "subPhase caption"}, {156, "echoMode caption"}, {178, "reverbType caption"},
        {200, "surroundPhase caption"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.marker);
    PresetRig rig(c.model, c.alt);
    const PresetSnapshot snapshot = takeSnapshot(rig.form.values, rig.form.state);
    const auto lines = splitCrLf(formatPreset(snapshot).bytes);
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front(), c.marker);
    EXPECT_EQ(presetLineCount(snapshot.layout), int(c.lines));
    const auto fields = presetFieldLines(snapshot.layout);
    for (const auto& [line, field] : c.at) EXPECT_EQ(describe(fields.at(line - 2).id), field) << line;
  }
}

TEST(PresetFormat, FieldsAreFoundByIdentityAcrossLayouts) {
  // The full layout and the 200-line alternate model-3 layout place fields on different lines, so
  // lookups go by FieldId, not by position.
  PresetRig full(1), reduced(3, true);
  const PresetSnapshot a = takeSnapshot(full.form.values, full.form.state), b = takeSnapshot(reduced.form.values, reduced.form.state);
  const FieldId lowPass{"micLowPass", FieldPart::Text};
  const FieldId micBand0Gain{"micEqBand", FieldPart::Gain, 0};
  ASSERT_NE(a.find(lowPass), nullptr);
  EXPECT_EQ(std::get<std::string>(*a.find(lowPass)), "8KHz");
  // The reduced layout writes no mic low-pass lines, so `find` returns null for that field instead
  // of some other field's value.
  EXPECT_EQ(b.find(lowPass), nullptr);
  // `std::get` throws if the variant holds the other type, so this also checks that band gains are
  // kept as numbers and captions as text.
  EXPECT_EQ(std::get<double>(*b.find(micBand0Gain)), -3.5);
  EXPECT_EQ(std::get<std::string>(*b.find({"reverbType", FieldPart::Caption})), "房间 A");
}

// The reader checks positions against the ranges the panels of a
// connected window give their sliders and scroll bars, whatever the model.
TEST(PresetFormat, PositionRangesAreTheConnectedPanels) {
  // Both rigs are checked against every position field of the full layout, so the ranges do not
  // depend on which model is connected.
  for (const auto& [model, alt] : {std::pair{1, false}, std::pair{3, true}}) {
    PresetRig rig(model, alt);
    for (const PresetFieldLine& line : presetFieldLines(PresetLayout::Full)) {
      const LineKind kind = line.row->kind;
      if (kind != LineKind::SliderPosition && kind != LineKind::ScrollPosition) continue;
      // The field's parameter name leads to the parameter id and from there to the panel slider
      // whose min and max the reader's range must copy.
      const Slider& s = sliderOf(rig.form, findParam(line.id.parameter)->id);
      const std::optional<ValueRange> range = presetRange(line);
      ASSERT_TRUE(range) << line.id.parameter;
      EXPECT_EQ(range->min, s.min()) << line.id.parameter;
      EXPECT_EQ(range->max, s.max()) << line.id.parameter;
    }
  }
}

TEST(PresetFormat, MarkersAreExact) {
  const struct {
    const char* line;
    bool marker;
  } kCases[] = {{"ZV-ORNsyPASS", true}, {"ZV-ORNsy", true},   {"ZV-ORN", true},
                {"ZV-ORNsyPASS ", false}, {" ZV-ORN", false}, {"zv-ornsypass", false},
                {"ZV-ORNSY", false},    {"", false},          {"ZV-ORNsyPAS", false}};
  // A line only counts as a marker if it equals one of the three markers exactly. Case changes,
  // extra spaces and a truncated marker are refused, while "ZV-ORN" is accepted as a whole line.
  for (const auto& c : kCases) EXPECT_EQ(isPresetMarker(c.line), c.marker) << '"' << c.line << '"';
}

TEST(PresetFormat, TextOutsideGbkIsRefusedByName) {
  PresetRig rig;
  rig.form.panels.MdTxt.setText("20\xF0\x9F\x8E\xA4");  // a microphone emoji
  // The error gives the 1-based line, the field's description and the text as typed, in UTF-8, so
  // the user can find the box that must change.
  EXPECT_EQ(formatPreset(takeSnapshot(rig.form.values, rig.form.state)).error,
            "line 41 (micHighPass text) holds a character that a preset file (GBK) cannot hold: "
            "\"20\xF0\x9F\x8E\xA4\"");
}

}  // namespace
}  // namespace kavel

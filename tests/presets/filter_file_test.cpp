// Room-measurement filter files: which lines give a filter, which are
// skipped in silence and which are reported, and why.
#include "presets/filter_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace kavel::eqimport {
namespace {

constexpr const char* kFirst = "Filter  1: ON  PK       Fc   50.0 Hz  Gain  -1.0 dB  Q  1.00\n";

// Lines that give a filter, with its values.
struct FilterCase {
  const char* line;
  FilterType type;
  double hz, db;
  // Empty where the line gives no Q, as the shelf cases may.
  std::optional<double> q;
  // The slope written after a shelf type, stored without its space, so "6 dB" reads back as "6dB";
  // it is empty when the line has none.
  const char* slope;
};

// These cases show what is accepted: any letter case, tabs, a trailing CR, a missing or
// run-together filter number, missing unit words, and LSC or HSC read as low or high shelf.
const FilterCase kFilterLines[] = {
    {"Filter  2: ON  PK       Fc   63.0 Hz  Gain  -4.5 dB  Q  2.50", FilterType::Peak, 63, -4.5, 2.5, ""},
    {"Filter 2: ON PK Fc 12000 Hz Gain 3 dB Q 0.7", FilterType::Peak, 12000, 3, 0.7, ""},
    {"filter 2: on pk fc 100 hz gain -3 db q 1", FilterType::Peak, 100, -3, 1, ""},
    {"Filter: ON PK Fc 100 Hz Gain -3 dB Q 1", FilterType::Peak, 100, -3, 1, ""},
    {"Filter12: ON PK Fc 100 Hz Gain -3 dB Q 1", FilterType::Peak, 100, -3, 1, ""},
    {"Filter 2: ON PK Fc 100 Gain -3 Q 1", FilterType::Peak, 100, -3, 1, ""},
    {"Filter 2:\tON\tPK\tFc\t80\tHz\tGain\t2\tdB\tQ\t4\r", FilterType::Peak, 80, 2, 4, ""},
    {"Filter 2: ON LS Fc 120 Hz Gain 3.0 dB", FilterType::LowShelf, 120, 3, std::nullopt, ""},
    {"Filter 2: ON HS Fc 8000 Hz Gain -2 dB Q 0.71", FilterType::HighShelf, 8000, -2, 0.71, ""},
    {"Filter 2: ON LSC Fc 90 Hz Gain 4 dB Q 0.9", FilterType::LowShelf, 90, 4, 0.9, ""},
    {"Filter 2: ON HSC Fc 5000 Hz Gain -1 dB", FilterType::HighShelf, 5000, -1, std::nullopt, ""},
    {"Filter 2: ON LS 12dB Fc 100 Hz Gain 2 dB", FilterType::LowShelf, 100, 2, std::nullopt, "12dB"},
    {"Filter 2: ON HS 6 dB Fc 6000 Hz Gain -3 dB", FilterType::HighShelf, 6000, -3, std::nullopt, "6dB"},
};

// Lines that give no filter: the reason the report gives, or nothing.
struct OtherCase {
  const char* line;
  const char* finding;  // in English; empty: skipped in silence
};

const OtherCase kOtherLines[] = {
    {"Filter  2: ON  None", ""},
    {"Filter  2: OFF None", ""},
    {"   ", ""},
    {"Filter 2: OFF PK Fc 100 Hz Gain -3 dB Q 4", "line 3: the filter is OFF, not imported"},
    {"Filter 2: ON LP Fc 80 Hz", "line 3: filter type \"LP\" is not supported (PK, LS and HS are)"},
    {"Filter 2: ON HP Fc 30 Hz", "line 3: filter type \"HP\" is not supported (PK, LS and HS are)"},
    {"Filter 2: ON NO Fc 50 Hz", "line 3: filter type \"NO\" is not supported (PK, LS and HS are)"},
    {"Filter 2: ON AP Fc 50 Hz Q 1", "line 3: filter type \"AP\" is not supported (PK, LS and HS are)"},
    {"Filter 2: ON PK Fc 1,2k Hz Gain -3 dB Q 4", "line 3: the frequency \"1,2k\" is not a number"},
    {"Filter 2: ON PK Fc 100 Hz Gain nan dB Q 4", "line 3: the gain \"nan\" is not a number"},
    {"Filter 2: ON PK Fc 100 Hz Gain -3 dB Q 1e999", "line 3: the Q \"1e999\" is not a number"},
    {"Filter 2: ON PK Fc 100 Hz Gain -3 dB", "line 3: the filter has no Q (Q)"},
    {"Filter 2: ON LS Gain 3 dB", "line 3: the filter has no frequency (Fc)"},
    {"Filter 2: ON PK Fc 100 Hz Gain", "line 3: the gain has no value"},
    {"Filter 2: ON PK Fc 100 Hz Gain -3 dB Q 1 BW 2", "line 3: \"BW\" is no part of a filter"},
    {"Filter 2: PK Fc 100 Hz Gain -3 dB Q 1", "line 3: expected ON or OFF after the colon"},
    {"Filter 2: ON", "line 3: the filter has no type"},
    {"#$%&/ 42 ;;", "line 3: not a filter line, skipped"},
    {"Preamp: -6 dB", "line 3: not a filter line, skipped"},
};

// Each case is line 3 of a file: a first filter, a blank line, the case.
FilterFile afterAFilter(const char* line) { return parseFilterText(std::string(kFirst) + "\n" + line + "\n"); }

TEST(FilterFile, LinesThatGiveAFilter) {
  for (const FilterCase& c : kFilterLines) {
    SCOPED_TRACE(c.line);
    const FilterFile f = afterAFilter(c.line);
    // Two filters means both kFirst and the case parsed; a case that failed would leave only one.
    ASSERT_EQ(f.filters.size(), 2u);
    const Filter& got = f.filters[1];
    EXPECT_EQ(got.line, 3);
    EXPECT_EQ(got.type, c.type);
    // Exact double comparisons: a value such as 0.71 matches only if the parser yields the same
    // nearest double as the literal.
    EXPECT_EQ(got.hz, c.hz);
    EXPECT_EQ(got.db, c.db);
    EXPECT_EQ(got.q, c.q);
    EXPECT_EQ(got.slope, c.slope);
    EXPECT_TRUE(f.findings.empty());
  }
}

TEST(FilterFile, LinesThatGiveNoFilterAndWhy) {
  for (const OtherCase& c : kOtherLines) {
    SCOPED_TRACE(c.line);
    const FilterFile f = afterAFilter(c.line);
    // kFirst still counts however the case fails, so a bad line never costs the filters around it.
    EXPECT_EQ(f.filters.size(), 1u);
    // An empty finding marks a line that must be skipped with no report at all.
    if (*c.finding == '\0') {
      EXPECT_TRUE(f.findings.empty());
      continue;
    }
    ASSERT_EQ(f.findings.size(), 1u);
    EXPECT_EQ(f.findings[0].line, 3);
    EXPECT_EQ(f.findings[0].text.en, c.finding);
    EXPECT_FALSE(f.findings[0].text.zh.empty());
  }
}

// A whole export as a room-measurement program writes it: a header with
// free text before the filters, CR LF line ends, unused slots.
TEST(FilterFile, HeaderLinesBeforeTheFiltersAreTheProgramsOwn) {
  // The text opens with the UTF-8 byte order mark and has CR LF ends; the header lines are free
  // text, some with colons, yet none of them is reported.
  const FilterFile f = parseFilterText(
      "\xEF\xBB\xBF" "Filter Settings file\r\n"
      "\r\n"
      "Room EQ V5.20.13\r\n"
      "Dated: Mar 3, 2024 10:12:34 AM\r\n"
      "\r\n"
      "Notes:room 42, left sub\r\n"
      "\r\n"
      "Equaliser: Generic\r\n"
      "Mar 3 Left 1\r\n"
      "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -4.5 dB  Q  2.50\r\n"
      "Filter  2: ON  LS       Fc  105.0 Hz  Gain   3.0 dB\r\n"
      "Filter  3: ON  None\r\n"
      "Filter  4: OFF PK       Fc  250.0 Hz  Gain  -2.0 dB  Q  4.00\r\n"
      "Filter  5: ON  PK       Fc 1250.0 Hz  Gain   1.5 dB  Q  1.20\r\n");
  // Five lines start a filter, the None and OFF slots included, but only three give one.
  EXPECT_EQ(f.filterLines, 5);
  ASSERT_EQ(f.filters.size(), 3u);
  EXPECT_EQ(f.filters[0].line, 10);
  EXPECT_EQ(f.filters[1].type, FilterType::LowShelf);
  EXPECT_EQ(f.filters[2].hz, 1250);
  // Only the OFF line is reported: the header and the None slot are skipped in silence, unlike a
  // stray line after a filter in the cases above.
  ASSERT_EQ(f.findings.size(), 1u);
  EXPECT_EQ(f.findings[0].text.en, "line 13: the filter is OFF, not imported");
  EXPECT_EQ(f.findings[0].text.zh, "第 13 行:滤波器为 OFF,不导入");
}

TEST(FilterFile, AFileWithoutFilterLinesOrUnreadableIsRefused) {
  const std::string dir = ::testing::TempDir();
  const std::string notFilters = dir + "/not-filters.txt";
  // A file that opens and reads but holds no filter line is refused as a whole.
  std::ofstream(notFilters) << "ZV-ORNsyPASS\r\n40\r\n";
  const std::string good = dir + "/good.txt";
  std::ofstream(good) << kFirst;
  struct Case {
    std::string path;
    std::string error;
  };
  // A missing path gives the system's reason after "cannot open", a folder gets its own wording,
  // and an empty error marks the one case that must succeed.
  const Case cases[] = {
      {dir + "/missing.txt", "cannot open " + dir + "/missing.txt: No such file or directory"},
      {notFilters, notFilters + " holds no filter line (such as \"Filter 1: ON PK Fc 63 Hz Gain -4.5 dB Q 2.5\")"},
      {dir, "cannot open " + dir + ": not a regular file but a folder"},
      {good, ""},
  };
  for (const Case& c : cases) {
    const ReadFilters r = readFilterFile(c.path);
    // A file is returned exactly when there is no error, so success and failure are never both
    // reported.
    EXPECT_EQ(r.file.has_value(), c.error.empty()) << c.path;
    EXPECT_EQ(r.error.en, c.error);
  }
  // EXPECT does not stop the test, so the files written above are always removed here.
  std::remove(notFilters.c_str());
  std::remove(good.c_str());
}

}  // namespace
}  // namespace kavel::eqimport

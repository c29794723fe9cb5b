// backup.json: written as a person reads it, read back the same, and a
// damaged one refused with the member at fault.
#include <gtest/gtest.h>

#include <string>

#include "presets/backup_files.h"

namespace kavel {
namespace {

// Builds a document with an entry in each section, so every part of the format is both written and
// read back; it returns a fresh value on each call, so the round trip below can compare against an
// independent but equal copy.
BackupDocument sample() {
  BackupDocument d;
  d.model = "2";
  d.date = "2026-12-13T20:00:00+0100";
  d.version = "0.11.0";
  d.current = {{"musicKeyShift", 3, "-3", -3}};
  // Each of the kBackupModes memory modes gets its own numbers, so a read-back that dropped or
  // reordered modes would not compare equal; for m = 8 the value is 6 + 1 = 7 and the control is
  // 1.
  for (int m = 0; m < kBackupModes; ++m) d.modes[m] = {{"musicKeyShift", 6 + m % 7, "x", m % 7}};
  d.unit = {{"micVolume", 33, "33", 33}, {"musicInput", 3, "VCR", 2}};
  return d;
}

TEST(BackupDocument, IsWrittenByNameAndReadBackTheSame) {
  const std::string text = backupToJson(sample());
  // rfind starting at position 0 can only match at the very start, so this checks that the text
  // begins with exactly this layout: two spaces per level, members in the order model, date,
  // version, current, and each entry spelled out as value, text and control.
  EXPECT_EQ(text.rfind("{\n  \"model\": \"2\",\n  \"date\": \"2026-12-13T20:00:00+0100\",\n"
                       "  \"version\": \"0.11.0\",\n  \"current\": {\n    \"musicKeyShift\": {\n"
                       "      \"value\": 3,\n      \"text\": \"-3\",\n      \"control\": -3\n    }\n  },\n",
                       0),
            0u)
      << text;
  Said error;
  const std::optional<BackupDocument> back = backupFromJson(text, error);
  ASSERT_TRUE(back) << error.en;
  // Comparing whole documents covers the modes and unit, which the prefix check above does not
  // reach.
  EXPECT_EQ(*back, sample());
}

TEST(BackupDocument, ADamagedOneIsRefusedWithTheMemberAtFault) {
  // Ten empty objects are the count the modes check demands, so the cases meant to fail elsewhere
  // get past this member.
  const std::string modes = R"("modes": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}])";
  struct Case {
    std::string text;
    std::string error;
  };
  // Each case breaks one member and leaves the others valid, so the error names only that member;
  // the empty text and the array fail before any member is looked at.
  const Case kCases[] = {
      {"", "backup.json is not a JSON object"},
      {"[1, 2]", "backup.json is not a JSON object"},
      {R"({"model": "4", "current": {}, "unit": {}, )" + modes + "}",
       "backup.json: model: must be \"1\", \"2\", \"3\" or \"3b\""},
      {R"({"model": "1", "unit": {}, )" + modes + "}", "backup.json: current: not an object"},
      {R"({"model": "1", "current": {}, "unit": {}, "modes": [{}, {}]})",
       "backup.json: modes: must be a list of 10 memory modes"},
      {R"({"model": "1", "current": {"micVolume": {"control": 3}}, "unit": {}, )" + modes + "}",
       "backup.json: current: \"micVolume\" does not belong here"},
      {R"({"model": "1", "current": {"musicKeyShift": {"control": "3"}}, "unit": {}, )" + modes + "}",
       "backup.json: current: musicKeyShift has no whole-number \"control\""},
      {R"({"model": "1", "current": {}, "unit": {"musicKeyShift": {"control": 0}}, )" + modes + "}",
       "backup.json: unit: \"musicKeyShift\" does not belong here"},
      {R"({"model": "3b", "current": {}, "unit": {"micVolume": {"control": 1e9}}, )" + modes + "}",
       "backup.json: unit: micVolume has no whole-number \"control\""},
  };
  for (const Case& c : kCases) {
    Said error;
    EXPECT_FALSE(backupFromJson(c.text, error)) << c.text;
    EXPECT_EQ(error.en, c.error) << c.text;
    // Besides the English text, every refusal must also carry a Chinese one.
    EXPECT_FALSE(error.zh.empty());
  }
}

}  // namespace
}  // namespace kavel

// The audit log: one journal line an entry, the latest entries kept, and
// the entries of one room.
#include "venue/audit_log.h"

#include <gtest/gtest.h>

namespace kavel::venue {
namespace {

TEST(AuditLog, OneLineAnEntryWithControlBytesWrittenOut) {
  EXPECT_EQ(auditLine({"2026-12-13T10:00:00Z", "10.0.0.5", "101", "set micVolume=40"}),
            "2026-12-13T10:00:00Z 10.0.0.5 room 101: set micVolume=40");
  EXPECT_EQ(auditLine({"t", "c", "1\n2", "set a\tb"}), "t c room 1\\x0A2: set a\\x09b");
}

TEST(AuditLog, KeepsTheLatestAndAnswersForOneRoom) {
  AuditLog log(3);
  for (int i = 1; i <= 4; ++i)
    log.add({"t" + std::to_string(i), "c", i % 2 ? "101" : "102", "what " + std::to_string(i)});
  const std::vector<AuditEntry> all = log.entries();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front().time, "t2") << "the oldest left first";
  EXPECT_EQ(log.entries("101"), (std::vector<AuditEntry>{{"t3", "c", "101", "what 3"}}));
  EXPECT_EQ(log.json("102")["entries"].size(), 2u);
  EXPECT_EQ(log.json("102")["entries"][1]["what"], "what 4");
}

}  // namespace
}  // namespace kavel::venue

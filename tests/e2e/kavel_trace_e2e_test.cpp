// kavel --trace against its simulated processor: every chunk of bytes on
// standard error with its time, its bytes and what it means; the logging
// rule kavel.link.debug=true shows the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "kavel_process.h"

namespace kavel::e2e {
namespace {

// The trace lines of standard error: "    412 ms -> AF  probe for model 1".
std::vector<std::string> traceLines(const std::string& err) {
  static const std::regex line(R"(^ *\d+ ms (->|<-) [0-9A-F]{2}( [0-9A-F]{2})*  \S.*$)");
  std::vector<std::string> out;
  std::istringstream in(err);
  for (std::string l; std::getline(in, l);)
    if (std::regex_match(l, line)) out.push_back(l.substr(l.find(" ms ")));
  return out;
}

bool has(const std::vector<std::string>& lines, const std::string& tail) {
  return std::find(lines.begin(), lines.end(), tail) != lines.end();
}

void expectTheConnect(const std::vector<std::string>& lines) {
  EXPECT_TRUE(has(lines, " ms -> AF  probe for model 1"));
  EXPECT_TRUE(has(lines, " ms <- 5A 7F  probe answer: model 1"));
  EXPECT_TRUE(has(lines, " ms -> A5 67 35 31 31 30 02 01 7F  connect"));
  EXPECT_TRUE(has(lines, " ms <- 35 82 01 7F  connect acknowledged"));
  EXPECT_TRUE(has(lines, " ms -> A5 67 35 31 31 30 05 00 00 10 01 08  read-back request: block 0x01"));
  EXPECT_TRUE(has(lines, " ms -> A5 67 35 31 31 30 05 00 00 10 27 08  read-back request: block 0x27"));
  EXPECT_TRUE(has(lines, " ms -> A5 67 35 31 31 30 02 01 00  go offline"));
}

TEST(KavelTrace, ShowsEveryChunkWithItsMeaning) {
  const Finished r = kavel({"--simulate=1", "--trace", "set", "micLimitThreshold=-10"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = traceLines(r.err);
  expectTheConnect(lines);
  // The limiter at -10 dB carries 10 (0x0A).
  EXPECT_TRUE(has(lines, " ms -> A5 67 35 31 31 30 04 02 03 0A 0F  command micLimitThreshold "
                         "(02 03) value 0A, checksum right"));
  EXPECT_TRUE(has(lines, " ms <- 35 82 02 03  acknowledged micLimitThreshold (02 03)"));
}

TEST(KavelTrace, TheLoggingRuleShowsTheSameLines) {
  qputenv("QT_LOGGING_RULES", "kavel.link.debug=true");
  const Finished on = kavel({"--simulate=1", "dump"});
  qunsetenv("QT_LOGGING_RULES");
  ASSERT_EQ(on.status, 0) << on.err;
  expectTheConnect(traceLines(on.err));
  const Finished off = kavel({"--simulate=1", "dump"});
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(off.err, "");
}

}  // namespace
}  // namespace kavel::e2e

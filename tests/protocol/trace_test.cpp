// The trace's reading of the line: a connect (probe, answer, connect frame
// and its acknowledgement, read requests and blocks), a band edit and every
// other kind of chunk, in Chinese and in English, from hand-written bytes;
// and the traced port's events and lines.
#include "protocol/traced_port.h"

#include <gtest/gtest.h>

#include "link/memory_port.h"
#include "support/scripted_line.h"

namespace kavel {
namespace {

using testing::hexBytes;

constexpr TraceDirection kOut = TraceDirection::Sent, kIn = TraceDirection::Received;

struct Case {
  TraceDirection direction;
  const char* bytes;
  const char* chinese;
  const char* english;
};

// Each table is one line, read in order: an answer is read after its probe.
void expectMeanings(const std::vector<Case>& line) {
  TraceDecoder decoder;
  for (const Case& c : line) {
    const TraceMeaning m = decoder.decode(c.direction, hexBytes(c.bytes));
    EXPECT_EQ(meaningText(m, TraceLanguage::Chinese), c.chinese) << c.bytes;
    EXPECT_EQ(meaningText(m, TraceLanguage::English), c.english) << c.bytes;
  }
}

TEST(TraceMeaning, Connect) {
  expectMeanings({
      {kOut, "AF", "探测型号1", "probe for model 1"},
      {kIn, "5A 7F", "探测应答: 型号1", "probe answer: model 1"},
      {kOut, "A5 67 35 31 31 30 02 01 7F", "联机命令", "connect"},
      {kIn, "35 82 01 7F", "联机应答", "connect acknowledged"},
      {kOut, "A5 67 35 31 31 30 05 00 00 10 01 08", "读回请求: 数据块0x01",
       "read-back request: block 0x01"},
      {kIn, "10 01 14 0A 78 01 F4 00", "读回数据块0x01", "read-back block 0x01"},
      {kOut, "A5 67 35 31 31 30 05 00 00 10 02 08", "读回请求: 数据块0x02",
       "read-back request: block 0x02"},
      {kIn, "10 02 32 00 1E 7F 00 05", "读回数据块0x02", "read-back block 0x02"},
      {kOut, "A5 67 35 31 31 30 05 00 00 10 27 08", "读回请求: 数据块0x27",
       "read-back request: block 0x27"},
      {kIn, "10 27 00 00 00 00 00 00", "读回数据块0x27", "read-back block 0x27"},
  });
}

TEST(TraceMeaning, BandEditAndParameterCommands) {
  expectMeanings({
      // Microphone band 3: Q 0x0A, gain 0x78 (0 dB), frequency code 01 F4.
      {kOut, "A5 67 35 31 31 30 08 02 01 03 0A 78 01 F4 7D",
       "命令 micEqBand (02 01) 值 03 0A 78 01 F4, 校验和正确",
       "command micEqBand (02 01) value 03 0A 78 01 F4, checksum right"},
      {kIn, "35 82 02 01", "应答 micEqBand (02 01)", "acknowledged micEqBand (02 01)"},
      // A checksum that does not add up is named, with the right one.
      {kOut, "A5 67 35 31 31 30 04 02 02 32 00",
       "命令 micHighPass (02 02) 值 32, 校验和错误, 应为 36",
       "command micHighPass (02 02) value 32, checksum wrong, should be 36"},
      // Rows that share a command number: the code names the parameter.
      {kOut, "A5 67 35 31 31 30 04 03 04 28 2F", "命令 micToLr (03 04) 值 28, 校验和正确",
       "command micToLr (03 04) value 28, checksum right"},
      {kIn, "35 82 03 04", "应答 micToLr (03 04)", "acknowledged micToLr (03 04)"},
      {kIn, "35 82 06 06", "应答 surroundDelay (06 06)", "acknowledged surroundDelay (06 06)"},
      // 05 05 is the center phase, not a row of the shared center levels.
      {kIn, "35 82 05 05", "应答 centerPhase (05 05)", "acknowledged centerPhase (05 05)"},
      // Two value bytes: the reverb's high-pass frequency.
      {kOut, "A5 67 35 31 31 30 05 07 06 01 2C 3A", "命令 reverbHighPass (07 06) 值 01 2C, 校验和正确",
       "command reverbHighPass (07 06) value 01 2C, checksum right"},
  });
}

TEST(TraceMeaning, ProbeAnswersFollowTheProbe) {
  expectMeanings({
      {kOut, "AC", "探测型号2", "probe for model 2"},
      {kIn, "5A 76", "探测应答: 型号2", "probe answer: model 2"},
      {kOut, "AA", "探测型号3", "probe for model 3"},
      {kIn, "5A 76", "探测应答: 型号3", "probe answer: model 3"},
      {kIn, "5A 79", "探测应答: 型号3b", "probe answer: model 3b"},
      {kOut, "AF", "探测型号1", "probe for model 1"},
      {kIn, "5A 79", "探测应答: 当前设备无效", "probe answer: a device the editor does not drive"},
  });
}

TEST(TraceMeaning, OfflineModesAndImports) {
  std::string import79 = "A5 67 35 31 31 30 D8";
  for (int i = 0; i < 216; ++i) import79 += " 00";
  std::string import71z = "A5 67 35 31 31 30 D9";
  for (int i = 0; i < 217; ++i) import71z += " 7F";
  expectMeanings({
      {kOut, "A5 67 35 31 31 30 02 01 00", "脱机命令", "go offline"},
      {kIn, "35 82 01 00", "脱机应答", "offline acknowledged"},
      {kOut, "A5 67 35 31 31 30 02 12 03", "保存到模式3", "store in memory mode 3"},
      {kIn, "35 82 12 03", "保存应答: 模式3", "stored in memory mode 3"},
      {kOut, "A5 67 35 31 31 30 05 11 03 10 05 08", "读回请求: 模式3 数据块0x05",
       "read-back request: memory mode 3, block 0x05"},
      {kOut, import71z.c_str(), "整体导入 (类型71, 224字节)", "bulk import (kind 71, 224 bytes)"},
      {kOut, import79.c_str(), "整体导入 (类型79, 223字节)", "bulk import (kind 79, 223 bytes)"},
      {kIn, "35 82 13", "整体导入应答", "bulk import acknowledged"},
  });
}

TEST(TraceMeaning, WhatNobodyCanRead) {
  expectMeanings({
      {kOut, "01 02 03", "无法识别", "not recognised"},
      {kOut, "55", "无法识别", "not recognised"},
      // The length byte promises more than came.
      {kOut, "A5 67 35 31 31 30 08 02 01 03", "无法识别", "not recognised"},
      // A group and code no command has.
      {kOut, "A5 67 35 31 31 30 04 09 01 00 0A", "无法识别", "not recognised"},
      {kOut, "A5 67 35 31 31 30 02 01 55", "无法识别", "not recognised"},
      {kIn, "FF", "无法识别", "not recognised"},
      {kIn, "35", "无法识别", "not recognised"},
      {kIn, "35 82 09 01", "无法识别", "not recognised"},
  });
}

struct TracedFixture {
  TracedFixture() : port(clock), traced(port, clock) {
    port.setAvailable({1});
    traced.open();
    handle = traced.addListener([this](const TraceEvent& e) { events.push_back(e); });
  }
  VirtualClock clock;
  MemoryPort port;
  TracedPort traced;
  std::vector<TraceEvent> events;
  int handle = 0;
};

TEST(TracedPort, ReportsEveryChunkWithTimeAndMeaning) {
  TracedFixture f;
  int notified = 0;
  f.traced.onComm = [&] {
    ++notified;
    f.traced.readAll();
  };
  f.clock.advance(412);
  f.traced.write({0xAF});
  f.port.deliver({0x5A, 0x7F}, 3);
  f.clock.advance(5);
  EXPECT_TRUE(f.traced.readAll().empty());  // nothing waiting: no event
  ASSERT_EQ(f.events.size(), 2u);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(f.port.writes.at(0).bytes, Bytes{0xAF});
  EXPECT_EQ(traceLine(f.events[0], TraceLanguage::English), "    412 ms -> AF  probe for model 1");
  EXPECT_EQ(traceLine(f.events[1], TraceLanguage::Chinese), "    415 ms <- 5A 7F  探测应答: 型号1");
}

TEST(TracedPort, ListenersComeAndGo) {
  TracedFixture f;
  std::vector<TraceEvent> second;
  const int handle = f.traced.addListener([&](const TraceEvent& e) { second.push_back(e); });
  f.traced.write({0xAC});
  f.traced.removeListener(handle);
  f.traced.write({0xAA});
  EXPECT_EQ(f.events.size(), 2u);
  EXPECT_EQ(second.size(), 1u);
}

}  // namespace
}  // namespace kavel

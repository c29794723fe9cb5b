// Damaged blocks with a valid header: a value beyond what its control holds
// stops at the control's end (a list keeps its entry), and each such field
// is reported with its block, byte and the value read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window/block_feed.h"

namespace kavel {
namespace {

using testing::feedBlock;
using testing::initialiseEqualizers;
using testing::Rig;

struct DamagedCase {
  const char* name;
  std::vector<const char*> blocks;  // fed in order; only the last one's reports count
  std::function<std::string(Form1&)> shown;
  std::string want;
  std::string report;  // outOfRangeLine of the one field reported
};

std::string q(Form1& f, Eq eq, int band) { return f.eq(eq).editor(band).txtQ.text(); }

const DamagedCase kCases[] = {
    {"Q 23.0 stops at 15", {"10 01 E6 78 00 82 0A 78"},
     [](Form1& f) { return q(f, Eq::Mic, 0) + "@" + std::to_string(f.eq(Eq::Mic).editor(0).Q()); },
     "15.0@15.000000", "read-back block 0x01 byte 2: micEqBand 0 Q 230 is out of range, shown as 15.0"},
    {"Q 0.0 stops at 0.3", {"10 0B 01 00 00 78 00 82"},
     [](Form1& f) { return q(f, Eq::Music, 0); }, "0.3",
     "read-back block 0x0B byte 4: musicEqBand 0 Q 0 is out of range, shown as 0.3"},
    {"gain +12.8 dB stops at +12", {"10 03 0A F8 00 82 0A 78"},
     [](Form1& f) { return std::to_string(f.eq(Eq::Mic).editor(3).db()); }, "12.000000",
     "read-back block 0x03 byte 3: micEqBand 3 gain 248 is out of range, shown as 12.0"},
    {"subwoofer band at 1085 Hz stops at 400", {"10 24 0A 78 01 F4 0A 78"},
     [](Form1& f) { return std::to_string(f.eq(Eq::Sub).editor(2).F()); }, "400.000000",
     "read-back block 0x24 byte 4: subEqBand 2 frequency 500 is out of range, shown as 400"},
    {"compressor ratio 80 stops at 63", {"10 0A 00 82 00 0A 50 01"},
     [](Form1& f) { return f.panels.Text1[1].text(); }, "100%",
     "read-back block 0x0A byte 6: micCompRatio 80 is out of range, shown as 100%"},
    {"echo mode -1 on a fresh list shows 关", {"10 1C 00 00 00 FF 0A 78"},
     [](Form1& f) {
       return f.panels.Combo1.text() + std::to_string(f.panels.HcSlide1[0].enabled());
     },
     "关0", "read-back block 0x1C byte 5: echoMode 255 is out of range, shown as 关"},
    {"echo mode 7 keeps 立体声回声", {"10 1C 00 00 00 02 0A 78", "10 1C 00 00 00 07 0A 78"},
     [](Form1& f) {
       return f.panels.Combo1.text() + std::to_string(f.panels.HcSlide1[0].enabled());
     },
     "立体声回声1", "read-back block 0x1C byte 5: echoMode 7 is out of range, shown as 立体声回声"},
    {"key shift +14 shows +6", {"10 13 14 00 00 00 00 00"},
     [](Form1& f) { return f.panels.Text5.text(); }, " 6",
     "read-back block 0x13 byte 2: musicKeyShift 20 is out of range, shown as  6"},
    {"music input 9 keeps its caption", {"10 26 00 00 00 02 7F 00", "10 26 00 00 00 09 7F 00"},
     [](Form1& f) { return f.Command13.caption(); }, "AUX",
     "read-back block 0x26 byte 5: musicInput 9 is out of range, shown as AUX"},
};

TEST(OutOfRange, DamagedFieldsStopAtTheirEndsAndAreReported) {
  for (const DamagedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Rig rig{false};  // the window's band editors, which the report reads
    std::vector<std::string> reports;
    rig.form.readBack.outOfRange.connect(
        [&](const OutOfRange& r) { reports.push_back(outOfRangeLine(r)); });
    for (const char* block : c.blocks) {
      reports.clear();
      feedBlock(rig, block);
    }
    EXPECT_EQ(c.shown(rig.form), c.want);
    EXPECT_EQ(reports, std::vector<std::string>{c.report});
  }
}

// Blocks within every range, and the read-back's own edge values, report nothing.
TEST(OutOfRange, HealthyBlocksReportNothing) {
  Rig rig;
  initialiseEqualizers(rig);
  int reports = 0;
  rig.form.readBack.outOfRange.connect([&](const OutOfRange&) { ++reports; });
  for (const char* block :
       {"10 01 03 00 00 00 96 F0", "10 0A 00 00 1E 1E 3F 7F", "10 13 0C 00 50 50 1E 3F",
        "10 1C 00 00 00 02 0A 78", "10 24 0A 78 00 FF 0A 78", "10 26 50 50 50 00 7F 50"})
    feedBlock(rig, block);
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace kavel

// 文件 → 备份设备… and 恢复设备… as an operator meets them in the window:
// the folder dialog, the question before a restore, the step under way,
// and the message at the end, against the simulated processor.
#include <gtest/gtest.h>

#include "presets/preset_reader.h"
#include "unit/backup_fixture.h"
#include "window/backup_menu.h"
#include "window/connected_rig.h"

namespace kavel {
namespace {

namespace fs = std::filesystem;
using namespace kavel::testing;

// The window connected to `unit`, with its session at hand for the line's drop.
struct Connected : testing::Connected {
  using testing::Connected::Connected;
  LinkSession& session() { return form.session; }
};

// A backup that stops while the processor holds a mode it recalled puts the
// current set back while the link allows, and keeps its file otherwise.
TEST(BackupMenu, ABackupThatStopsAfterARecallPutsTheCurrentSetBackOrKeepsIt) {
  enum How { LinkDrops, FileFails, Cancelled };
  const struct {
    How how;
    int mode;             // the mode whose recall it happens at
    std::string head;     // how the message begins, after the folder's path
    bool putBack;
  } cases[] = {
      {Cancelled, 2, "备份已取消,", true},
      {FileFails, 3, "备份在“模式 3 → mode-03.ktv”一步停止:", true},
      {LinkDrops, 4, "备份在“模式 4 → mode-04.ktv”一步停止:与设备的连接已断开", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    Folder folder;
    const std::string dir = folder.path + "/room4";
    sim::Processor unit = unitIn(sim::Model::M2, 1, kUnitSettings);
    const sim::Processor before = unit;
    Connected window(unit);
    BackupMenu menu(window.form);
    const auto recallOfMode = [&](const sim::Exchange& ex) { return isRecallOf(ex, c.mode); };
    if (c.how == LinkDrops) dropAfter(window, unit, recallOfMode);
    if (c.how != LinkDrops)
      watch(window, unit, [&](const sim::Exchange& ex) {
        if (!recallOfMode(ex)) return;
        if (c.how == Cancelled) menu.run().cancel();
        // The mode's file cannot be written, as on a full disk.
        if (c.how == FileFails) fs::create_directories(stageIn(folder.path) + "/mode-03.ktv/x");
      });
    window.dialogs.folders = {dir};
    menu.chooseBackup();
    ASSERT_TRUE(window.clock.advanceUntil([&] { return !menu.run().running(); }, 600000));
    const std::string text = window.dialogs.last()->text;
    EXPECT_EQ(text.rfind(c.head, 0), 0u) << text;
    EXPECT_NE(text.find(dir + " 保持原样。"), std::string::npos) << text;
    EXPECT_EQ(window.dialogs.last()->icon, MessageIcon::Error);
    EXPECT_FALSE(fs::exists(dir));
    const std::string kept = fs::weakly_canonical(dir).string() + "-current-set.ktv";
    if (c.putBack) {
      EXPECT_TRUE(text.ends_with("设备的当前参数已送回。")) << text;
      EXPECT_TRUE(unit.current() == before.current());
      EXPECT_TRUE(entries(folder.path).empty());
    } else {
      EXPECT_TRUE(unit.current() == before.modes()[c.mode - 1]);
      EXPECT_NE(text.find("设备现在为模式 4 的参数,不是原来的当前参数;原来的当前参数保存在 " + kept),
                std::string::npos) << text;
      EXPECT_NE(text.find("音乐变调设为"), std::string::npos) << text;
      EXPECT_EQ(entries(folder.path), std::vector<std::string>{"room4-current-set.ktv"});
      EXPECT_TRUE(readPresetFile(kept).snapshot) << "the current set is kept whole";
    }
  }
}

// 文件 → 备份设备… and 恢复设备… as an operator meets them: the folder
// dialog, the question before a restore, the step under way, the result.
TEST(BackupMenu, BacksUpCancelsAndRestoresWithItsMessages) {
  Folder folder;
  sim::Processor unit = unitIn(sim::Model::M1, 1, kUnitSettings);
  const sim::Processor before = unit;
  Connected window(unit);
  BackupMenu menu(window.form);
  std::vector<std::string> steps;
  menu.onProgress = [&](int index, int count, const std::string& title) {
    steps.push_back(std::to_string(index + 1) + "/" + std::to_string(count) + " " + title);
  };
  const auto finish = [&] {
    return window.clock.advanceUntil([&] { return !menu.run().running(); }, 600000);
  };

  // Cancelled after its first step: the folder it made is gone again.
  window.dialogs.folders = {folder.path + "/cancelled"};
  menu.chooseBackup();
  menu.run().cancel();
  ASSERT_TRUE(finish());
  EXPECT_EQ(window.dialogs.last()->text, "备份已取消," + folder.path + "/cancelled 保持原样。");
  EXPECT_FALSE(fs::exists(folder.path + "/cancelled"));

  window.dialogs.folders = {folder.path + "/room4"};
  menu.chooseBackup();
  ASSERT_TRUE(finish());
  EXPECT_EQ(window.dialogs.last()->text, "备份完成:型号 1 的设备已备份到 " + folder.path + "/room4。");
  EXPECT_EQ(window.dialogs.last()->icon, MessageIcon::Information);
  EXPECT_EQ(steps.front(), "1/24 当前参数 → current.ktv");
  EXPECT_EQ(steps.back(), "24/24 backup.json,文件就位");

  // A folder with files in it is asked about; 取消 leaves it.
  window.dialogs.folders = {folder.path + "/room4"};
  window.dialogs.answers = {MessageResult::Cancel};
  const std::size_t shown = window.dialogs.shown.size();
  menu.chooseBackup();
  EXPECT_FALSE(menu.run().running());
  ASSERT_EQ(window.dialogs.shown.size(), shown + 2);  // the folder dialog and the question
  EXPECT_EQ(window.dialogs.last()->buttons, MessageButtons::OkCancel);

  // The restore asks first, then ends with its message.
  unit.current()[sim::micHighPass] = 99;
  unit.modes()[4][sim::musicKeyShift] = 0;
  window.dialogs.folders = {folder.path + "/room4"};
  window.dialogs.answers = {MessageResult::Ok};
  menu.chooseRestore();
  ASSERT_TRUE(finish());
  EXPECT_EQ(window.dialogs.shown[window.dialogs.shown.size() - 2].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(window.dialogs.last()->text, "恢复完成:" + folder.path + "/room4 中的备份已写回设备。");
  expectSameUnit(unit, before);
}

TEST(BackupMenu, NeedsTheLinkAndSaysWhatIsWrongWithAFolder) {
  Rig offline(false);
  BackupMenu menu(offline.form);
  menu.chooseRestore();
  EXPECT_EQ(offline.dialogs.last()->text, "对不起,此功能在联机状态下才可以使用");

  Folder folder;
  sim::Processor unit(sim::Model::M3);
  Connected window(unit);
  BackupMenu online(window.form);
  window.dialogs.folders = {folder.path};
  online.chooseRestore();
  EXPECT_EQ(window.dialogs.last()->text,
            folder.path + "/backup.json 无法读取(No such file or directory);这是备份文件夹吗?");
  EXPECT_EQ(window.dialogs.last()->icon, MessageIcon::Error);
}

}  // namespace
}  // namespace kavel

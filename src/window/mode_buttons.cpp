/*
 * Handles the memory-mode controls. Command8 asks for a mode number and stores into it, each
 * mOption recalls mode index + 1, and connectMemoryModes wires both.
 */
#include "window/mode_buttons.h"

#include "protocol/memory_modes.h"
#include "window/form1.h"

namespace kavel {

namespace {

constexpr const char* kInvalidMode = "对不起,你要保存的位置无效";

// Selects option `index` (or none for -1) and clears the others.
void selectOnly(Form1& f, int index) {
  for (int i = 0; i < kMemoryModes; ++i) f.panels.mOption[i].setValue(i == index);
}

}  // namespace

void saveToDeviceMode(Form1& f) {
  // Every option is cleared before the prompt, whatever the outcome.
  selectOnly(f, -1);
  const std::string entry =
      f.dialogs.input("请输入你要保存的位置1---10", "保存到设备", "0").value_or("");
  // The box is asked even when offline, and the online check comes only after it. Offline, timer1
  // is also stopped.
  if (!f.online()) {
    f.timers.timer1->setEnabled(false);
    f.dialogs.message(Form1::kOnlineOnly, "系统提示", MessageIcon::Error);
    return;
  }
  if (!memoryModeOf(entry)) {
    f.dialogs.message(kInvalidMode, "提示");
    return;
  }
  storeToMode(f.session, entry);
}

void recallDeviceMode(Form1& f, int index) {
  selectOnly(f, index);
  if (f.online()) {
    for (int i = 0; i < Form1::kPanelCount; ++i) f.Lkframe[i].setVisible(false);
    f.Label9.setVisible(true);
    f.Label9.setCaption("请稍后......");
  }
  // recallMode is called whether online or not. Only the hidden frames and the waiting caption
  // depend on being online.
  recallMode(f.session, index + 1);
}

void connectMemoryModes(Form1& f) {
  f.Command8.clicked.connect([&f] { saveToDeviceMode(f); });
  for (int i = 0; i < kMemoryModes; ++i)
    f.panels.mOption[i].clicked.connect([&f, i] { recallDeviceMode(f, i); });
}

}  // namespace kavel

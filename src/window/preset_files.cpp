/*
 * Wires the save and load buttons to preset file handling on the form. A save needs the link
 * online, remembers the chosen path in presetFileName, and shows either the failure text or
 * kSavedMessage. A load notes which panel frame is shown, hides every frame behind Label9's
 * waiting caption and stops band sends. It then either applies the parsed snapshot and starts the
 * bulk import, or brings that frame back and returns a refusal. importPreset takes the same apply
 * path for a snapshot read earlier.
 */
#include "window/preset_files.h"

#include <vector>

#include "presets/preset_io.h"
#include "protocol/bulk_import.h"
#include "protocol/memory_modes.h"
#include "unit/preset_apply.h"
#include "window/form1.h"

namespace kavel {
namespace {

constexpr const char* kTitle = "系统提示";

const std::vector<FileFilter>& presetFilters() {
  static const std::vector<FileFilter> filters{{"KTV文件(*.ktv)", "*.ktv"},
                                               {"所有文件(*.*)", "*"}};
  return filters;
}

// The panel frame shown now; -1 when none is.
int shownPanel(Form1& f) {
  for (int i = 0; i < Form1::kPanelCount; ++i)
    if (f.Lkframe[i].visible()) return i;
  return -1;
}

// Passing -1 hides every frame, because no index matches it; beginLoad relies on that.
void showOnly(Form1& f, int panel) {
  for (int i = 0; i < Form1::kPanelCount; ++i) f.Lkframe[i].setVisible(i == panel);
}

// A refused file: the window as it was before the load, ready for edits.
void endRefusedLoad(Form1& f, int panel) {
  showOnly(f, panel);
  f.Label9.setCaption("");
  // Label9 stays visible only when no frame was shown before, so the window does not come back
  // blank; with panel 2, frame 2 returns and Label9 hides.
  f.Label9.setVisible(panel < 0);
  // Turns band sends back on after beginLoad switched them off.
  f.state.eqSendEnabled = true;
}

}  // namespace

std::optional<std::string> savePreset(Form1& f, const std::string& path) {
  return savePresetFile(f.values, f.state, path);
}

void savePresetToComputer(Form1& f) {
  if (!f.online()) {
    f.dialogs.message(Form1::kOnlineOnly, kTitle, MessageIcon::Error);
    return;
  }
  const auto path = f.dialogs.saveFile("保存在电脑", presetFilters(), f.presetFileName);
  // A cancelled dialog or an empty path saves nothing and leaves presetFileName as it was.
  if (!path || path->empty()) return;
  // The path is remembered before the save, so the next dialog starts there even when this save
  // fails.
  f.presetFileName = *path;
  if (const auto failed = savePreset(f, *path)) {
    f.dialogs.message(*failed, kTitle, MessageIcon::Error);
    return;
  }
  f.dialogs.message(kSavedMessage, kTitle);
}

namespace {

bool refusedOffline(Form1& f) {
  if (f.online()) return false;
  // The offline refusal also turns timer4 off before its box; the save's offline check does not
  // touch that timer.
  f.timers.timer4->setEnabled(false);
  f.dialogs.message(Form1::kOnlineOnly, kTitle, MessageIcon::Error);
  return true;
}

// The panels hidden while a preset is put on them; no band edit is sent meanwhile.
void beginLoad(Form1& f) {
  f.state.eqSendEnabled = false;
  showOnly(f, -1);
  f.Label9.setVisible(true);
  f.Label9.setCaption("请稍后正在导出数据......");
}

// A preset read and checked whole: onto the panels, then to the processor.
void applyAndImport(Form1& f, const PresetSnapshot& preset) {
  applyPreset(f.values, f.session, preset);
  // Clears every memory mode option, so no mode button stays selected once the panels hold the
  // file's values.
  for (int i = 0; i < kMemoryModes; ++i) f.panels.mOption[i].setValue(false);
  f.Label9.setCaption("请稍后正在下载数据......");
  // The import starts only after applyPreset has written every value, so it carries the file's
  // contents.
  startBulkImport(f.session);
}

}  // namespace

std::optional<LoadRefusal> loadPreset(Form1& f, const std::string& path) {
  // Taken before beginLoad hides every frame; a refused file needs it to put the window back.
  const int panel = shownPanel(f);
  beginLoad(f);
  const ParsedPreset parsed = readPresetFile(path);
  if (parsed.snapshot) {
    applyAndImport(f, *parsed.snapshot);
    return std::nullopt;
  }
  endRefusedLoad(f, panel);
  // A file without the marker gets the window caption as its box title; any other refusal uses
  // 系统提示.
  return LoadRefusal{refusalMessage(parsed, path), parsed.noMarker ? Form1::kCaption : kTitle};
}

void loadPresetFromComputer(Form1& f) {
  if (refusedOffline(f)) return;
  const auto path = f.dialogs.openFile("从电脑中调用", presetFilters(), f.presetFileName);
  if (!path || path->empty()) return;
  f.presetFileName = *path;
  if (const auto refused = loadPreset(f, *path))
    f.dialogs.message(refused->message, refused->title, MessageIcon::Error);
}

void importPreset(Form1& f, const PresetSnapshot& preset) {
  // Skips the dialog and the file read, but keeps the offline check and the hidden panels before
  // applying.
  if (refusedOffline(f)) return;
  beginLoad(f);
  applyAndImport(f, preset);
}

void connectPresetFiles(Form1& f) {
  f.Command7.clicked.connect([&f] { savePresetToComputer(f); });
  f.Command9.clicked.connect([&f] { loadPresetFromComputer(f); });
}

}  // namespace kavel

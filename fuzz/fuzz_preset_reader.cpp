// Any bytes as a preset file: the reader takes them apart under whichever
// layout their marker names, and the window's load handler either applies
// them and starts the import, or refuses them and leaves the panels as they
// were, with nothing sent.
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "window/preset_files.h"
#include "presets/preset_lines.h"
#include "presets/preset_reader.h"
#include "window/rig.h"
#include "protocol/send_scheduler.h"

namespace kavel {
namespace {

using fuzz::check;

constexpr int kAfterLoadMs = 100;  // long enough for a stray timer to write
constexpr PresetLayout kLayouts[] = {PresetLayout::Full, PresetLayout::NoShelf, PresetLayout::NoFilter};

// One file per process, in memory where there is a /dev/shm.
const std::string& presetPath() {
  static const std::string path = [] {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/kavel-fuzz-preset-" + std::to_string(getpid()) + ".ktv";
  }();
  return path;
}

void writeFile(const std::string& bytes) {
  std::ofstream out(presetPath(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<PresetSnapshot> panels(Form1& form) {
  std::vector<PresetSnapshot> out;
  for (PresetLayout layout : kLayouts) out.push_back(takeSnapshot(form.values, layout));
  return out;
}

// An online window and its panels as built. Building one costs many times
// what a load does, and a refused file must leave the window as it was,
// which is checked: so one window serves input after input until a file is
// accepted, which changes the panels and starts an import.
struct OnlineWindow {
  OnlineWindow() {
    rig.goOnline();
    built = panels(rig.form);
  }
  testing::Rig rig{false};
  std::vector<PresetSnapshot> built;
};

std::unique_ptr<OnlineWindow> held;

OnlineWindow& window() {
  if (!held) held = std::make_unique<OnlineWindow>();
  held->rig.dialogs.shown.clear();  // the last box shown is this input's
  return *held;
}

}  // namespace
}  // namespace kavel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const ParsedPreset parsed = readPreset(bytes);
  check(parsed.snapshot.has_value() == parsed.error.empty());
  check(parsed.snapshot.has_value() == parsed.message.empty());
  if (parsed.snapshot) check(parsed.snapshot->fields.size() + 1 == std::size_t(presetLineCount(parsed.snapshot->layout)));

  OnlineWindow& w = window();
  testing::Rig& rig = w.rig;
  writeFile(bytes);
  rig.dialogs.files = {presetPath()};
  loadPresetFromComputer(rig.form);
  unlink(presetPath().c_str());  // read whole by the handler; nothing is left behind
  rig.clock.advance(kAfterLoadMs);
  if (parsed.snapshot) {
    // The import goes out, unless a value loaded has no wire byte.
    check(!rig.framesWritten().empty() ||
          (rig.dialogs.last() && rig.dialogs.last()->text == SendScheduler::kInvalidValue));
    held.reset();
    return 0;
  }
  check(panels(rig.form) == w.built);
  check(rig.port.writes.empty());
  check(!rig.anyTimer());
  return 0;
}

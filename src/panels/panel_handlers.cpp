/*
 * Wires the panels' handlers at start-up: every equalizer, then the parameter controls, the memory
 * modes and the preset files.
 */
#include "panels/panel_handlers.h"

#include "panels/control_handlers.h"
#include "panels/eq_handlers.h"
#include "window/mode_buttons.h"
#include "window/preset_files.h"
#include "window/form1.h"

namespace kavel {

void connectPanels(Form1& f) {
  for (int e = 0; e < kEqCount; ++e) connectEqualizer(f, Eq(e));
  connectParameterControls(f);
  connectMemoryModes(f);
  connectPresetFiles(f);
}

}  // namespace kavel

#pragma once
// The window on the scripted line, with plain band values standing in for
// the band editors.
#include <array>
#include <optional>

#include "support/scripted_line.h"
#include "window/form1.h"
#include "window/scripted_dialogs.h"

namespace kavel::testing {

struct Rig : ScriptedLine {
  // With `plainBands` the frames read the bands below instead of the
  // window's band editors; without it the equalizers are set up as at start-up.
  explicit Rig(bool plainBands = true) {
    if (!plainBands) {
      for (int e = 0; e < kEqCount; ++e) form.eq(Eq(e)).initialise();
      return;
    }
    for (int e = 0; e < kEqCount; ++e) {
      for (auto& b : bands[e]) b = BandValues{1000, 0, 10.4};
      reader(Eq(e)) = [this, e](int i) -> std::optional<BandValues> {
        if (i < 0 || i >= bandCount(Eq(e))) return std::nullopt;
        return bands[e][i];
      };
    }
  }

  BandReader& reader(Eq eq) {
    Panels& p = form.panels;
    BandReader* readers[] = {&p.ucSlider1, &p.ucSlider2, &p.ucSlider3,
                             &p.ucSlider4, &p.ucSlider5, &p.ucSlider6};
    return *readers[int(eq)];
  }
  BandValues& band(Eq eq, int i) { return bands[int(eq)][i]; }

  // As after a connect to a model-1 processor: the online guard holds
  // (port open, connect item disabled) and the probe addresses model 1.
  void goOnline() {
    form.session.setLinked(true);
    form.mnulianji.setEnabled(false);
    form.state.isOnline = true;
    form.state.probeFrame = 0xAF;
    form.state.deviceModel = 1;
  }

  bool anyTimer() const { return form.timers.anyEnabled(); }
  LinkState& state() { return form.state; }
  LinkTimers& timers() { return form.timers; }

  ScriptedDialogs dialogs;
  Form1 form{port, clock, dialogs};
  std::array<std::array<BandValues, 13>, kEqCount> bands{};
};

}  // namespace kavel::testing

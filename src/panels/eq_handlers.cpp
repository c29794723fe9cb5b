#include "panels/eq_handlers.h"

#include <span>

#include "device/display_texts.h"
#include "protocol/send_scheduler.h"
#include "unit/edits.h"
#include "window/form1.h"

namespace kavel {

namespace {


using ButtonOf = Button& (*)(Form1&);

// What sets one equalizer's handlers apart from the others'.
struct EqRules {
  Eq eq;
  double maxEditorFreq = 0;  // the subwoofer editors stay at or below 400 Hz; 0: no limit
  // Microphone and music only: the bypass and shelf switches' displays, and the reset.
  bool EqFlags::*shelfMode = nullptr;
  ButtonOf bypassButton = nullptr, shelfButton = nullptr, resetButton = nullptr;
  bool LinkState::*active = nullptr;
};

const EqRules kRules[kEqCount] = {
    {Eq::Mic, 0, &EqFlags::micShelfMode, [](Form1& f) -> Button& { return f.panels.dcButton7; },
     [](Form1& f) -> Button& { return f.panels.Command10; },
     [](Form1& f) -> Button& { return f.panels.Command1; }, &LinkState::micEqActive},
    {Eq::Music, 0, &EqFlags::musicShelfMode,
     [](Form1& f) -> Button& { return f.panels.dcButton9; },
     [](Form1& f) -> Button& { return f.panels.dcButton8; },
     [](Form1& f) -> Button& { return f.panels.Command16; }, &LinkState::musicEqActive},
    {Eq::Effect},
    {Eq::Center},
    {Eq::Surround},
    {Eq::Sub, 400},
};

const EqRules& rulesOf(Eq eq) { return kRules[static_cast<int>(eq)]; }

void showBand(Button& b, bool on) {
  b.setCaption(on ? "ON" : "OFF");
  b.setBackColor(on ? colors::green : colors::darkGrey);
}

// The graph raised Changed for `band`, after a drag step or a set from code:
// the band editor and button show it, and the unit's band handling takes it.
void graphChanged(Form1& f, const EqRules& r, int band, double freq, double gain, double q) {
  Equalizer& e = f.eq(r.eq);
  e.editor(band).setVal(freq, gain, q);
  showBand(e.bandButtons[band], gain != 0);
  bandChanged(f.values, f.session, r.eq, band);
  // Pending events run when this handler returns to the event loop.
}

// The band editor's frequency path: the shelf limits and the subwoofer's
// 400 Hz, then the graph. The shelf limits keep the operator's edits inside
// the shelves; a frequency the processor reports is shown as it is, since
// the read-back meets the bands before the shelf byte and the shelf mode may
// still be an earlier one. The graph takes the frequency the editor keeps,
// so that the band sent is the band shown.
void frequencyEdited(Form1& f, const EqRules& r, int band, double freq) {
  Equalizer& e = f.eq(r.eq);
  if (r.shelfMode && f.state.*r.shelfMode && !f.readBack.decoding()) {
    if (band == 0 && freq > kShelfSplitHz) freq = kShelfSplitHz;
    if (band == 1 && freq < kShelfSplitHz) freq = kShelfSplitHz;
  }
  if (r.maxEditorFreq > 0 && freq > r.maxEditorFreq) freq = r.maxEditorFreq;
  if (freq != e.editor(band).F()) e.editor(band).setF(freq);
  e.graph.setF(band, freq);
}

void bandButtonClicked(Form1& f, const EqRules& r, int band) {
  Equalizer& e = f.eq(r.eq);
  Button& b = e.bandButtons[band];
  double gain = 0;
  if (b.caption() == "OFF") {
    gain = savedGains(f.state, r.eq)[band];
    if (gain == 0) return;
    showBand(b, true);
  } else {
    showBand(b, false);
  }
  e.editor(band).setDb(gain);
  e.graph.setDB(band, gain);
}

void resetClicked(Form1& f, const EqRules& r) {
  Button& reset = r.resetButton(f);
  Equalizer& e = f.eq(r.eq);
  reset.setEnabled(false);
  f.state.eqSendEnabled = false;
  for (int band = 0; band < e.bands(); ++band) {
    e.editor(band).setDb(0);
    e.graph.setDB(band, 0);
  }
  f.state.eqSendEnabled = true;
  requestCommand(f.session, equalizerSpec(r.eq).resetKind);
  reset.setEnabled(true);
}

}  // namespace

void setShelfMode(Form1& f, Eq eq, bool on) {
  const EqRules& r = rulesOf(eq);
  if (!r.shelfMode) return;
  Equalizer& e = f.eq(eq);
  f.state.*r.shelfMode = on;
  Button& b = r.shelfButton(f);
  b.setBackColor(on ? colors::brightGreen : colors::darkGrey);
  const ParamId shelf = eq == Eq::Mic ? ParamId::MicEqLhPass : ParamId::MusicEqLhPass;
  const Captions& captions = *param(shelf).captions;
  b.setCaption(on ? captions.on : captions.off);
  e.editor(0).setQEnabled(!on);
  e.editor(1).setQEnabled(!on);
  e.graph.setNcap(on ? "低" : "1");
  e.graph.setNcap1(on ? "高" : "2");
  e.editor(0).setT(on ? kLowShelf : kPeak);
  e.editor(1).setT(on ? kHighShelf : kPeak);
}

void setBypass(Form1& f, Eq eq, bool bypassed) {
  const EqRules& r = rulesOf(eq);
  if (!r.bypassButton) return;
  r.bypassButton(f).setBackColor(bypassed ? colors::brightGreen : colors::darkGrey);
  f.eq(eq).graph.setEQPASS(bypassed);
  f.state.*r.active = !bypassed;
}

void connectEqualizer(Form1& f, Eq eq) {
  const EqRules& r = rulesOf(eq);
  Equalizer& e = f.eq(eq);
  e.graph.Changed.connect([&f, &r](int band, double freq, double gain, double q) {
    graphChanged(f, r, band, freq, gain, q);
  });
  for (int band = 0; band < e.bands(); ++band) {
    BandEditor& ed = e.editor(band);
    ed.DBChanged.connect([&e, band](double v) { e.graph.setDB(band, v); });
    ed.QChanged.connect([&e, band](double v) { e.graph.setQ(band, v); });
    ed.TChanged.connect([&e, band](std::int16_t v) { e.graph.setT(band, v); });
    ed.FChanged.connect([&f, &r, band](double v) { frequencyEdited(f, r, band, v); });
    e.bandButtons[band].clicked.connect([&f, &r, band] { bandButtonClicked(f, r, band); });
  }
  if (r.resetButton) r.resetButton(f).clicked.connect([&f, &r] { resetClicked(f, r); });
}

void clickReset(Form1& f, Eq eq) {
  const EqRules& r = rulesOf(eq);
  if (r.resetButton) r.resetButton(f).click();
}

}  // namespace kavel

/*
 * Implements the band editor's rules for its gain knob, three text boxes and four step buttons.
 * The host pushes values in with setVal and the set functions, which update the boxes and, for
 * gain, the knob position and viewChanged. Operator actions (knob drags and keys, Enter, clicks,
 * step loops) update the stored values and raise DBChanged, FChanged or QChanged. A step loop runs
 * from stepPress through stepRepeat calls to stepRelease, guarded by busy_.
 */
#include "graph/band_editor.h"

#include <algorithm>

#include "graph/number_text.h"

namespace kavel {
namespace {

constexpr double kMaxDb = kBandGain.max, kMinDb = kBandGain.min;
constexpr double kMinF = kBandFreq.min, kMaxF = kBandFreq.max;
constexpr double kMinQ = kBandQ.min, kMaxQ = kBandQ.max;
constexpr double kKnobTravel = band_editor_layout::kKnobBottomMost -
                               band_editor_layout::kKnobTopMost;  // 1950 twips for 24 dB

// Rows are searched in order and the first with f <= upTo gives the step; f 1000 skips 150 and 500
// and takes step 3.
struct FrequencyStepRow {
  double upTo;  // the row applies to f <= upTo
  double step;
};

constexpr FrequencyStepRow kFrequencySteps[] = {
    {150, 1}, {500, 2}, {1400, 3}, {4000, 4}, {20000, 10},
};

std::string dbText(double v) { return formatFixed(v, 1); }
std::string fText(double v) { return formatFixed(v, 0); }
std::string qText(double v) { return formatFixed(v, 1); }

}  // namespace

double frequencyStep(double f) {
  for (const FrequencyStepRow& row : kFrequencySteps) {
    if (f <= row.upTo) return row.step;
  }
  // Above 20000 Hz no row applies.
  return 0;
}

BandEditor::BandEditor(Dialogs& dialogs) : dialogs_(dialogs) {
  namespace layout = band_editor_layout;
  // Geometries are given in twips and converted with fromTwips before placing.
  const auto place = [](Control& c, Geometry twips) {
    c.setGeometry(fromTwips(twips.left, twips.top, twips.width, twips.height));
  };
  place(txtDB, layout::kTxtDB);
  place(txtF, layout::kTxtF);
  place(txtQ, layout::kTxtQ);
  place(Command1, layout::kCommand1);
  place(Command2, layout::kCommand2);
  place(Command3, layout::kCommand3);
  place(Command4, layout::kCommand4);
  Command1.setCaption("<");
  Command2.setCaption(">");
  Command3.setCaption("<");
  Command4.setCaption(">");
  // The start texts differ from the stored values: the boxes show 20 Hz and Q 0 while CurF_ and
  // CurQ_ are 0.
  txtDB.setText("0.0");
  txtF.setText("20");
  txtQ.setText("0");
  txtDB.enterPressed.connect([this] { txtDBEnter(); });
  txtF.enterPressed.connect([this] { txtFEnter(); });
  txtQ.enterPressed.connect([this] { txtQEnter(); });
  txtDB.clicked.connect([this] { txtDBClicked(); });
  txtF.clicked.connect([this] { txtFClicked(); });
  txtQ.clicked.connect([this] { txtQClicked(); });
}

// ---- Members ----

void BandEditor::setVal(double F, double D, double Q) {
  setDb(D);
  setF(F);
  setQ(Q);
}

void BandEditor::setDb(double value) {
  CurDB_ = value;
  showDb();
  // Gain equal to kMaxDb puts the knob at kKnobTopMost, and each dB below moves it 1950/24 twips
  // down, so 24 dB below reaches kKnobBottomMost.
  knobTop_ = (kMaxDb - CurDB_) / 24 * kKnobTravel + band_editor_layout::kKnobTopMost;
  viewChanged.emit();
}

void BandEditor::setF(double value) {
  CurF_ = value;
  txtF.setText(fText(CurF_));
}

void BandEditor::setQ(double value) {
  CurQ_ = value;
  txtQ.setText(qText(CurQ_));
}

void BandEditor::setQEnabled(bool on) {
  qEnabled_ = on;
  txtQ.setEnabled(on);
  Command1.setEnabled(on);
  Command2.setEnabled(on);
}

void BandEditor::setT(std::int16_t value) {
  if (value < 0 || value > 2) {
    dialogs_.message("无效属性值", "错误", MessageIcon::Error);
    return;
  }
  T_ = value;
  TChanged.emit(T_);
}

void BandEditor::showDb() { txtDB.setText(dbText(CurDB_)); }

// ---- The knob ----

void BandEditor::knobMouseDown(int button, double y) {
  trackPointer_ = PointerShape::kSizeNorthSouth;
  // The grab point is the pointer's offset inside the knob in whole twips, so later moves keep
  // that point under the pointer.
  grab_ = int(roundEven(y));
  viewChanged.emit();
  if (button == kLeftButton) knobMoveStep(y);
}

void BandEditor::knobMouseMove(int buttons, int modifiers, double y) {
  // Holding Alt drags even without the left button.
  if (buttons == kLeftButton || modifiers == kAltKey) knobMoveStep(y);
}

void BandEditor::knobMouseUp() {
  trackPointer_ = PointerShape::kArrow;
  viewChanged.emit();
}

void BandEditor::knobMoveStep(double y) {
  // The new top is the old top plus how far the pointer moved from the grab point; past either end
  // the knob stops and the gain takes that end's value.
  const double top = roundEven(knobTop_ + y - grab_);
  if (top < band_editor_layout::kKnobTopMost) {
    knobTop_ = band_editor_layout::kKnobTopMost;
    CurDB_ = kMaxDb;
  } else if (top > band_editor_layout::kKnobBottomMost) {
    knobTop_ = band_editor_layout::kKnobBottomMost;
    CurDB_ = kMinDb;
  } else {
    knobTop_ = top;
    // Single precision as the knob has always computed it, then one decimal.
    const float v = 12.0f - (float(top) - 90.0f) / 1950.0f * 24.0f;
    // Top 1065 gives 12 - 975/1950*24 = 0.0 dB; top 1100 gives 12 - 1010/1950*24, about -0.43,
    // stored as -0.4.
    CurDB_ = roundEven(double(v) * 10) / 10;
  }
  showDb();
  viewChanged.emit();
  DBChanged.emit(CurDB_);
}

void BandEditor::knobKeyDown(Key key) {
  // Steps from the box's text rather than CurDB_, so an unentered edit is stepped from what is
  // shown; only the up and down arrows change the box.
  const double shown = leadingNumber(txtDB.text());
  if (key == Key::kUp) {
    const double v = shown + 0.1;
    txtDB.setText(dbText(v > kMaxDb ? kMaxDb : v));
  } else if (key == Key::kDown) {
    const double v = shown - 0.1;
    txtDB.setText(dbText(v < kMinDb ? kMinDb : v));
  }
  // Every key reports the box's value; the knob follows when the host
  // answers with setVal.
  CurDB_ = leadingNumber(txtDB.text());
  DBChanged.emit(CurDB_);
}

// ---- Typed values ----

void BandEditor::txtDBEnter() {
  const std::string& t = txtDB.text();
  const double v = leadingNumber(t);
  // Non-numeric or out-of-range input puts the stored gain back into the box and raises nothing;
  // frequency and Q follow the same rule.
  if (isNumeric(t) && v >= kMinDb && v <= kMaxDb) {
    CurDB_ = v;
    DBChanged.emit(CurDB_);
  } else {
    showDb();
  }
}

void BandEditor::txtFEnter() {
  const std::string& t = txtF.text();
  const double v = leadingNumber(t);
  // Frequency is checked against the full band range kMinF..kMaxF, not an equalizer's own maximum.
  if (isNumeric(t) && v >= kMinF && v <= kMaxF) {
    CurF_ = v;
    FChanged.emit(CurF_);
  } else {
    txtF.setText(fText(CurF_));
  }
}

void BandEditor::txtQEnter() {
  const std::string& t = txtQ.text();
  const double v = leadingNumber(t);
  if (isNumeric(t) && v >= kMinQ && v <= kMaxQ) {
    CurQ_ = v;
    QChanged.emit(CurQ_);
  } else {
    txtQ.setText(qText(CurQ_));
  }
}

// ---- Step buttons ----

const Button& BandEditor::stepButton(StepButton button) const {
  switch (button) {
    case StepButton::kQDown: return Command1;
    case StepButton::kQUp: return Command2;
    case StepButton::kFDown: return Command3;
    case StepButton::kFUp: return Command4;
  }
  // Reached only for an enum value outside the four named buttons.
  return Command1;
}

bool BandEditor::stepPress(StepButton button) {
  // A disabled button, such as a Q button after setQEnabled(false), or a loop already running
  // refuses the press.
  if (busy_ || !stepButton(button).enabled()) return false;
  busy_ = true;
  looping_ = button;
  step(button);
  return true;
}

bool BandEditor::stepRepeat() {
  if (!busy_) return false;
  step(looping_);
  return busy_;  // a release handled during the step ends the loop
}

// The release arrives between two steps (or inside one), so the loop ends here.
void BandEditor::stepRelease() { busy_ = false; }

void BandEditor::step(StepButton button) {
  switch (button) {
    case StepButton::kQDown:
    case StepButton::kQUp: {
      const double delta = button == StepButton::kQUp ? 0.1 : -0.1;
      // Starts from the box's text, not CurQ_, so a value typed but not entered is stepped.
      txtQ.setText(qText(leadingNumber(txtQ.text()) + delta));
      // The box may run past the limits; the event carries the held value.
      CurQ_ = std::clamp(leadingNumber(txtQ.text()), kMinQ, kMaxQ);
      QChanged.emit(CurQ_);
      break;
    }
    case StepButton::kFDown:
    case StepButton::kFUp: {
      const double f = leadingNumber(txtF.text());
      const double s = frequencyStep(f);
      // With step 0 above 20000 Hz the box stays as it is, yet the event still fires with the
      // clamped box value.
      if (s > 0) txtF.setText(fText(button == StepButton::kFUp ? f + s : f - s));
      CurF_ = std::clamp(leadingNumber(txtF.text()), kMinF, kMaxF);
      FChanged.emit(CurF_);
      break;
    }
  }
}

}  // namespace kavel

// The vertical bars of the compressors and of the subwoofer's switching time,
// worked as an operator works them: arrow, track, wheel, keys and thumb all
// agree with the value shown and the frame sent, the largest value at the top.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <functional>
#include <string>

#include "window/rig.h"
#include "qt/dark_style.h"
#include "qt/main_window.h"

namespace kavel {
namespace {

using testing::hexBytes;

// Where a part of the bar lies, as the style draws it.
QRect partOf(QScrollBar* bar, QStyle::SubControl part) {
  // The option copies the bar's range, position, steps and inverted appearance, so the style
  // places each part where the bar itself paints it; if the bar draws its largest value at the
  // top, the arrow and page rectangles follow.
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  opt.upsideDown = bar->invertedAppearance();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
}

void mouse(QScrollBar* bar, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  // The event is sent straight to the bar and handled before sendEvent returns, so each check can
  // read the bar's value and the model as soon as a gesture ends.
  QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(bar, &e);
}

void clickAt(QScrollBar* bar, QPoint at) {
  // The press carries the left button in its button state and the release carries none, as a real
  // click does.
  mouse(bar, QEvent::MouseButtonPress, at, Qt::LeftButton);
  mouse(bar, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void wheel(QScrollBar* bar, int notches) {
  const QPoint at = bar->rect().center();
  // One notch is 120 units of angle delta. A positive y delta turns the wheel away from the
  // operator, so wheel(b, 1) is "wheel up".
  QWheelEvent e(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &e);
}

void key(QScrollBar* bar, Qt::Key k) {
  QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(bar, &e);
}

// The thumb pulled `dy` pixels (negative: up).
void drag(QScrollBar* bar, int dy) {
  // The press starts at the thumb's centre so that it grabs the thumb; a press elsewhere on the
  // track would page the value instead.
  const QPoint from = partOf(bar, QStyle::SC_ScrollBarSlider).center();
  mouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
  mouse(bar, QEvent::MouseMove, from + QPoint(0, dy), Qt::LeftButton);
  mouse(bar, QEvent::MouseButtonRelease, from + QPoint(0, dy), Qt::NoButton);
}

// One way of moving a bar, and whether it should raise the value.
struct Gesture {
  const char* name;
  std::function<void(QScrollBar*)> act;
  bool up;
};

// Each gesture must move the value by exactly one: the page gestures (track clicks, Page Up and
// Page Down) are held to the same single step as the arrows.
const Gesture kGestures[] = {
    {"arrow ▲", [](QScrollBar* b) { clickAt(b, partOf(b, QStyle::SC_ScrollBarSubLine).center()); },
     true},
    {"arrow ▼", [](QScrollBar* b) { clickAt(b, partOf(b, QStyle::SC_ScrollBarAddLine).center()); },
     false},
    {"track above the thumb",
     [](QScrollBar* b) { clickAt(b, partOf(b, QStyle::SC_ScrollBarSubPage).center()); }, true},
    {"track below the thumb",
     [](QScrollBar* b) { clickAt(b, partOf(b, QStyle::SC_ScrollBarAddPage).center()); }, false},
    {"wheel up", [](QScrollBar* b) { wheel(b, 1); }, true},
    {"wheel down", [](QScrollBar* b) { wheel(b, -1); }, false},
    {"key Up", [](QScrollBar* b) { key(b, Qt::Key_Up); }, true},
    {"key Down", [](QScrollBar* b) { key(b, Qt::Key_Down); }, false},
    {"key Page Up", [](QScrollBar* b) { key(b, Qt::Key_PageUp); }, true},
    {"key Page Down", [](QScrollBar* b) { key(b, Qt::Key_PageDown); }, false},
};

// A bar set from code to `start`, then moved one step up or down.
struct BarCase {
  const char* bar;
  const char* box;
  int panel;
  int start;
  const char* upText;
  const char* upFrame;
  const char* downText;
  const char* downFrame;
  Slider& (*model)(Form1&);
};

// panel is the index of the Command17 button that shows the bar. For VScroll1(0), starting at -2,
// a step up must give -1 and "-1dB", and a step down -3 and "-3dB", each with its own frame.
const BarCase kBars[] = {
    {"VScroll1(0)", "Text1(0)", 0, -2, "-1dB", "A5 67 35 31 31 30 04 02 03 01 06", "-3dB",
     "A5 67 35 31 31 30 04 02 03 03 08", [](Form1& f) -> Slider& { return f.panels.VScroll1[0]; }},
    {"VScroll1(1)", "Text1(1)", 0, 32, "52%", "A5 67 35 31 31 30 04 02 04 21 27", "49%",
     "A5 67 35 31 31 30 04 02 04 1F 25", [](Form1& f) -> Slider& { return f.panels.VScroll1[1]; }},
    {"VScroll1(2)", "Text1(2)", 0, 10, "11", "A5 67 35 31 31 30 04 02 05 0B 12", "9",
     "A5 67 35 31 31 30 04 02 05 09 10", [](Form1& f) -> Slider& { return f.panels.VScroll1[2]; }},
    {"VScroll1(3)", "Text1(3)", 0, 10, "11", "A5 67 35 31 31 30 04 02 06 0B 13", "9",
     "A5 67 35 31 31 30 04 02 06 09 11", [](Form1& f) -> Slider& { return f.panels.VScroll1[3]; }},
    {"VScroll2(0)", "Text6(0)", 1, -2, "-1dB", "A5 67 35 31 31 30 04 03 06 01 0A", "-3dB",
     "A5 67 35 31 31 30 04 03 06 03 0C", [](Form1& f) -> Slider& { return f.panels.VScroll2[0]; }},
    {"VScroll2(3)", "Text6(3)", 1, 10, "11", "A5 67 35 31 31 30 04 03 09 0B 17", "9",
     "A5 67 35 31 31 30 04 03 09 09 15", [](Form1& f) -> Slider& { return f.panels.VScroll2[3]; }},
    {"VScroll3", "Text18", 4, 3, "4s", "A5 67 35 31 31 30 04 08 09 03 14", "2s",
     "A5 67 35 31 31 30 04 08 09 01 12", [](Form1& f) -> Slider& { return f.panels.VScroll3; }},
};

struct Fixture {
  // The rig goes online and the processor is attached before the window shows, so every frame the
  // window causes reaches processor.frames.
  Fixture() {
    applyDarkStyle(*qApp);
    rig.goOnline();
    rig.attach(processor);
    window.show();
  }
  template <typename W>
  W* widget(const char* name) {
    W* w = window.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::vector<Bytes> sent() {
    // Advancing the virtual clock 300 ms lets frames still waiting go out first. The swap empties
    // processor.frames, so one call both returns and discards everything sent so far.
    rig.clock.advance(300);
    std::vector<Bytes> out;
    out.swap(processor.frames);
    return out;
  }
  // rig is declared before window, so rig.form exists when MainWindow takes it.
  testing::Rig rig{false};
  testing::Processor processor;
  MainWindow window{rig.form};
};

TEST(ScrollBars, EveryGestureMovesValueThumbAndFrameTheSameWay) {
  Fixture f;
  for (const BarCase& c : kBars) {
    // The panel's button is clicked first so its bar is shown before its parts are measured.
    f.rig.form.Command17[c.panel].click();
    QScrollBar* bar = f.widget<QScrollBar>(c.bar);
    QLineEdit* box = f.widget<QLineEdit>(c.box);
    ASSERT_TRUE(bar && box);
    Slider& model = c.model(f.rig.form);
    for (const Gesture& g : kGestures) {
      SCOPED_TRACE(std::string(c.bar) + ", " + g.name);
      model.setValue(c.start);
      // Frames caused by setting the value from code are drained here, so the final check sees
      // only the gesture's frame.
      f.sent();
      const int thumbTop = partOf(bar, QStyle::SC_ScrollBarSlider).top();
      g.act(bar);
      EXPECT_EQ(model.value(), c.start + (g.up ? 1 : -1));
      EXPECT_EQ(box->text().toStdString(), g.up ? c.upText : c.downText);
      const int moved = partOf(bar, QStyle::SC_ScrollBarSlider).top() - thumbTop;
      // Screen y grows downward: a raised value must give a negative move, and a lowered value a
      // positive one.
      EXPECT_TRUE(g.up ? moved < 0 : moved > 0) << "thumb moved " << moved;
      // Exactly one frame is expected per gesture, not one per event.
      EXPECT_EQ(f.sent(), std::vector<Bytes>{hexBytes(g.up ? c.upFrame : c.downFrame)});
    }
  }
}

TEST(ScrollBars, LargestValueAtTheTopAndTheThumbDragsAlong) {
  Fixture f;
  f.rig.form.Command17[0].click();
  QScrollBar* bar = f.widget<QScrollBar>("VScroll1(0)");
  Slider& limiter = f.rig.form.panels.VScroll1[0];
  limiter.setValue(0);
  const int top = partOf(bar, QStyle::SC_ScrollBarSlider).top();
  // -30 is the low end used here; with the largest value at the top, the thumb sits lower than it
  // does at 0.
  limiter.setValue(-30);
  EXPECT_GT(partOf(bar, QStyle::SC_ScrollBarSlider).top(), top);
  f.sent();

  // Pulling the thumb up half the groove must land strictly between the two ends, not on either
  // one.
  drag(bar, -(partOf(bar, QStyle::SC_ScrollBarGroove).height() / 2));
  EXPECT_GT(limiter.value(), -30);
  EXPECT_LT(limiter.value(), 0);
  EXPECT_EQ(f.widget<QLineEdit>("Text1(0)")->text().toStdString(),
            std::to_string(limiter.value()) + "dB");
  const std::vector<Bytes> frames = f.sent();
  ASSERT_FALSE(frames.empty());
  // Index 9 of the frame carries the value's magnitude: a value of -1 gives byte 01, as in the
  // table's up frame for VScroll1(0).
  EXPECT_EQ(frames.back()[9], Byte(-limiter.value()));

  // At the top, ▲ has nowhere to go: nothing changes, nothing is sent.
  limiter.setValue(0);
  // Both ▲ and Key_Up are tried at the top.
  clickAt(bar, partOf(bar, QStyle::SC_ScrollBarSubLine).center());
  key(bar, Qt::Key_Up);
  EXPECT_EQ(limiter.value(), 0);
  EXPECT_TRUE(f.sent().empty());
}

}  // namespace
}  // namespace kavel

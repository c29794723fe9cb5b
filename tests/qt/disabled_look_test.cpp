// Under the dark style a disabled control looks disabled: the echo sliders
// that 关 switches off, and every other kind of control, paint differently
// when disabled than when enabled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <functional>
#include <memory>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "qt/dark_style.h"
#include "qt/main_window.h"
#include "window/scripted_dialogs.h"

namespace kavel {
namespace {

// The pixels of `w` that differ between its enabled and disabled look.
int changedPixels(QWidget* w) {
  w->setEnabled(true);
  const QImage on = w->grab().toImage();
  w->setEnabled(false);
  const QImage off = w->grab().toImage();
  w->setEnabled(true);
  int changed = 0;
  for (int y = 0; y < on.height(); ++y)
    for (int x = 0; x < on.width(); ++x) changed += on.pixel(x, y) != off.pixel(x, y);
  return changed;
}

struct Kind {
  const char* name;
  std::function<QWidget*()> make;
};

TEST(DisabledLook, EveryKindOfControlChangesWhenDisabled) {
  applyDarkStyle(*qApp);
  const Kind kinds[] = {
      {"slider",
       [] {
         auto* s = new QSlider(Qt::Horizontal);
         s->setRange(0, 100);
         s->setValue(60);
         return s;
       }},
      {"scroll bar",
       [] {
         auto* s = new QScrollBar(Qt::Vertical);
         s->setRange(0, 10);
         return s;
       }},
      {"button", [] { return new QPushButton("开"); }},
      {"option button", [] { return new QRadioButton("模式 1"); }},
      {"check box", [] { return new QCheckBox("话筒反馈抑制开关"); }},
      {"list", [] {
         auto* c = new QComboBox;
         c->addItem("单声道回声");
         return c;
       }},
      {"text box", [] { return new QLineEdit("4.25KHZ"); }},
  };
  for (const Kind& k : kinds) {
    std::unique_ptr<QWidget> w(k.make());
    w->resize(120, 60);
    // A sizeable share of the control changes, not a stray pixel.
    EXPECT_GT(changedPixels(w.get()), 120) << k.name;
  }
}

// The effect panel's echo sliders as 关 leaves them, each next to a live one.
TEST(DisabledLook, EchoSlidersSwitchedOffLookSwitchedOff) {
  VirtualClock clock;
  MemoryPort port(clock);
  ScriptedDialogs dialogs;
  Form1 form(port, clock, dialogs);
  form.applySkin = [] { applyDarkStyle(*qApp); };
  form.Form_Load();
  MainWindow window(form);
  window.show();
  form.Command17[2].click();
  form.panels.Combo1.choose(0);  // 关
  auto* slider = window.findChild<QSlider*>("HcSlide1(0)");
  ASSERT_NE(slider, nullptr);
  EXPECT_FALSE(slider->isEnabled());
  const QImage off = slider->grab().toImage();
  form.panels.HcSlide1[0].setEnabled(true);
  EXPECT_NE(slider->grab().toImage(), off);
}

}  // namespace
}  // namespace kavel

/*
 * Builds Qt widgets for the core's control models and keeps each one in step with its model.
 * mirror connects a refresh to the model's changed signal. On each change the refresh applies the
 * shared properties through applyCommon, then the widget's own text, range, value or style.
 * Operator actions flow the other way, through Qt signals into calls such as click, moveTo, toggle
 * or choose. Where a refresh sets a value, a QSignalBlocker stops the widget from reporting that
 * value back as an operator move.
 */
#include "qt/control_views.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace kavel {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QString css(Rgb c) { return QString("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b); }

// Relative luminance of a colour, 0 (black) to 1 (white).
double luminance(Rgb c) {
  // Turns an 8-bit channel into linear light: a straight division below the 0.03928 threshold, a
  // 2.4 power curve above it.
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  // Channel weights for relative luminance; green counts most.
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Black or white, whichever contrasts more with `back`.
Rgb textOn(Rgb back) {
  const double l = luminance(back);
  // Compares the contrast ratio against black with the ratio against white. For grey
  // (128,128,128), L≈0.216: black gives 0.266/0.05≈5.3 and white 1.05/0.266≈3.9, so the text is
  // black.
  return (l + 0.05) / 0.05 > 1.05 / (l + 0.05) ? colors::black : colors::white;
}

// Each channel is clamped on its own, so shading near white or black saturates rather than
// wrapping.
Rgb shade(Rgb c, int delta) {
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  return {clamp(c.r + delta), clamp(c.g + delta), clamp(c.b + delta)};
}

// Gives a raised look: the border is 40 darker and the top and left edges 50 lighter. The pressed
// face takes the dark shade, so (200,200,200) shows borders (160,160,160) and (250,250,250).
QString buttonStyle(Rgb back) {
  return QString(
             "QPushButton { background: %1; color: %2; border: 1px solid %3;"
             " border-top-color: %4; border-left-color: %4; border-radius: 2px;"
             " padding: 0px 2px; }"
             "QPushButton:pressed { background: %3; }"
             "QPushButton:disabled { color: rgb(140,140,140); }"
             "QPushButton:focus { border-color: rgb(0,150,255); }")
      .arg(css(back), css(textOn(back)), css(shade(back, -40)), css(shade(back, 50)));
}

// Calls `refresh` now and after every change of the model, for as long as
// the widget lives.
template <typename W, typename M, typename F>
void mirror(W* widget, M& model, F refresh) {
  // The connection stays on the model after the widget dies; the guard turns each later call into
  // a no-op. The model is held by reference, so it must outlive the connection.
  QPointer<W> guard(widget);
  auto apply = [guard, &model, refresh] {
    if (!guard) return;
    applyCommon(guard, model);
    refresh(guard.data());
  };
  model.changed.connect(apply);
  // Runs once at once, so the widget starts out showing the model's state.
  apply();
}

}  // namespace

void applyCommon(QWidget* widget, const Control& model) {
  const Geometry& g = model.geometry();
  widget->setGeometry(g.left, g.top, g.width, g.height);
  widget->setVisible(model.visible());
  widget->setEnabled(model.enabled());
  QFont font = widget->font();
  font.setBold(model.bold());
  font.setPointSize(model.fontPoints());
  widget->setFont(font);
}

QLabel* makeLabel(QWidget* parent, Label& model) {
  auto* w = new QLabel(parent);
  bindLabel(w, model);
  return w;
}

void bindLabel(QLabel* w, Label& model) {
  w->setObjectName(q(model.name()));
  mirror(w, model, [&model](QLabel* l) {
    l->setText(q(model.caption()));
    l->setStyleSheet("background: transparent; color: " + css(model.foreColor()) + ";");
    // Autosize widens the label to fit its text and keeps the model's height.
    if (model.autoSize()) l->resize(l->sizeHint().width(), l->height());
  });
}

QPushButton* makeButton(QWidget* parent, Button& model) {
  auto* w = new QPushButton(parent);
  w->setObjectName(q(model.name()));
  // The button takes focus by Tab only, so a mouse click leaves focus where it was.
  w->setFocusPolicy(Qt::TabFocus);
  QObject::connect(w, &QPushButton::clicked, [&model] { model.click(); });
  mirror(w, model, [&model](QPushButton* b) {
    b->setText(q(model.caption()));
    b->setStyleSheet(buttonStyle(model.backColor()));
  });
  return w;
}

QScrollBar* makeScrollBar(QWidget* parent, Slider& model) {
  auto* w = new QScrollBar(Qt::Vertical, parent);
  w->setObjectName(q(model.name()));
  w->setPageStep(1);
  // A Qt scroll bar has its minimum at the top, and its arrow, track, wheel
  // and keys all move towards the top by lowering the value. The bar holds
  // the model's value negated, so that the largest value sits at the top and
  // every way of moving up raises the value shown.
  QObject::connect(w, &QScrollBar::valueChanged, [&model, w](int v) {
    // Undoes the negation: model range 0..100 with value 30 gives bar range -100..0 at -30. One
    // step up to -31 calls moveTo(31).
    if (!w->signalsBlocked()) model.moveTo(-v);
  });
  mirror(w, model, [&model](QScrollBar* s) {
    const QSignalBlocker block(s);
    s->setRange(-model.max(), -model.min());
    s->setValue(-model.value());
  });
  return w;
}

QCheckBox* makeCheckBox(QWidget* parent, CheckBox& model) {
  auto* w = new QCheckBox(parent);
  w->setObjectName(q(model.name()));
  QObject::connect(w, &QCheckBox::clicked, [&model] { model.toggle(); });
  mirror(w, model, [&model](QCheckBox* c) {
    const QSignalBlocker block(c);
    c->setText(q(model.caption()));
    // Any non-zero value shows as checked.
    c->setChecked(model.value() != 0);
    QPalette pal = c->palette();
    pal.setColor(QPalette::WindowText,
                 QColor(model.foreColor().r, model.foreColor().g, model.foreColor().b));
    c->setPalette(pal);
  });
  return w;
}

QRadioButton* makeOptionButton(QWidget* parent, OptionButton& model) {
  auto* w = new QRadioButton(parent);
  w->setObjectName(q(model.name()));
  w->setAutoExclusive(false);
  QObject::connect(w, &QRadioButton::clicked, [&model] { model.choose(); });
  mirror(w, model, [&model](QRadioButton* r) {
    const QSignalBlocker block(r);
    r->setText(q(model.caption()));
    r->setChecked(model.value());
    QPalette pal = r->palette();
    pal.setColor(QPalette::WindowText,
                 QColor(model.foreColor().r, model.foreColor().g, model.foreColor().b));
    r->setPalette(pal);
  });
  return w;
}

QProgressBar* makeProgressBar(QWidget* parent, ProgressBar& model) {
  auto* w = new QProgressBar(parent);
  w->setObjectName(q(model.name()));
  w->setTextVisible(false);
  mirror(w, model, [&model](QProgressBar* p) {
    // The range starts at 0, so the bar shows value out of maximum.
    p->setRange(0, model.maximum());
    p->setValue(model.value());
  });
  return w;
}

QSlider* makeSlider(QWidget* parent, Slider& model, Qt::Orientation orientation) {
  auto* w = new QSlider(orientation, parent);
  w->setObjectName(q(model.name()));
  // Only the operator's moves reach the model; positions set from code
  // arrive through the mirror with the signals blocked.
  QObject::connect(w, &QSlider::valueChanged, [&model, w](int v) {
    if (!w->signalsBlocked()) model.moveTo(v);
  });
  mirror(w, model, [&model](QSlider* s) {
    const QSignalBlocker block(s);
    s->setRange(model.min(), model.max());
    s->setValue(model.value());
  });
  return w;
}

QLineEdit* makeTextBox(QWidget* parent, TextBox& model) {
  auto* w = new QLineEdit(parent);
  w->setObjectName(q(model.name()));
  QObject::connect(w, &QLineEdit::textEdited,
                   [&model](const QString& t) { model.type(t.toStdString()); });
  QObject::connect(w, &QLineEdit::returnPressed, [&model] { model.enterPressed.emit(); });
  mirror(w, model, [&model](QLineEdit* e) {
    const QString text = q(model.text());
    // Skipping equal text keeps the cursor where it is, since setText would move it to the end
    // while the operator types.
    if (e->text() != text) e->setText(text);
  });
  return w;
}

QLineEdit* makeValueBox(QWidget* parent, TextBox& model) {
  QLineEdit* w = makeTextBox(parent, model);
  w->setReadOnly(true);
  w->setFocusPolicy(Qt::NoFocus);
  w->setAlignment(Qt::AlignCenter);
  w->setTextMargins(0, 0, 0, 0);
  // A dark read-out, unlike the boxes an operator types into.
  w->setStyleSheet(
      "QLineEdit { background: rgb(24,24,24); color: rgb(120,230,255); border: 1px solid "
      "rgb(40,40,40);"
      " border-bottom-color: rgb(140,140,140); border-right-color: rgb(140,140,140); padding: 0px; "
      "}");
  return w;
}

QGroupBox* makeGroupBox(QWidget* parent, Control& model) {
  auto* w = new QGroupBox(parent);
  w->setObjectName(q(model.name()));
  // The frame ignores the mouse, so clicks over its area reach the controls drawn with it.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  mirror(w, model, [&model](QGroupBox* g) {
    g->setTitle(q(model.caption()));
    g->setStyleSheet(
        "QGroupBox { color: " + css(model.foreColor()) +
        "; border: 1px solid rgb(70,70,70); border-radius: 3px; margin-top: 8px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0px 3px; }");
    // Lowering on every refresh keeps the frame behind its sibling controls, including ones
    // created after it.
    g->lower();
  });
  return w;
}

QComboBox* makeComboBox(QWidget* parent, ComboBox& model,
                        std::function<QString(const QString&)> tooltip) {
  auto* w = new QComboBox(parent);
  w->setObjectName(q(model.name()));
  // activated fires only on the operator's choice, not on the refresh's setCurrentIndex.
  QObject::connect(w, &QComboBox::activated, [&model](int i) { model.choose(i); });
  mirror(w, model, [&model, tooltip](QComboBox* c) {
    const QSignalBlocker block(c);
    // The list is rebuilt whole on each change, so the widget always holds exactly the model's
    // items.
    c->clear();
    for (const std::string& item : model.items()) {
      c->addItem(q(item));
      if (tooltip) c->setItemData(c->count() - 1, tooltip(q(item)), Qt::ToolTipRole);
    }
    c->setCurrentIndex(model.listIndex());
    // Without a tooltip function or with empty text, the box has no tooltip.
    c->setToolTip(tooltip && !model.text().empty() ? tooltip(q(model.text())) : QString());
  });
  return w;
}

void bindAction(QAction* action, MenuItem& model) {
  QObject::connect(action, &QAction::triggered, [&model] { model.click(); });
  // A QAction is not a QWidget, so applyCommon does not apply; only caption, enabled state and
  // visibility are mirrored.
  QPointer<QAction> guard(action);
  auto apply = [guard, &model] {
    if (!guard) return;
    guard->setText(q(model.caption()));
    guard->setEnabled(model.enabled());
    guard->setVisible(model.visible());
  };
  model.changed.connect(apply);
  apply();
}

void makeCompressor(QWidget* parent, Control& frame, ControlArray<Label>& labels,
                    ControlArray<Slider>& bars, ControlArray<TextBox>& boxes) {
  makeGroupBox(parent, frame);
  // Uses indexes 0 to 3 of each array, so every array must hold at least four controls.
  for (int i = 0; i < 4; ++i) {
    makeLabel(parent, labels[i])->setAlignment(Qt::AlignCenter);
    makeScrollBar(parent, bars[i]);
    makeValueBox(parent, boxes[i]);
  }
}

}  // namespace kavel

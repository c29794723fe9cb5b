/*
 * Shows the port's traffic as a table over a TraceModel, fed by a listener that the constructor
 * adds to the TracedPort and the destructor removes. Each event goes through take, which drops it
 * while paused, appends it to the model and follows the newest row only when the view was already
 * at its end. The pause, clear and save buttons act on paused_ and the model. After each change,
 * showCount refreshes the row-count label.
 */
#include "qt/trace_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <iterator>

#include "window/trace_file.h"

namespace kavel {

namespace {

// The pause button's two captions: setPaused swaps between them, so the button always names the
// action a click will take.
constexpr const char* kPause = "暂停";
constexpr const char* kResume = "继续";

// Widths that fit a time of seven digits, the direction and a 17-byte frame;
// the meaning takes the rest. Fixed, so that a long table opens at once.
constexpr int kColumnWidths[] = {80, 64, 380};

// Parented to `parent`, so Qt deletes the button with the window.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

TraceWindow::TraceWindow(TracedPort& port, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), port_(port), dialogs_(dialogs) {
  setWindowTitle(kTitle);
  setObjectName("traceWindow");
  resize(900, 520);

  table_ = new QTableView(this);
  table_->setObjectName("traceTable");
  table_->setModel(&model_);
  table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->setShowGrid(false);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row is one font line plus 4 pixels high and fixed, so the view need not measure each row
  // of a long table.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
    table_->setColumnWidth(c, kColumnWidths[c]);
  table_->horizontalHeader()->setStretchLastSection(true);

  pause_ = button(this, "tracePause", kPause);
  auto* clear = button(this, "traceClear", "清除");
  auto* saveButton = button(this, "traceSave", "保存…");
  count_ = new QLabel(this);
  count_->setObjectName("traceCount");
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(pause_), static_cast<QWidget*>(clear),
                     static_cast<QWidget*>(saveButton)})
    buttons->addWidget(w);
  buttons->addStretch();
  buttons->addWidget(count_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);

  // Clearing only empties the model: the listener stays, so new events keep arriving unless
  // paused.
  connect(pause_, &QPushButton::clicked, this, [this] { setPaused(!paused_); });
  connect(clear, &QPushButton::clicked, this, [this] {
    model_.clear();
    showCount();
  });
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  // Added last, once table_ and count_ exist, because take uses both.
  listener_ = port_.addListener([this](const TraceEvent& e) { take(e); });
  showCount();
}

// Without this the port would keep calling take on a destroyed window.
TraceWindow::~TraceWindow() { port_.removeListener(listener_); }

void TraceWindow::take(const TraceEvent& event) {
  if (paused_) return;
  // New lines scroll into view unless the operator has scrolled up to read.
  QScrollBar* bar = table_->verticalScrollBar();
  // Checked before adding, since the new row raises the maximum and the view would no longer count
  // as at its end.
  const bool atEnd = bar->value() == bar->maximum();
  model_.add(event);
  if (atEnd) table_->scrollToBottom();
  showCount();
}

void TraceWindow::setPaused(bool paused) {
  paused_ = paused;
  pause_->setText(paused ? kResume : kPause);
  showCount();
}

void TraceWindow::save() { saveTraceFile(dialogs_, fileName_, model_.text()); }

void TraceWindow::showCount() {
  // For example "120 行" becomes "120 行, 已暂停" while paused.
  QString text = QString("%1 行").arg(model_.rowCount());
  if (paused_) text += ", 已暂停";
  count_->setText(text);
}

}  // namespace kavel

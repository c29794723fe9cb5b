#pragma once
// 通信记录: every chunk of bytes the editor writes to the processor and
// receives from it, with the time in ms, the direction, the bytes and what
// they mean. A window of its own that may stay open while the operator
// works; 暂停 stops taking new lines until 继续, 清除 empties it, 保存…
// writes its lines into a text file.
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <string>

#include "protocol/traced_port.h"
#include "qt/trace_model.h"

namespace kavel {

class Dialogs;

class TraceWindow : public QWidget {
 public:
  static constexpr const char* kTitle = "通信记录";

  // Takes every event of `port` from now on, as long as the window lives.
  TraceWindow(TracedPort& port, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TraceWindow() override;

  const TraceModel& model() const { return model_; }

 private:
  void take(const TraceEvent& event);
  void setPaused(bool paused);
  void save();
  void showCount();

  TracedPort& port_;
  Dialogs& dialogs_;
  int listener_ = 0;
  bool paused_ = false;
  std::string fileName_ = "通信记录.txt";
  TraceModel model_;
  QTableView* table_ = nullptr;
  QPushButton* pause_ = nullptr;
  QLabel* count_ = nullptr;
};

}  // namespace kavel

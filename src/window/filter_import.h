#pragma once
// 导入滤波器… in an equalizer graph's menu: a room-measurement program's
// filter file chosen in the file dialog, its report shown before anything
// is sent, and on OK each band's values typed into its band editor as an
// operator types them, one command at a time while online.
#include <deque>
#include <memory>
#include <string>

#include "unit/front.h"
#include "link/clock.h"
#include "device/equalizers.h"

namespace kavel {

class Form1;

class FilterImport {
 public:
  static constexpr const char* kMenuText = "导入滤波器…";
  static constexpr const char* kTitle = "导入滤波器";

  // The form outlives the import.
  explicit FilterImport(Form1& form);

  // The menu entry on the graph of `eq`. While an earlier import is still
  // typing its bands, nothing happens.
  void choose(Eq eq);
  bool running() const { return !pending_.empty(); }

 private:
  // Types the next values, each once the command before it is retired.
  void step();

  Form1& form_;
  std::unique_ptr<Timer> timer_;
  std::deque<Front::Action> pending_;
  std::string fileName_;  // the file chosen last; the dialog starts with it
};

}  // namespace kavel

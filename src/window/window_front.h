#pragma once
// The window as a Front: runs act on its panels through the binding table,
// recall with its option buttons' captions and hidden panels, load and save
// preset files as its buttons do, and make settings as the operator's
// clicks and typing would. Its boxes are held back while a run goes on.
#include "unit/front.h"

namespace kavel {

class Form1;

class WindowFront final : public Front {
 public:
  explicit WindowFront(Form1& form) : f_(form) {}
  LinkSession& session() override;
  WritableValues& values() override;
  void recall(int mode) override;
  std::optional<std::string> savePreset(const std::string& path) override;
  std::optional<LoadRefusal> loadPreset(const std::string& path) override;
  void importPreset(const PresetSnapshot& preset) override;
  std::vector<Action> actions(const Setting& setting) override;
  DialogsRelay* boxes() override;

 private:
  Form1& f_;
};

}  // namespace kavel

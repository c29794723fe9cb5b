/*
 * Connects each parameter's control to a handler chosen by its edit kind, in one pass over the
 * parameter table. Every handler ends in editParameter with the form's values and session. The
 * handlers hold the form by reference.
 */
#include "panels/control_handlers.h"

#include "panels/parameter_bindings.h"
#include "unit/edits.h"
#include "window/form1.h"

namespace kavel {

namespace {

void edit(Form1& f, ParamId id, int value) { editParameter(f.values, f.session, id, value); }

// A two-state control turns over: a toggle, a phase, a bypass, a shelf switch.
void turnOver(Form1& f, ParamId id) { edit(f, id, f.values.position(id) != 0 ? 0 : 1); }

void connectControl(Form1& f, const Param& p) {
  const ParamId id = p.id;
  switch (p.edit) {
    case Edit::Slider:
      sliderOf(f, id).moved.connect([&f, id](int position) { edit(f, id, position); });
      return;
    case Edit::Toggle:
    case Edit::Bypass:
    case Edit::Shelf:
      static_cast<Button&>(controlOf(f, id)).clicked.connect([&f, id] { turnOver(f, id); });
      return;
    case Edit::CheckBox: {
      auto& box = static_cast<CheckBox&>(controlOf(f, id));
      box.clicked.connect([&f, &box, id] { edit(f, id, box.value()); });
      return;
    }
    case Edit::KeyShift:
      // Thirteen buttons, Ybcnd[0] to Ybcnd[12], all edit this one parameter, each with the value
      // MusicPanel::keyShift gives for its index.
      for (int i = 0; i <= 12; ++i)
        f.panels.Ybcnd[i].clicked.connect([&f, id, i] { edit(f, id, MusicPanel::keyShift(i)); });
      return;
    case Edit::List: {
      auto& list = static_cast<ComboBox&>(controlOf(f, id));
      list.clicked.connect([&f, &list, id] { edit(f, id, list.listIndex()); });
      return;
    }
    case Edit::Cycle:
      static_cast<Button&>(controlOf(f, id)).clicked.connect([&f, id] { edit(f, id, nextMusicInputPosition(f.values.text(id))); });
      return;
  }
}

}  // namespace

void connectParameterControls(Form1& f) {
  for (const Param& p : parameters()) connectControl(f, p);
}

}  // namespace kavel

#include "panels/control_handlers.h"

#include "protocol/catalogue.h"
#include "device/codecs.h"
#include "device/display_texts.h"
#include "protocol/send_scheduler.h"
#include "panels/parameter_bindings.h"
#include "window/form1.h"

namespace kavel {

void startCommand(Form1& f, int command, int row) {
  const Command* c = findCommand(command);
  if (c && c->sets == Sets::RowCode && f.online()) {
    f.state.paramCode = c->rowCodes.at(row);
    f.state.paramIndex = Integer(row);
  }
  requestCommand(f.session, command);
}

void startCommand(Form1& f, ParamId id) {
  const int kind = param(id).command.kind;
  const Command* c = findCommand(kind);
  int row = 0;
  while (c && row + 1 < int(c->params.size()) && c->params[row] != id) ++row;
  startCommand(f, kind, row);
}

void connectSliderGroup(Form1& f, std::span<const ParamId> ids) {
  for (ParamId id : ids) {
    sliderOf(f, id).moved.connect([&f, ids, id](int) {
      Slider& slider = sliderOf(f, id);
      if (const auto ceiling = param(id).ceiling) {
        const double most = leadingNumber(boxOf(f, *ceiling).text());
        if (most < slider.value()) slider.setValue(int(most));
      }
      for (ParamId r : ids) boxOf(f, r).setText(param(r).codec.text(sliderOf(f, r).value()));
      startCommand(f, id);
    });
  }
}

void connectPhaseButton(Form1& f, ParamId phase, int first) {
  auto& button = static_cast<Button&>(controlOf(f, phase));
  const int command = param(phase).command.kind;
  button.clicked.connect([&f, &button, first, command] {
    const bool toFirst = leadingNumber(button.caption()) != first;
    const int degrees = toFirst ? first : (first == 0 ? 180 : 0);
    button.setCaption(degrees == 180 ? kPhase180 : kPhase0);
    f.state.paramCode = degrees == 180 ? kSwitchOn : kSwitchOff;
    requestCommand(f.session, command);
  });
}

}  // namespace kavel

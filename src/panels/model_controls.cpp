/*
 * Lists the controls whose visibility follows one parameter each, and shows or hides them for a
 * device model. applyModel looks up the model by column in kDeviceModels and asks editorShows
 * whether that model's editor shows the parameter. keepPanelsPlaced walks the same table to place
 * the panels again when one of these controls changes visibility.
 */
#include "panels/model_controls.h"

#include "protocol/device_models.h"
#include "window/form1.h"

namespace kavel {

const std::vector<ModelControl>& modelControls() {
  using P = ParamId;
  // Built once, on the first call. Parameters repeat so that a group switches together: KeyLock
  // drives a label and a button, while MicLowPass and SubLowCut each drive a label, a box and a
  // slider.
  static const std::vector<ModelControl> table = {
      {"Check1", [](Form1& f) -> Control& { return f.panels.Check1; }, P::MicFeedbackSuppress},
      {"Label12", [](Form1& f) -> Control& { return f.panels.Label12; }, P::KeyLock},
      {"dcButton10", [](Form1& f) -> Control& { return f.panels.dcButton10; }, P::KeyLock},
      {"dcButton8", [](Form1& f) -> Control& { return f.panels.dcButton8; }, P::MusicEqLhPass},
      {"dcButton9", [](Form1& f) -> Control& { return f.panels.dcButton9; }, P::MusicEqBypass},
      {"dcButton7", [](Form1& f) -> Control& { return f.panels.dcButton7; }, P::MicEqBypass},
      {"Command10", [](Form1& f) -> Control& { return f.panels.Command10; }, P::MicEqLhPass},
      {"Label1(3)", [](Form1& f) -> Control& { return f.Label1[3]; }, P::MicLowPass},
      {"Text20", [](Form1& f) -> Control& { return f.panels.Text20; }, P::MicLowPass},
      {"ctSlide11", [](Form1& f) -> Control& { return f.panels.ctSlide11; }, P::MicLowPass},
      {"Label7(20)", [](Form1& f) -> Control& { return f.panels.Label7[20]; }, P::SubLowCut},
      {"Text12(2)", [](Form1& f) -> Control& { return f.panels.Text12[2]; }, P::SubLowCut},
      {"ctSlide4(2)", [](Form1& f) -> Control& { return f.panels.ctSlide4[2]; }, P::SubLowCut},
  };
  return table;
}

void applyModel(Form1& form, int column) {
  // column is used as an index without a check, so it must lie within kDeviceModels.
  const DeviceModel& model = kDeviceModels[column];
  for (const ModelControl& m : modelControls())
    m.control(form).setVisible(editorShows(param(m.follows), model.deviceModel, model.altModel3));
}

}  // namespace kavel

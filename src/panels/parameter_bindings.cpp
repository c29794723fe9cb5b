/*
 * Maps each ParamId to functions that reach its control, slider and value box on a given Form1.
 * The lookup goes through a constant table that is indexed by the enum's value. Each entry holds
 * captureless lambdas, which decay to plain function pointers, so the table holds no form and any
 * form can be passed at call time. binding finds an entry, and controlOf, sliderOf and boxOf call
 * that entry's function on the form. The table's order must follow ParamId's, and the size check
 * is the only compile-time guard on it.
 */
#include "panels/parameter_bindings.h"

#include "window/form1.h"

namespace kavel {

namespace {

using P = ParamId;

// Each macro wraps a member expression of the form f in a lambda with no captures; only a
// captureless lambda converts to the function-pointer fields of ParamBinding.
#define CONTROL(expr) [](Form1& f) -> Control& { return expr; }
#define SLIDER(expr) [](Form1& f) -> Slider& { return expr; }
#define BOX(expr) [](Form1& f) -> TextBox& { return expr; }

// In the order of ParamId.
const ParamBinding kBindings[] = {
    {.id = P::MicVolume, .slider = SLIDER(f.M_VSlide1), .box = BOX(f.M_Vtxt)},
    {.id = P::MicHighPass, .slider = SLIDER(f.panels.MdSlide1), .box = BOX(f.panels.MdTxt)},
    {.id = P::MicLowPass, .slider = SLIDER(f.panels.ctSlide11), .box = BOX(f.panels.Text20)},
    {.id = P::MicPhase, .control = CONTROL(f.panels.Command3)},
    {.id = P::MicFeedbackSuppress, .control = CONTROL(f.panels.Check1)},
    {.id = P::MicLimitThreshold, .slider = SLIDER(f.panels.VScroll1[0]), .box = BOX(f.panels.Text1[0])},
    {.id = P::MicCompRatio, .slider = SLIDER(f.panels.VScroll1[1]), .box = BOX(f.panels.Text1[1])},
    {.id = P::MicCompRelease, .slider = SLIDER(f.panels.VScroll1[2]), .box = BOX(f.panels.Text1[2])},
    {.id = P::MicCompAttack, .slider = SLIDER(f.panels.VScroll1[3]), .box = BOX(f.panels.Text1[3])},
    {.id = P::MicEqBypass, .control = CONTROL(f.panels.dcButton7)},
    {.id = P::MicEqLhPass, .control = CONTROL(f.panels.Command10)},
    {.id = P::MusicVolume, .slider = SLIDER(f.Yvslide1), .box = BOX(f.Text2)},
    {.id = P::MusicHighPass, .slider = SLIDER(f.panels.ctSlide10), .box = BOX(f.panels.Text19)},
    {.id = P::MusicPhase, .control = CONTROL(f.panels.Command4)},
    {.id = P::MusicBalance, .slider = SLIDER(f.panels.YpSlide1), .box = BOX(f.panels.Text4)},
    {.id = P::MusicKeyShift, .control = CONTROL(f.panels.Ybcnd[0]), .box = BOX(f.panels.Text5)},
    {.id = P::MusicToLr, .slider = SLIDER(f.panels.ySlide1[0]), .box = BOX(f.panels.Text3[0])},
    {.id = P::MicToLr, .slider = SLIDER(f.panels.ySlide1[1]), .box = BOX(f.panels.Text3[1])},
    {.id = P::EffectToLr, .slider = SLIDER(f.panels.ySlide1[2]), .box = BOX(f.panels.Text3[2])},
    {.id = P::MusicLimitThreshold, .slider = SLIDER(f.panels.VScroll2[0]), .box = BOX(f.panels.Text6[0])},
    {.id = P::MusicCompRatio, .slider = SLIDER(f.panels.VScroll2[1]), .box = BOX(f.panels.Text6[1])},
    {.id = P::MusicCompRelease, .slider = SLIDER(f.panels.VScroll2[2]), .box = BOX(f.panels.Text6[2])},
    {.id = P::MusicCompAttack, .slider = SLIDER(f.panels.VScroll2[3]), .box = BOX(f.panels.Text6[3])},
    {.id = P::MusicEqBypass, .control = CONTROL(f.panels.dcButton9)},
    {.id = P::MusicEqLhPass, .control = CONTROL(f.panels.dcButton8)},
    {.id = P::EffectVolume, .slider = SLIDER(f.ctSlide1[0]), .box = BOX(f.Text8[0])},
    {.id = P::EffectMix, .slider = SLIDER(f.ctSlide1[1]), .box = BOX(f.Text8[1])},
    {.id = P::EchoMode, .control = CONTROL(f.panels.Combo1)},
    {.id = P::EchoPhase, .control = CONTROL(f.panels.Command5)},
    {.id = P::EchoDelay, .slider = SLIDER(f.panels.HcSlide1[0]), .box = BOX(f.panels.Text7[0])},
    {.id = P::EchoSpeed, .slider = SLIDER(f.panels.HcSlide1[1]), .box = BOX(f.panels.Text7[1])},
    {.id = P::EchoHighPass, .slider = SLIDER(f.panels.HcSlide1[2]), .box = BOX(f.panels.Text7[2])},
    {.id = P::EchoLowPass, .slider = SLIDER(f.panels.HcSlide1[3]), .box = BOX(f.panels.Text7[3])},
    {.id = P::ReverbType, .control = CONTROL(f.panels.Combo2)},
    {.id = P::ReverbPhase, .control = CONTROL(f.panels.Command6)},
    {.id = P::ReverbDelay, .slider = SLIDER(f.panels.ReSlide2[0]), .box = BOX(f.panels.Text9[0])},
    {.id = P::ReverbTime, .slider = SLIDER(f.panels.ReSlide2[1]), .box = BOX(f.panels.Text9[1])},
    {.id = P::ReverbHighPass, .slider = SLIDER(f.panels.ReSlide2[2]), .box = BOX(f.panels.Text9[2])},
    {.id = P::ReverbLowPass, .slider = SLIDER(f.panels.ReSlide2[3]), .box = BOX(f.panels.Text9[3])},
    {.id = P::MusicToCenter, .slider = SLIDER(f.panels.ctSlide2[0]), .box = BOX(f.panels.Text11[0])},
    {.id = P::MicToCenter, .slider = SLIDER(f.panels.ctSlide2[1]), .box = BOX(f.panels.Text11[1])},
    {.id = P::EffectToCenter, .slider = SLIDER(f.panels.ctSlide2[2]), .box = BOX(f.panels.Text11[2])},
    {.id = P::CenterPhase, .control = CONTROL(f.panels.Command14)},
    {.id = P::MusicToSurround, .slider = SLIDER(f.panels.ctSlide3[0]), .box = BOX(f.panels.Text10[0])},
    {.id = P::MicToSurround, .slider = SLIDER(f.panels.ctSlide3[1]), .box = BOX(f.panels.Text10[1])},
    {.id = P::EffectToSurround, .slider = SLIDER(f.panels.ctSlide3[2]), .box = BOX(f.panels.Text10[2])},
    {.id = P::SurroundDelay, .slider = SLIDER(f.panels.ctSlide3[3]), .box = BOX(f.panels.Text10[3])},
    {.id = P::SurroundPhase, .control = CONTROL(f.panels.Command15)},
    {.id = P::MusicInput, .control = CONTROL(f.Command13)},
    {.id = P::SubVolume, .slider = SLIDER(f.panels.ctSlide4[0]), .box = BOX(f.panels.Text12[0])},
    {.id = P::SubCrossover, .slider = SLIDER(f.panels.ctSlide4[1]), .box = BOX(f.panels.Text12[1])},
    {.id = P::SubLowCut, .slider = SLIDER(f.panels.ctSlide4[2]), .box = BOX(f.panels.Text12[2])},
    {.id = P::SubPhase, .control = CONTROL(f.panels.Command2)},
    {.id = P::MicMaxVolume, .slider = SLIDER(f.panels.ctSlide5), .box = BOX(f.panels.Text13)},
    {.id = P::MicInitVolume, .slider = SLIDER(f.panels.ctSlide6), .box = BOX(f.panels.Text14)},
    {.id = P::MusicMaxVolume, .slider = SLIDER(f.panels.ctSlide7), .box = BOX(f.panels.Text15)},
    {.id = P::MusicInitVolume, .slider = SLIDER(f.panels.ctSlide8), .box = BOX(f.panels.Text16)},
    {.id = P::SubSingVolume, .slider = SLIDER(f.panels.ctSlide9), .box = BOX(f.panels.Text17)},
    {.id = P::SubSwitchTime, .slider = SLIDER(f.panels.VScroll3), .box = BOX(f.panels.Text18)},
    {.id = P::SubMode, .control = CONTROL(f.panels.Command11)},
    {.id = P::InitSwitch, .control = CONTROL(f.panels.Command12)},
    {.id = P::KeyLock, .control = CONTROL(f.panels.dcButton10),
     .colors = std::pair(colors::brightGreen, colors::darkRed)},
};
// Catches a missing or extra entry but not two entries swapped. binding indexes by the id's value,
// so an entry out of order would hand back another parameter's controls; keep each .id at its own
// position.
static_assert(std::size(kBindings) == kParamCount);

#undef CONTROL
#undef SLIDER
#undef BOX

}  // namespace

// The id's numeric value is the index, so the ids must count up from 0 in table order. There is no
// range check, so id must be one of the kParamCount values.
const ParamBinding& binding(ParamId id) { return kBindings[static_cast<int>(id)]; }

Control& controlOf(Form1& form, ParamId id) {
  const ParamBinding& b = binding(id);
  // Button, check box and list rows set .control. Slider rows leave it null and fall back to their
  // slider. MusicKeyShift sets .control to its first key button and has a box but no slider.
  return b.control ? b.control(form) : b.slider(form);
}

// Only slider rows set .slider, so id must be a slider row; for any other row the pointer is null.
Slider& sliderOf(Form1& form, ParamId id) { return binding(id).slider(form); }

// Slider rows and MusicKeyShift set .box; button and list rows leave it null, so callers must pass
// one of the former.
TextBox& boxOf(Form1& form, ParamId id) { return binding(id).box(form); }

}  // namespace kavel

#include "protocol/catalogue.h"

#include <algorithm>


namespace kavel {

namespace {

using P = ParamId;
constexpr Frame Plain = Frame::Plain;
constexpr Sets Switch = Sets::Switch, ListIndex = Sets::ListIndex;
constexpr Value kSlider{Payload::Position}, kBox{Payload::BoxNumber}, kCode{Payload::ParamCode},
    kIndex{Payload::ParamIndex};

// A parameter's own command, as the registry has it.
Command param(P id, Value value, const char* startedBy, Sets sets = Sets::Nothing,
              Start start = Start::Probe) {
  const Param& p = kavel::param(id);
  const ParamCommand& c = p.command;
  return {c.kind, {id}, {p.name}, Plain, c.group, c.code, value, 8, c.owner, startedBy, sets, start};
}

// A command several level sliders share: the code byte names the row.
Command shared(std::initializer_list<P> ids, const char* startedBy) {
  Command out = param(*ids.begin(), kBox, startedBy, Sets::RowCode);
  out.frame = Frame::SharedCode;
  out.code = 0;
  out.ackChars = 6;
  int row = 0;
  for (P id : ids) {
    out.params[row] = id;
    out.parameters[row] = kavel::param(id).name;
    out.rowCodes[row++] = kavel::param(id).command.code;
  }
  return out;
}

// A bypass button's two commands: flat gains while bypassed, the bands' own gains after.
Command bypass(P id, bool bypassed, const char* startedBy) {
  const Eq eq = kavel::param(id).eq;
  Command out = param(id, {bypassed ? Payload::FlatGains : Payload::BandGains, eq}, startedBy);
  if (!bypassed) out.number = kavel::param(id).command.restoreKind;
  return out;
}

Command band(Eq eq, const char* startedBy) {
  const EqualizerSpec& e = equalizerSpec(eq);
  return {e.band.kind, {}, {e.name}, Plain, e.band.group, e.band.code, {Payload::EqBand, eq}, 8,
          e.band.owner, startedBy, Sets::BandIndex};
}

Command reset(Integer number, const char* name, Byte group, Byte code, const char* startedBy) {
  return {number, {}, {name}, Plain, group, code, {Payload::Zero}, 8, Owner::Timer3, startedBy};
}

std::vector<Command> makeCatalogue() {
  return {
      // EQ bands.
      band(Eq::Mic, "MicEQLine1"),
      band(Eq::Music, "MicEQLine2"),
      band(Eq::Effect, "ucEQLine3"),
      band(Eq::Center, "ucEQLine4"),
      band(Eq::Surround, "ucEQLine5"),
      band(Eq::Sub, "ucEQLine11"),
      // EQ bypass on and off.
      bypass(P::MicEqBypass, true, "dcButton7"),
      bypass(P::MicEqBypass, false, "dcButton7"),
      bypass(P::MusicEqBypass, true, "dcButton9"),
      bypass(P::MusicEqBypass, false, "dcButton9"),
      // Microphone.
      param(P::MicHighPass, kSlider, "MdSlide1"),
      param(P::MicLimitThreshold, kSlider, "VScroll1(0)"),
      param(P::MicCompRatio, kSlider, "VScroll1(1)"),
      param(P::MicCompRelease, kBox, "VScroll1(2)"),
      param(P::MicCompAttack, kBox, "VScroll1(3)"),
      param(P::MicVolume, kBox, "M_VSlide1"),
      param(P::MicPhase, kCode, "Command3", Switch),
      reset(73, "micEqReset", 0x02, 0x09, "Command1"),
      param(P::MicEqLhPass, kCode, "Command10", Switch, Start::Timer2),
      param(P::MicLowPass, kSlider, "ctSlide11"),
      param(P::MicFeedbackSuppress, kCode, "Check1", Switch, Start::Timer2),
      // Music.
      param(P::MusicVolume, kBox, "Yvslide1"),
      shared({P::MusicToLr, P::MicToLr, P::EffectToLr}, "ySlide1(0..2)"),
      param(P::MusicLimitThreshold, kSlider, "VScroll2(0)"),
      param(P::MusicCompRatio, kSlider, "VScroll2(1)"),
      param(P::MusicCompRelease, kBox, "VScroll2(2)"),
      param(P::MusicCompAttack, kBox, "VScroll2(3)"),
      param(P::MusicBalance, kSlider, "YpSlide1"),
      param(P::MusicPhase, kCode, "Command4", Switch),
      param(P::MusicKeyShift, kBox, "Ybcnd(0..12)"),
      reset(74, "musicEqReset", 0x03, 0x0D, "Command16"),
      param(P::MusicHighPass, kSlider, "ctSlide10"),
      param(P::MusicEqLhPass, kCode, "dcButton8", Switch, Start::Timer2),
      // Subwoofer.
      param(P::SubVolume, kBox, "ctSlide4(0)"),
      param(P::SubCrossover, kSlider, "ctSlide4(1)"),
      param(P::SubPhase, kCode, "Command2", Switch),
      param(P::SubLowCut, kSlider, "ctSlide4(2)"),
      // Center and surround.
      shared({P::MusicToCenter, P::MicToCenter, P::EffectToCenter}, "ctSlide2(0..2)"),
      param(P::CenterPhase, kCode, "Command14", Switch),
      shared({P::MusicToSurround, P::MicToSurround, P::EffectToSurround, P::SurroundDelay},
             "ctSlide3(0..3)"),
      param(P::SurroundPhase, kCode, "Command15", Switch),
      // Effect.
      param(P::ReverbType, kIndex, "Combo2", ListIndex),
      param(P::ReverbPhase, kCode, "Command6", Switch),
      param(P::ReverbDelay, kBox, "ReSlide2(0)"),
      param(P::ReverbTime, kBox, "ReSlide2(1)"),
      param(P::ReverbHighPass, kSlider, "ReSlide2(2)"),
      param(P::ReverbLowPass, kBox, "ReSlide2(3)"),
      param(P::EffectVolume, kBox, "ctSlide1(0)"),
      param(P::EffectMix, kSlider, "ctSlide1(1)"),
      param(P::EchoMode, kIndex, "Combo1", ListIndex),
      param(P::EchoPhase, kCode, "Command5", Switch),
      param(P::EchoDelay, kBox, "HcSlide1(0)"),
      param(P::EchoSpeed, kBox, "HcSlide1(1)"),
      param(P::EchoHighPass, kSlider, "HcSlide1(2)"),
      param(P::EchoLowPass, kBox, "HcSlide1(3)"),
      // Settings.
      param(P::MicMaxVolume, kBox, "ctSlide5"),
      param(P::MicInitVolume, kBox, "ctSlide6"),
      param(P::MusicMaxVolume, kBox, "ctSlide7"),
      param(P::MusicInitVolume, kBox, "ctSlide8"),
      param(P::MusicInput, kCode, "Command13", Sets::InputCode),
      param(P::InitSwitch, kCode, "Command12", Switch),
      param(P::SubSingVolume, kBox, "ctSlide9"),
      param(P::SubMode, kCode, "Command11", Switch),
      param(P::SubSwitchTime, kBox, "VScroll3"),
      param(P::KeyLock, kCode, "dcButton10", Switch, Start::Timer3),
      // Link, read request and save to a memory mode.
      {1, {}, {}, Frame::Link, 0x01, 0, {}, 8, Owner::Timer2, "mnulianji / mnutuoji",
       Sets::LinkValue},
      {11, {}, {}, Frame::ReadRequest, 0, 0, {}, 0, Owner::Timer2, "the read-back"},
      {70, {}, {}, Frame::SaveToMode, 0x12, 0, {}, 6, Owner::Timer3, "Command8"},
  };
}

}  // namespace

const std::vector<Command>& commandCatalogue() {
  static const std::vector<Command> table = makeCatalogue();
  return table;
}

const Command* findCommand(int number) {
  const auto& table = commandCatalogue();
  const auto it = std::find_if(table.begin(), table.end(),
                               [number](const Command& c) { return c.number == number; });
  return it == table.end() ? nullptr : &*it;
}

std::optional<Owner> ownerOf(int kind) {
  for (Integer bulk : kBulkImportKinds)
    if (kind == bulk) return Owner::Timer4;
  if (const Command* c = findCommand(kind)) return c->owner;
  return std::nullopt;
}

Timer& senderOf(LinkTimers& timers, Owner owner) {
  switch (owner) {
    case Owner::Timer2: return *timers.timer2;
    case Owner::Timer3: return *timers.timer3;
    case Owner::Timer4: return *timers.timer4;
  }
  return *timers.timer2;
}

}  // namespace kavel

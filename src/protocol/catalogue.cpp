/*
 * Builds the command table once from the parameter registry and the equalizer specs, then answers
 * lookups on it. Each helper turns registry data into one Command row; the kind, group, code and
 * owner come from the registry. commandCatalogue keeps the table in a function-local static, so
 * the pointers findCommand returns stay valid for the program's life. ownerOf and senderOf map a
 * kind to the timer that sends it.
 */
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
Command param(P id, Value value, Sets sets = Sets::Nothing, Start start = Start::Probe) {
  // Qualified because this helper's own name hides the registry's param inside the anonymous
  // namespace.
  const Param& p = kavel::param(id);
  const ParamCommand& c = p.command;
  // ackChars 8 means the whole "3582" + group + code text is compared.
  return {c.kind, {id}, {p.name}, Plain, c.group, c.code, value, 8, c.owner, sets, start};
}

// A command several level sliders share: the code byte names the row.
Command shared(std::initializer_list<P> ids) {
  // Kind, group and owner come from the first id alone; the other ids contribute only their names
  // and row codes.
  Command out = param(*ids.begin(), kBox, Sets::RowCode);
  out.frame = Frame::SharedCode;
  out.code = 0;
  // The code byte varies with the row, so it is zeroed here and only "3582" and the group, six
  // characters, are compared.
  out.ackChars = 6;
  int row = 0;
  // At most four ids fit, the size of params, parameters and rowCodes; for {MusicToLr, MicToLr,
  // EffectToLr}, row 0 gets MusicToLr's code and row 2 EffectToLr's.
  for (P id : ids) {
    out.params[row] = id;
    out.parameters[row] = kavel::param(id).name;
    out.rowCodes[row++] = kavel::param(id).command.code;
  }
  return out;
}

// A bypass button's two commands: flat gains while bypassed, the bands' own gains after.
Command bypass(P id, bool bypassed) {
  const Eq eq = kavel::param(id).eq;
  Command out = param(id, {bypassed ? Payload::FlatGains : Payload::BandGains, eq});
  // The bypassed row keeps the parameter's kind and the restoring row takes restoreKind, so
  // findCommand can tell the two apart.
  if (!bypassed) out.number = kavel::param(id).command.restoreKind;
  return out;
}

// One row per equalizer; it names no parameter, and the edit stores the band in paramIndex.
Command band(Eq eq) {
  const EqualizerSpec& e = equalizerSpec(eq);
  return {e.band.kind, {}, {e.name}, Plain, e.band.group, e.band.code, {Payload::EqBand, eq}, 8,
          e.band.owner, Sets::BandIndex};
}

// Sets and start are left at Command's defaults, Nothing and Probe.
Command reset(Integer number, const char* name, Byte group, Byte code) {
  return {number, {}, {name}, Plain, group, code, {Payload::Zero}, 8, Owner::Timer3};
}

std::vector<Command> makeCatalogue() {
  return {
      // EQ bands.
      band(Eq::Mic),
      band(Eq::Music),
      band(Eq::Effect),
      band(Eq::Center),
      band(Eq::Surround),
      band(Eq::Sub),
      // EQ bypass on and off.
      bypass(P::MicEqBypass, true),
      bypass(P::MicEqBypass, false),
      bypass(P::MusicEqBypass, true),
      bypass(P::MusicEqBypass, false),
      // Microphone.
      param(P::MicHighPass, kSlider),
      param(P::MicLimitThreshold, kSlider),
      param(P::MicCompRatio, kSlider),
      param(P::MicCompRelease, kBox),
      param(P::MicCompAttack, kBox),
      param(P::MicVolume, kBox),
      param(P::MicPhase, kCode, Switch),
      reset(73, "micEqReset", 0x02, 0x09),
      param(P::MicEqLhPass, kCode, Switch, Start::Timer2),
      param(P::MicLowPass, kSlider),
      param(P::MicFeedbackSuppress, kCode, Switch, Start::Timer2),
      // Music.
      param(P::MusicVolume, kBox),
      shared({P::MusicToLr, P::MicToLr, P::EffectToLr}),
      param(P::MusicLimitThreshold, kSlider),
      param(P::MusicCompRatio, kSlider),
      param(P::MusicCompRelease, kBox),
      param(P::MusicCompAttack, kBox),
      param(P::MusicBalance, kSlider),
      param(P::MusicPhase, kCode, Switch),
      param(P::MusicKeyShift, kBox),
      reset(74, "musicEqReset", 0x03, 0x0D),
      param(P::MusicHighPass, kSlider),
      param(P::MusicEqLhPass, kCode, Switch, Start::Timer2),
      // Subwoofer.
      param(P::SubVolume, kBox),
      param(P::SubCrossover, kSlider),
      param(P::SubPhase, kCode, Switch),
      param(P::SubLowCut, kSlider),
      // Center and surround.
      shared({P::MusicToCenter, P::MicToCenter, P::EffectToCenter}),
      param(P::CenterPhase, kCode, Switch),
      shared({P::MusicToSurround, P::MicToSurround, P::EffectToSurround, P::SurroundDelay}),
      param(P::SurroundPhase, kCode, Switch),
      // Effect.
      param(P::ReverbType, kIndex, ListIndex),
      param(P::ReverbPhase, kCode, Switch),
      param(P::ReverbDelay, kBox),
      param(P::ReverbTime, kBox),
      param(P::ReverbHighPass, kSlider),
      param(P::ReverbLowPass, kBox),
      param(P::EffectVolume, kBox),
      param(P::EffectMix, kSlider),
      param(P::EchoMode, kIndex, ListIndex),
      param(P::EchoPhase, kCode, Switch),
      param(P::EchoDelay, kBox),
      param(P::EchoSpeed, kBox),
      param(P::EchoHighPass, kSlider),
      param(P::EchoLowPass, kBox),
      // Settings.
      param(P::MicMaxVolume, kBox),
      param(P::MicInitVolume, kBox),
      param(P::MusicMaxVolume, kBox),
      param(P::MusicInitVolume, kBox),
      param(P::MusicInput, kCode, Sets::InputCode),
      param(P::InitSwitch, kCode, Switch),
      param(P::SubSingVolume, kBox),
      param(P::SubMode, kCode, Switch),
      param(P::SubSwitchTime, kBox),
      param(P::KeyLock, kCode, Switch, Start::Timer3),
      // Link, read request and save to a memory mode.
      {1, {}, {}, Frame::Link, 0x01, 0, {}, 8, Owner::Timer2, Sets::LinkValue},
      {11, {}, {}, Frame::ReadRequest, 0, 0, {}, 0, Owner::Timer2},
      {70, {}, {}, Frame::SaveToMode, 0x12, 0, {}, 6, Owner::Timer3},
  };
}

}  // namespace

// Built on the first call; the static's initialization runs once, even with concurrent callers.
const std::vector<Command>& commandCatalogue() {
  static const std::vector<Command> table = makeCatalogue();
  return table;
}

const Command* findCommand(int number) {
  const auto& table = commandCatalogue();
  const auto it = std::find_if(table.begin(), table.end(),
                               [number](const Command& c) { return c.number == number; });
  // Null for a number not in the table; a duplicated number would only ever find its first row.
  return it == table.end() ? nullptr : &*it;
}

std::optional<Owner> ownerOf(int kind) {
  // Import kinds are checked first, so they map to Timer4 whatever the table holds.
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
  // Reached only for a value outside the enum's three owners.
  return *timers.timer2;
}

}  // namespace kavel

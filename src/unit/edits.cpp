#include "unit/edits.h"

#include <algorithm>
#include <optional>
#include <span>

#include "device/codecs.h"
#include "device/display_texts.h"
#include "device/typed_values.h"
#include "device/unit_store.h"
#include "protocol/catalogue.h"
#include "protocol/link_session.h"
#include "protocol/send_scheduler.h"

namespace kavel {

namespace {

using P = ParamId;

// Sliders whose boxes are all rewritten from their sliders when any of them
// moves: those that share a command, and the effect volume with the
// echo/reverb proportion. Every other slider is a group of its own.
const std::vector<std::vector<ParamId>> kGroups = {
    {P::MicLimitThreshold, P::MicCompRatio, P::MicCompRelease, P::MicCompAttack},
    {P::MusicLimitThreshold, P::MusicCompRatio, P::MusicCompRelease, P::MusicCompAttack},
    {P::MusicToLr, P::MicToLr, P::EffectToLr},
    {P::EchoDelay, P::EchoSpeed, P::EchoHighPass, P::EchoLowPass},
    {P::ReverbDelay, P::ReverbTime, P::ReverbHighPass, P::ReverbLowPass},
    {P::EffectVolume, P::EffectMix},
    {P::MusicToCenter, P::MicToCenter, P::EffectToCenter},
    {P::MusicToSurround, P::MicToSurround, P::EffectToSurround, P::SurroundDelay},
};

std::span<const ParamId> groupOf(const ParamId& id) {
  for (const auto& group : kGroups)
    if (std::find(group.begin(), group.end(), id) != group.end()) return group;
  return {&id, 1};
}

// A maximum volume pulls down the power-on volume and the master volume it
// bounds; each slider it moves shows its new position in its own box.
struct MaximumRow {
  ParamId maximum, initial, master;
};
constexpr MaximumRow kMaximums[] = {
    {P::MicMaxVolume, P::MicInitVolume, P::MicVolume},
    {P::MusicMaxVolume, P::MusicInitVolume, P::MusicVolume},
};

int clampTo(const Param& p, int position) { return std::clamp(position, p.codec.lo, p.codec.hi); }

void showPosition(WritableValues& v, ParamId id, int position) {
  v.set(id, position, valueText(param(id), position));
}

void lowerTo(WritableValues& v, ParamId id, int m) {
  const int position = clampTo(param(id), m);
  v.set(id, position, levelText(position));
}

void maximumMoved(WritableValues& v, LinkSession& s, const MaximumRow& r, int m) {
  v.set(r.maximum, m, levelText(m));
  if (m < v.position(r.initial)) lowerTo(v, r.initial, m);
  if (m < v.position(r.master)) lowerTo(v, r.master, m);
  startCommand(s, r.maximum);
}

// The crossover never goes below the low cut, nor the low cut above the
// crossover: a slider moved past the other stops at its position.
bool crossoverMoved(WritableValues& v, LinkSession& s, ParamId id, int position) {
  if (id != P::SubCrossover && id != P::SubLowCut) return false;
  const bool movedIsCrossover = id == P::SubCrossover;
  const int other = v.position(movedIsCrossover ? P::SubLowCut : P::SubCrossover);
  const int crossover = movedIsCrossover ? position : other;
  const int lowCut = movedIsCrossover ? other : position;
  showPosition(v, id, crossover <= lowCut ? other : position);
  startCommand(s, id);
  return true;
}

// A slider whose parameter has a ceiling stops at the number the ceiling's
// box shows (the master and power-on volumes under their maximum volume).
void groupMoved(WritableValues& v, LinkSession& s, ParamId id, int position) {
  const Param& p = param(id);
  if (p.ceiling) {
    const double most = leadingNumber(v.text(*p.ceiling));
    if (most < position) position = clampTo(p, int(most));
  }
  showPosition(v, id, position);
  for (ParamId r : groupOf(id))
    if (r != id) showPosition(v, r, v.position(r));
  startCommand(s, id);
}

void sliderMoved(WritableValues& v, LinkSession& s, ParamId id, int position) {
  for (const MaximumRow& r : kMaximums)
    if (r.maximum == id) return maximumMoved(v, s, r, position);
  if (!crossoverMoved(v, s, id, position)) groupMoved(v, s, id, position);
}

// A switch's caption or ON/OFF, 0x7F for on, and its command.
void switchTurned(WritableValues& v, LinkSession& s, const Param& p, bool on) {
  v.set(p.id, on, valueText(p, on));
  s.state.paramCode = on ? kSwitchOn : kSwitchOff;
  requestCommand(s, p.command.kind);
}

// A shelf switch turned on moves band 1 up and band 0 down to the split, as
// the shelves they become; the band moves are not sent, the shelf command is.
void shelfTurned(WritableValues& v, LinkSession& s, const Param& p, bool on) {
  s.state.eqSendEnabled = false;
  v.set(p.id, on, valueText(p, on));
  if (on) {
    const BandReader& bands = v.bands(p.eq);
    if (bands(1)->freq < kShelfSplitHz) v.setBand(p.eq, 1, BandPart::Freq, kShelfSplitHz);
    if (bands(0)->freq > kShelfSplitHz) v.setBand(p.eq, 0, BandPart::Freq, kShelfSplitHz);
  }
  s.state.paramCode = on ? kSwitchOn : kSwitchOff;
  s.state.eqSendEnabled = true;
  // The microphone's shelf command is asked for offline too, where it stops Timer2.
  if (s.online() || p.eq == Eq::Mic) requestCommand(s, p.command.kind);
}

// The switch that bypasses an equalizer, where it has one.
std::optional<ParamId> bypassOf(Eq eq) {
  for (const Param& p : parameters())
    if (p.edit == Edit::Bypass && p.eq == eq) return p.id;
  return std::nullopt;
}

}  // namespace

std::span<double> savedGains(LinkState& s, Eq eq) {
  switch (eq) {
    case Eq::Mic: return s.savedGainMic;
    case Eq::Music: return s.savedGainMusic;
    case Eq::Effect: return s.savedGainEffect;
    case Eq::Center: return s.savedGainCenter;
    case Eq::Surround: return s.savedGainSurround;
    case Eq::Sub: break;
  }
  return s.savedGainSub;
}

void bandChanged(const UnitValues& v, LinkSession& session, Eq eq, int band) {
  LinkState& s = session.state;
  s.lastEqWasEffect = eq == Eq::Effect;
  s.paramIndex = Integer(band);
  const double gain = v.bands(eq)(band)->gain;
  if (gain != 0) savedGains(s, eq)[band] = gain;
  const std::optional<ParamId> bypass = bypassOf(eq);
  const bool active = !bypass || v.position(*bypass) == 0;
  if (s.eqSendEnabled && active && session.online()) {
    s.commandKind = equalizerSpec(eq).band.kind;
    session.timers.timer1->setEnabled(true);
  } else if (eq != Eq::Mic) {
    session.timers.timer1->setEnabled(false);
  }
}

void resetEqualizer(WritableValues& v, LinkSession& s, Eq eq) {
  s.state.eqSendEnabled = false;
  for (int band = 0; band < bandCount(eq); ++band) v.setBand(eq, band, BandPart::Gain, 0);
  s.state.eqSendEnabled = true;
  requestCommand(s, equalizerSpec(eq).resetKind);
}

void connectBandChanges(UnitStore& store, LinkSession& session) {
  store.bandWritten.connect(
      [&store, &session](Eq eq, int band) { bandChanged(store, session, eq, band); });
}

void startCommand(LinkSession& session, int command, int row) {
  const Command* c = findCommand(command);
  if (c && c->sets == Sets::RowCode && session.online()) {
    session.state.paramCode = c->rowCodes.at(row);
    session.state.paramIndex = Integer(row);
  }
  requestCommand(session, command);
}

void startCommand(LinkSession& session, ParamId id) {
  const int kind = param(id).command.kind;
  const Command* c = findCommand(kind);
  int row = 0;
  while (c && row + 1 < int(c->params.size()) && c->params[row] != id) ++row;
  startCommand(session, kind, row);
}

void editParameter(WritableValues& v, LinkSession& s, ParamId id, int value) {
  const Param& p = param(id);
  switch (p.edit) {
    case Edit::Slider: return sliderMoved(v, s, id, value);
    case Edit::Toggle:
    case Edit::CheckBox: return switchTurned(v, s, p, value != 0);
    case Edit::Bypass: {
      // A bypass sends one command to bypass the bands and another to put them back.
      const bool bypassed = value != 0;
      v.set(id, bypassed, valueText(p, bypassed));
      requestCommand(s, bypassed ? p.command.kind : p.command.restoreKind);
      return;
    }
    case Edit::KeyShift:
      v.set(id, value, valueText(p, value));
      requestCommand(s, p.command.kind);
      return;
    case Edit::List:
      v.set(id, value, valueText(p, value));
      if (s.online()) s.state.paramIndex = Integer(value);
      requestCommand(s, p.command.kind);
      return;
    case Edit::Cycle: {
      const std::string input = valueText(p, value);
      v.set(id, value, input);
      s.state.paramCode = *musicInputByte(input);
      requestCommand(s, p.command.kind);
      return;
    }
    case Edit::Shelf: return shelfTurned(v, s, p, value != 0);
  }
}

}  // namespace kavel

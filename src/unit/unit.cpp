/*
 * Gives the editor's runs a windowless Front by wiring a UnitStore to a LinkSession. The
 * constructor makes each read-back block decode into the values, with every out-of-range field
 * emitted on outOfRange, and hooks band changes to the session. A preset file is parsed, put on
 * the values with band sends held, and then bulk-imported. actions turns a Setting into closures,
 * and each closure returns false when its value already stands.
 */
#include "unit/unit.h"

#include "presets/preset_io.h"
#include "protocol/bulk_import.h"
#include "protocol/memory_modes.h"
#include "readback/block_fields.h"
#include "unit/edits.h"
#include "unit/preset_apply.h"

namespace kavel {

namespace {

// Indexed by the entry constants in actions, so its order must match kEntryFrequency, kEntryGain
// and kEntryQ.
constexpr BandPart kEntryParts[] = {BandPart::Freq, BandPart::Gain, BandPart::Q};

double partOf(const BandValues& b, BandPart part) {
  return part == BandPart::Freq ? b.freq : part == BandPart::Gain ? b.gain : b.q;
}

}  // namespace

// values_ is declared before session_ in the class, so the store is built before the session that
// is given it. Reordering those members would hand the session an unbuilt store.
Unit::Unit(SerialPort& port, Clock& clock) : session_(port, clock, values_) {
  session_.decodeBlock = [this](int block) {
    for (const OutOfRange& field : decodeBlock(session_.state, block, values_, {}))
      outOfRange.emit(field);
  };
  connectBandChanges(values_, session_);
}

PortError Unit::open(int n) {
  session_.port.setCommPort(n);
  // Default link settings are applied before open, so the port opens already configured.
  session_.port.applySettings(LinkSettings{});
  return session_.port.open();
}

void Unit::recall(int mode) { recallMode(session_, mode); }

std::optional<std::string> Unit::savePreset(const std::string& path) {
  return savePresetFile(values_, session_.state, path);
}

std::optional<LoadRefusal> Unit::loadPreset(const std::string& path) {
  const ParsedPreset parsed = readPresetFile(path);
  // A file that does not parse is refused with a message built from the parse result, and nothing
  // is imported.
  if (!parsed.snapshot) return LoadRefusal{refusalMessage(parsed, path), "系统提示"};
  importPreset(*parsed.snapshot);
  return std::nullopt;
}

void Unit::importPreset(const PresetSnapshot& preset) {
  // Offline, no values change; the session's timer4 is only disabled.
  if (!session_.online()) {
    session_.timers.timer4->setEnabled(false);
    return;
  }
  // No band edit is sent while the preset goes onto the values; the bulk
  // import carries them all.
  session_.state.eqSendEnabled = false;
  applyPreset(values_, session_, preset);
  startBulkImport(session_);
}

std::vector<Front::Action> Unit::actions(const Setting& s) {
  std::vector<Action> out;
  if (s.row) {
    const ParamId id = s.row->id;
    const bool cycle = s.row->edit == Edit::Cycle;
    const int value = s.value;
    // A cycle steps once per click; everything else is set at once.
    const int steps = cycle ? int(s.row->items().size()) - 1 : 1;
    for (int i = 0; i < steps; ++i) {
      out.push_back([this, id, cycle, value] {
        if (values_.position(id) == value) return false;
        // A cycle moves to the position after the current text, not straight to `value`.
        editParameter(values_, session_, id, cycle ? nextMusicInputPosition(values_.text(id)) : value);
        return true;
      });
    }
    return out;
  }
  const Eq eq = s.equalizer->eq;
  // The REST button sends its command whatever the bands hold.
  if (s.reset) return {[this, eq] { resetEqualizer(values_, session_, eq); return true; }};
  const int band = s.band;
  for (int entry : {kEntryFrequency, kEntryGain, kEntryQ}) {
    if (!s.bandValues[entry]) continue;
    const BandPart part = kEntryParts[entry];
    const double value = *s.bandValues[entry];
    out.push_back([this, eq, band, part, value] {
      // The part is compared exactly, so a band already holding that value sends nothing.
      if (partOf(*values_.bands(eq)(band), part) == value) return false;
      values_.setBand(eq, band, part, value);
      return true;
    });
  }
  return out;
}

}  // namespace kavel

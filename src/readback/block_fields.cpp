#include "readback/block_fields.h"

#include <algorithm>
#include <array>
#include <optional>

#include "device/codecs.h"
#include "device/display_texts.h"
#include "graph/number_text.h"
#include "link/link_state.h"
#include "protocol/link_session.h"

namespace kavel {

namespace {

constexpr int kFirstFieldByte = 2;
constexpr int kLastRunByte = 7;  // EQ runs use bytes 2 to 7 of each block

// The rows of each run, band by band: Q, gain, then the frequency's two bytes.
void spellOut(const BandRun& run, std::vector<FieldRow>& out) {
  int block = run.block, byte = run.byte;
  for (int band = run.first; band < run.first + run.count; ++band) {
    for (BandPart part : {BandPart::Q, BandPart::Gain, BandPart::Freq}) {
      if (byte > kLastRunByte) {
        ++block;
        byte = kFirstFieldByte;
      }
      out.push_back({block, byte, BandField{run.eq, band, part}});
      byte += part == BandPart::Freq ? 2 : 1;
    }
  }
}

using BlockTable = std::array<std::vector<FieldRow>, LinkSession::kLastBlock + 1>;

BlockTable buildBlocks() {
  std::vector<FieldRow> all;
  for (const FieldTable* t :
       {&sectionCaptions(), &micMusicFields(), &settingsFields(), &subFields(), &effectFields(),
        &centerSurroundFields()}) {
    all.insert(all.end(), t->rows.begin(), t->rows.end());
    for (const BandRun& run : t->runs) spellOut(run, all);
  }
  // A caption at byte k is shown before the field at byte k.
  auto order = [](const FieldRow& r) {
    return std::pair(r.byte, !std::holds_alternative<SectionCaption>(r.field));
  };
  std::stable_sort(all.begin(), all.end(),
                   [&](const FieldRow& a, const FieldRow& b) { return order(a) < order(b); });
  BlockTable blocks;
  for (const FieldRow& row : all) blocks.at(row.block).push_back(row);
  return blocks;
}

int fieldValue(const std::string& hex, int byte, int width) {
  int v = 0;
  for (int i = 0; i < width; ++i) v = v * 256 + replyByte(hex, byte + i);
  return v;
}

// One part of a band, kept within what a band holds; false when v lay
// beyond it.
bool setBand(LinkState& s, WritableValues& values, const BandField& field, int v) {
  switch (field.part) {
    // Bytes beyond what a band keeps read as its nearest end, as frequency
    // codes do: a band is never held that could not be sent or saved.
    case BandPart::Q: {
      const double q = std::clamp(byteToQ(v), kBandQ.min, kBandQ.max);
      values.setBand(field.eq, field.band, field.part, q);
      return q == byteToQ(v);
    }
    case BandPart::Gain: {
      const double db = std::clamp(byteToGain(v), kBandGain.min, kBandGain.max);
      values.setBand(field.eq, field.band, field.part, db);
      return db == byteToGain(v);
    }
    case BandPart::Freq: {
      // Codes past the end of the scale read as its end, 20000 Hz: a band's
      // range, and a number the 16-bit record holds. A band beyond its own
      // equalizer's range (the subwoofer's 400 Hz) reads as that range's end.
      s.decodedFreq = Integer(codeToFreq(std::min(v, int(kMaxFreqCode))));
      const double hz = s.decodedFreq;
      const double maxHz = equalizerSpec(field.eq).maxHz;
      values.setBand(field.eq, field.band, field.part, std::min(hz, maxHz));
      return v <= kMaxFreqCode && hz <= maxHz;
    }
  }
  return true;
}

const char* const kBandParts[] = {"Q", "gain", "frequency"};

// A band part as its band editor's box shows it.
std::string bandText(BandPart part, const BandValues& b) {
  switch (part) {
    case BandPart::Q: return formatFixed(b.q, 1);
    case BandPart::Gain: return formatFixed(b.gain, 1);
    case BandPart::Freq: break;
  }
  return formatFixed(b.freq, 0);
}

OutOfRange bandRefused(const UnitValues& values, const BandField& b) {
  const std::optional<BandValues> band = values.bands(b.eq)(b.band);
  return {.parameter = std::string(equalizerSpec(b.eq).name) + " " + std::to_string(b.band) +
                       " " + kBandParts[int(b.part)],
          .shown = band ? bandText(b.part, *band) : ""};
}

OutOfRange refused(const UnitValues& values, ParamId id) {
  return {.parameter = param(id).name, .shown = values.text(id)};
}

// Writes a field's value; what could not hold it, if anything.
struct Apply {
  LinkState& s;
  WritableValues& values;
  const ShowSection& showSection;
  int v;
  using Refused = std::optional<OutOfRange>;
  Refused operator()(const SliderField& f) const {
    const Codec& codec = param(f.id).codec;
    const int wanted = codec.positionOf(v);
    const int position = std::clamp(wanted, codec.lo, codec.hi);
    values.set(f.id, position, codec.readText(position));
    if (position == wanted) return std::nullopt;
    return refused(values, f.id);
  }
  Refused operator()(const SwitchCaption& f) const {
    const Captions& captions = *param(f.id).captions;
    const bool on = v == kSwitchOn;
    values.set(f.id, on, on ? captions.on : captions.off);
    return std::nullopt;
  }
  Refused operator()(const BandField& b) const {
    if (setBand(s, values, b, v)) return std::nullopt;
    return bandRefused(values, b);
  }
  Refused operator()(const FieldAction& a) const {
    if (const std::optional<ParamId> id = a.apply(values, v)) return refused(values, *id);
    return std::nullopt;
  }
  Refused operator()(const SectionCaption& c) const {
    if (showSection) showSection(c.caption);
    return std::nullopt;
  }
};

}  // namespace

int fieldWidth(const Field& field) {
  if (const auto* s = std::get_if<SliderField>(&field)) return param(s->id).codec.width;
  if (const auto* b = std::get_if<BandField>(&field)) return b->part == BandPart::Freq ? 2 : 1;
  if (std::holds_alternative<SectionCaption>(field)) return 0;
  return 1;
}

bool applies(When when, const LinkState& s) {
  switch (when) {
    case When::Always: return true;
    case When::NotAltModel3: return !s.altModel3;
    case When::Model3: return s.deviceModel > 2;
    case When::Models1And2: return s.deviceModel <= 2;
  }
  return false;
}

const std::vector<FieldRow>& blockFields(int block) {
  static const BlockTable blocks = buildBlocks();
  static const std::vector<FieldRow> none;
  return block >= 0 && block < int(blocks.size()) ? blocks[block] : none;
}

int replyByte(const std::string& hex, int k) {
  const std::size_t at = 2 * std::size_t(k);
  if (k < 0 || at + 2 > hex.size()) return 0;
  int v = 0;
  for (char c : hex.substr(at, 2)) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return 0;
    v = v * 16 + digit;
  }
  return v;
}

std::vector<OutOfRange> decodeBlock(LinkState& s, int block, WritableValues& values,
                                    const ShowSection& showSection) {
  std::vector<OutOfRange> refused;
  for (const FieldRow& row : blockFields(block)) {
    if (!applies(row.when, s)) continue;
    const int width = fieldWidth(row.field);
    const std::size_t at = std::min(s.rxHex.size(), 2 * std::size_t(row.byte));
    s.fieldHex = s.rxHex.substr(at, 2 * std::size_t(width));
    const int v = fieldValue(s.rxHex, row.byte, width);
    if (auto r = std::visit(Apply{s, values, showSection, v}, row.field)) {
      r->block = block;
      r->byte = row.byte;
      r->value = v;
      refused.push_back(std::move(*r));
    }
  }
  return refused;
}

}  // namespace kavel

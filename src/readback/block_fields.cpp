#include "readback/block_fields.h"

#include <algorithm>
#include <array>
#include <optional>

#include "panels/parameter_bindings.h"
#include "panels/parameter_table.h"
#include "device/codecs.h"
#include "device/display_texts.h"
#include "readback/read_back.h"
#include "window/form1.h"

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

// Every equalizer has its row.
const EqualizerSpec& equalizerRow(Eq eq) {
  return *std::find_if(equalizerSpecs().begin(), equalizerSpecs().end(),
                       [eq](const EqualizerSpec& r) { return r.eq == eq; });
}

// One part of a band, kept within what the band holds; false when v lay
// beyond it.
bool setBand(Form1& f, const BandField& field, int v) {
  BandEditor& editor = f.eq(field.eq).editor(field.band);
  switch (field.part) {
    // Bytes beyond what a band editor keeps read as its nearest end, as
    // frequency codes do: the editor never holds a band it could not send
    // or save.
    case BandPart::Q: {
      const double q = std::clamp(byteToQ(v), kBandQ.min, kBandQ.max);
      editor.setQ(q);
      editor.QChanged.emit(q);
      return q == byteToQ(v);
    }
    case BandPart::Gain: {
      const double db = std::clamp(byteToGain(v), kBandGain.min, kBandGain.max);
      editor.setDb(db);
      editor.DBChanged.emit(db);
      return db == byteToGain(v);
    }
    case BandPart::Freq: {
      // Codes past the end of the scale read as its end, 20000 Hz: the
      // editor's range, and a number the 16-bit record holds. The panel's
      // handling keeps a band within its equalizer's own range.
      f.state.decodedFreq = Integer(codeToFreq(std::min(v, int(kMaxFreqCode))));
      const double hz = f.state.decodedFreq;
      editor.setF(hz);
      editor.FChanged.emit(hz);
      return v <= kMaxFreqCode && hz <= equalizerRow(field.eq).maxHz;
    }
  }
  return true;
}

const char* const kBandParts[] = {"Q", "gain", "frequency"};

OutOfRange bandRefused(Form1& f, const BandField& b) {
  const BandEditor& editor = f.eq(b.eq).editor(b.band);
  const TextBox* boxes[] = {&editor.txtQ, &editor.txtDB, &editor.txtF};
  return {.parameter = std::string(equalizerRow(b.eq).name) + " " + std::to_string(b.band) +
                       " " + kBandParts[int(b.part)],
          .shown = boxes[int(b.part)]->text()};
}

bool owns(Form1& f, const Param& r, const Control& c) {
  const ParamBinding& b = binding(r.id);
  return (b.slider && &b.slider(f) == &c) || (b.box && &b.box(f) == &c) ||
         (b.control && &b.control(f) == &c);
}

// The parameter `c` shows, and what it shows.
OutOfRange refusedBy(Form1& f, const Control& c) {
  for (const Param& r : parameters())
    if (owns(f, r, c)) return {.parameter = r.name, .shown = displayText(f, r)};
  return {.parameter = c.name(), .shown = {}};
}

// Writes a field's value into the window; what could not hold it, if anything.
struct Apply {
  Form1& f;
  int v;
  using Refused = std::optional<OutOfRange>;
  Refused operator()(const SliderField& s) const {
    const Codec& codec = param(s.id).codec;
    Slider& slider = sliderOf(f, s.id);
    const int position = codec.positionOf(v);
    slider.setValue(position);
    boxOf(f, s.id).setText(codec.readText(slider.value()));
    if (slider.value() == position) return std::nullopt;
    return refusedBy(f, slider);
  }
  Refused operator()(const SwitchCaption& s) const {
    const Captions& captions = *param(s.id).captions;
    controlOf(f, s.id).setCaption(v == kSwitchOn ? captions.on : captions.off);
    return std::nullopt;
  }
  Refused operator()(const BandField& b) const {
    if (setBand(f, b, v)) return std::nullopt;
    return bandRefused(f, b);
  }
  Refused operator()(const FieldAction& a) const {
    if (const Control* c = a.apply(f, v)) return refusedBy(f, *c);
    return std::nullopt;
  }
  Refused operator()(const SectionCaption& c) const {
    f.Label9.setCaption(c.caption);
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

std::vector<OutOfRange> decodeBlock(Form1& form, int block) {
  LinkState& s = form.state;
  std::vector<OutOfRange> refused;
  for (const FieldRow& row : blockFields(block)) {
    if (!applies(row.when, s)) continue;
    const int width = fieldWidth(row.field);
    const std::size_t at = std::min(s.rxHex.size(), 2 * std::size_t(row.byte));
    s.fieldHex = s.rxHex.substr(at, 2 * std::size_t(width));
    const int v = fieldValue(s.rxHex, row.byte, width);
    if (auto r = std::visit(Apply{form, v}, row.field)) {
      r->block = block;
      r->byte = row.byte;
      r->value = v;
      refused.push_back(std::move(*r));
    }
  }
  return refused;
}

}  // namespace kavel

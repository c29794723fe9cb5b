#pragma once
// Where each field of a read-back block lies and what it sets, as rows of
// data, and the small walker that decodes a block from them. Byte k of a
// block is characters 2k+1 and 2k+2 of the reply text (counting from 1); a
// byte beyond the received text reads 0. Each block is decoded in ascending
// byte order, a section's progress caption before the byte it is set at.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "device/equalizers.h"
#include "device/parameters.h"
#include "device/unit_values.h"
#include "readback/out_of_range.h"

namespace kavel {

struct LinkState;

// The processors a row applies to.
enum class When {
  Always,
  NotAltModel3,  // skipped by the second variant of model 3
  Model3,        // deviceModel > 2
  Models1And2,   // deviceModel 1 or 2
};
bool applies(When when, const LinkState& state);

// A slider and its value box: the byte's value v is the parameter's wire
// value, which gives the position, kept within the slider's range, and the
// box shows the read-back text of that position.
struct SliderField {
  ParamId id;
};

// A two-way button (a phase, 开/关, 自动/手动): its "on" caption for 0x7F,
// its "off" caption for any other byte.
struct SwitchCaption {
  ParamId id;
};

// One part of an EQ band, kept within what a band holds. Freq takes two
// bytes, high first.
struct BandField {
  Eq eq;
  int band;
  BandPart part;
};

// A field with a rule of its own (shelf mode, bypass, music input, ...).
// `apply` returns the parameter that cannot hold v (a list without such an
// entry), having left it showing what it can; nothing when v was taken.
struct FieldAction {
  std::optional<ParamId> (*apply)(WritableValues&, int v);
};

// Label9's progress caption of the section that starts at this byte.
struct SectionCaption {
  const char* caption;
};

using Field = std::variant<SliderField, SwitchCaption, BandField, FieldAction, SectionCaption>;

struct FieldRow {
  int block;
  int byte;  // the field's first byte
  Field field;
  When when = When::Always;
};

// Bands `first` .. `first + count - 1` of one EQ, four bytes each (Q, gain,
// frequency high and low), running on from `block` byte `byte` through bytes
// 2 to 7 of the following blocks. Bands laid out less regularly are rows.
struct BandRun {
  Eq eq;
  int first;
  int count;
  int block;
  int byte;
};

struct FieldTable {
  std::vector<FieldRow> rows;
  std::vector<BandRun> runs;
};

// The tables, one per section of the parameter set.
const FieldTable& sectionCaptions();
const FieldTable& micMusicFields();
const FieldTable& settingsFields();
const FieldTable& effectFields();
const FieldTable& subFields();
const FieldTable& centerSurroundFields();

// The bytes a field takes: 0 for a caption.
int fieldWidth(const Field& field);

// Every field of block `block` (0x01 to 0x27), runs spelled out, in the order
// they are decoded.
const std::vector<FieldRow>& blockFields(int block);

// Byte k of the reply text `hex`; 0 beyond its end.
int replyByte(const std::string& hex, int k);

// Label9's caption of the section whose fields follow.
using ShowSection = std::function<void(const char* caption)>;

// Decodes the reply in state.rxHex as block `block` into `values`, showing
// the section captions as it meets them; the fields whose values their
// parameters could not hold, in byte order.
std::vector<OutOfRange> decodeBlock(LinkState& state, int block, WritableValues& values,
                                    const ShowSection& showSection);

}  // namespace kavel

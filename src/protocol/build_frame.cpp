/*
 * Builds the byte frame for a command kind from its catalogue entry, the link state and the unit's
 * values, and gives the acknowledgement text expected for it. Each frame type picks its code byte
 * and payload. putValue appends the payload according to the command's Payload kind. Any value
 * that cannot be encoded makes the whole build return nullopt, so a partial frame is never
 * returned.
 */
#include "protocol/build_frame.h"

#include "protocol/catalogue.h"
#include "device/codecs.h"
#include "protocol/command_frame.h"

namespace kavel {

namespace {

constexpr Byte kZeroGain = 0x78;

bool putBand(Bytes& out, const BandValues& b) {
  if (!put(out, qToByte(b.q)) || !put(out, gainToByte(b.gain))) return false;
  // Frequencies above 20000 have no code and go out as two zero bytes instead of failing the band.
  if (b.freq > 20000) {  // no code: both frequency bytes stay 0x00
    out.insert(out.end(), {0x00, 0x00});
    return true;
  }
  // A frequency at or below 20000 that freqToCode cannot encode fails the whole band.
  const auto code = freqToCode(b.freq);
  if (!code) return false;
  const auto [hi, lo] = splitWord(*code);
  out.push_back(hi);
  out.push_back(lo);
  return true;
}

// Every band of the equalizer must be readable and encodable; one gap aborts the frame.
bool putGains(Bytes& out, const BandReader& bands, Eq eq) {
  for (int i = 0; i < bandCount(eq); ++i) {
    const auto b = bands ? bands(i) : std::nullopt;
    if (!b || !put(out, gainToByte(b->gain))) return false;
  }
  return true;
}

// The parameter a command carries: for a shared command, the row's.
std::optional<ParamId> carried(const Command& c, int row) {
  // A SharedCode command lists one parameter per row, picked by the row index. An index outside
  // the list gives nullopt.
  if (c.frame != Frame::SharedCode) return c.params[0];
  return row >= 0 && row < int(c.params.size()) ? c.params[row] : std::nullopt;
}

bool putValue(Bytes& out, const Command& c, const LinkState& s, const UnitValues& values) {
  const Value& v = c.value;
  switch (v.kind) {
    case Payload::None:
      return true;
    case Payload::Position: {
      const Codec& codec = param(*c.params[0]).codec;
      return putNumber(out, codec.wireOf(values.position(*c.params[0])), codec.width);
    }
    case Payload::BoxNumber: {
      const std::optional<ParamId> id = carried(c, s.paramIndex);
      if (!id) return false;
      const Codec& codec = param(*id).codec;
      // Sends the number the text box shows, offset by codec.add and then scaled by codec.factor.
      // With add 0 and factor 10, a box showing "4.5" sends 45.
      const double shown = leadingNumber(values.text(*id));
      return putNumber(out, (shown + codec.add) * codec.factor, codec.width);
    }
    case Payload::ParamCode:
      return put(out, toWireByte(s.paramCode));
    case Payload::ParamIndex:
      return put(out, toWireByte(s.paramIndex));
    case Payload::Zero:
      out.push_back(0x00);
      return true;
    case Payload::EqBand: {
      const int band = s.paramIndex;
      // The band index comes from paramIndex and is checked against the equalizer's band count
      // before any read.
      if (band < 0 || band >= bandCount(v.eq)) return false;
      const BandReader& bands = values.bands(v.eq);
      const auto values = bands ? bands(band) : std::nullopt;
      // The band byte goes first, then Q, gain and the two frequency bytes from putBand.
      out.push_back(Byte(band));
      return values && putBand(out, *values);
    }
    case Payload::FlatGains:
      // Every band is set to kZeroGain, followed by a closing 0x7F.
      out.insert(out.end(), bandCount(v.eq), kZeroGain);
      out.push_back(0x7F);
      return true;
    case Payload::BandGains:
      if (!putGains(out, values.bands(v.eq), v.eq)) return false;
      // A closing 0x00 follows the gains.
      out.push_back(0x00);
      return true;
  }
  return false;
}

}  // namespace

std::optional<Bytes> buildFrame(int kind, const LinkState& s, const UnitValues& values) {
  const Command* c = findCommand(kind);
  if (!c) return std::nullopt;
  switch (c->frame) {
    case Frame::Plain:
    case Frame::SharedCode: {
      Byte code = c->code;
      if (c->frame == Frame::SharedCode) {
        // A SharedCode frame takes its code byte from paramCode instead of the catalogue code.
        const auto b = toWireByte(s.paramCode);
        if (!b) return std::nullopt;
        code = *b;
      }
      Bytes payload;
      if (!putValue(payload, *c, s, values)) return std::nullopt;
      return makeFrame(c->group, code, payload, true);
    }
    case Frame::Link: {
      const auto value = toWireByte(s.paramCode);
      if (!value) return std::nullopt;
      // The link frame carries its value in the code byte and has no payload.
      return makeFrame(c->group, *value, {}, false);
    }
    case Frame::ReadRequest: {
      const auto source = toWireByte(s.readSource), mode = toWireByte(s.readMode),
                 block = toWireByte(s.readBlock);
      if (!source || !mode || !block) return std::nullopt;
      // The source and mode form the header; the block sits between the fixed lead and tail bytes.
      return makeFrame(*source, *mode, {kReadRequestLead, *block, kReadRequestTail}, false);
    }
    case Frame::SaveToMode: {
      // The mode is the leading number of saveModeText, so "3 ..." sends mode 3.
      const auto mode = toWireByte(leadingNumber(s.saveModeText));
      if (!mode) return std::nullopt;
      return makeFrame(c->group, *mode, {}, false);
    }
  }
  return std::nullopt;
}

std::string ackText(int kind, const LinkState& s) {
  const Command* c = findCommand(kind);
  // A command with no acknowledgement characters expects no reply text.
  if (!c || c->ackChars == 0) return "";
  // The link command's code byte is its value: "3582017F" online, "35820100" offline.
  const Byte code = c->frame == Frame::Link ? Byte(s.paramCode) : c->code;
  return ackCode(c->group, code, c->ackChars);
}

}  // namespace kavel

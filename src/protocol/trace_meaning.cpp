#include "protocol/trace_meaning.h"

#include <algorithm>
#include <iterator>

#include "protocol/device_models.h"
#include "protocol/reply_table.h"
#include "protocol/bulk_import.h"
#include "protocol/catalogue.h"
#include "protocol/command_frame.h"

namespace kavel {

namespace {

constexpr int kConnectCommand = 1, kSaveToModeCommand = 70;
constexpr Byte kOnline = 0x7F, kOffline = 0x00;

TraceMeaning of(TraceKind kind) {
  TraceMeaning m;
  m.kind = kind;
  return m;
}

TraceMeaning probe(Byte b) {
  for (int column = 0; column < kModelColumns; ++column) {
    if (kDeviceModels[column].probe != b) continue;
    TraceMeaning m = of(TraceKind::Probe);
    m.modelColumn = column;
    return m;
  }
  return {};
}

// Header, and a length byte that counts the bytes after it.
bool wholeFrame(const Bytes& b) {
  return b.size() > kGroupOffset + 1 &&
         std::equal(std::begin(kFrameHeader), std::end(kFrameHeader), b.begin()) &&
         b[kLengthOffset] == b.size() - kLengthOffset - 1;
}

// The row of a parameter command with this group and code, and which of a
// shared row's parameters the code names.
const Command* findParameterCommand(Byte group, Byte code, int& row) {
  for (const Command& c : commandCatalogue()) {
    if (c.group != group) continue;
    if (c.frame == Frame::Plain && c.code == code) {
      row = 0;
      return &c;
    }
    if (c.frame != Frame::SharedCode) continue;
    const auto it = std::find(c.rowCodes.begin(), c.rowCodes.end(), code);
    if (it != c.rowCodes.end() && code != 0) {
      row = int(it - c.rowCodes.begin());
      return &c;
    }
  }
  return nullptr;
}

TraceMeaning command(const Bytes& b) {
  const Byte group = b[kGroupOffset], code = b[kGroupOffset + 1];
  int row = 0;
  const Command* c = findParameterCommand(group, code, row);
  if (!c || b.size() < kGroupOffset + 3) return {};
  TraceMeaning m = of(TraceKind::Command);
  m.parameter = c->parameters[row];
  m.group = group;
  m.code = code;
  m.value.assign(b.begin() + kGroupOffset + 2, b.end() - 1);
  m.checksum = frameChecksum(b);
  m.checksumOk = m.checksum == b.back();
  return m;
}

TraceMeaning twoByteFrame(const Bytes& b) {
  const Byte group = b[kGroupOffset], value = b[kGroupOffset + 1];
  if (group == findCommand(kConnectCommand)->group) {
    if (value == kOnline) return of(TraceKind::Connect);
    if (value == kOffline) return of(TraceKind::Offline);
  } else if (group == findCommand(kSaveToModeCommand)->group) {
    TraceMeaning m = of(TraceKind::SaveToMode);
    m.mode = value;
    return m;
  }
  return {};
}

bool isReadRequest(const Bytes& b) {
  const Byte source = b[kGroupOffset];
  return b.size() == kGroupOffset + 5 &&
         (source == kReadCurrentSource || source == kReadModeSource) &&
         b[kGroupOffset + 2] == kReadRequestLead && b[kGroupOffset + 4] == kReadRequestTail;
}

TraceMeaning readRequest(const Bytes& b) {
  TraceMeaning m = of(TraceKind::ReadRequest);
  m.mode = b[kGroupOffset] == kReadModeSource ? b[kGroupOffset + 1] : 0;
  m.block = b[kGroupOffset + 3];
  return m;
}

TraceMeaning bulkImport(const Bytes& b) {
  for (Integer kind : kBulkImportKinds) {
    if (importFrameSize(kind) != b.size()) continue;
    TraceMeaning m = of(TraceKind::BulkImport);
    m.importKind = kind;
    m.size = b.size();
    return m;
  }
  return {};
}

// The acknowledgement of a catalogue row: its parameter, and for a row that
// several parameters share, the one the code byte names.
bool acknowledged(const ReplyEntry& e, const Bytes& b, TraceMeaning& m) {
  const Command& c = *findCommand(e.kinds.front());
  int row = 0;
  if (c.frame == Frame::SharedCode) {
    if (b.size() < 4) return false;
    const auto it = std::find(c.rowCodes.begin(), c.rowCodes.end(), b[3]);
    if (it == c.rowCodes.end() || b[3] == 0) return false;
    row = int(it - c.rowCodes.begin());
  }
  m = of(TraceKind::CommandAck);
  m.parameter = c.parameters[row];
  m.group = c.group;
  m.code = c.frame == Frame::SharedCode ? b[3] : c.code;
  return true;
}

// What a reply-table entry that matched makes of the bytes; false when its
// condition rules it out and the next entry is tried.
bool fromEntry(const ReplyEntry& e, const Bytes& b, Byte lastProbe, TraceMeaning& m) {
  switch (e.action) {
    case ReplyAction::ProbeAnswered:
      if (lastProbe != 0 && kDeviceModels[e.modelColumn].probe != lastProbe) return false;
      m = of(TraceKind::ProbeAnswer);
      m.modelColumn = e.modelColumn;
      return true;
    case ReplyAction::UnsupportedDevice:
      m = of(TraceKind::UnsupportedDevice);
      return true;
    case ReplyAction::ConnectAcknowledged:
      m = of(TraceKind::ConnectAck);
      return true;
    case ReplyAction::OfflineAcknowledged:
      m = of(TraceKind::OfflineAck);
      return true;
    case ReplyAction::ReadBackBlock:
      m = of(TraceKind::ReadBackBlock);
      m.block = e.block;
      return true;
    case ReplyAction::Acknowledged:
      return acknowledged(e, b, m);
    case ReplyAction::SavedToMode:
      m = of(TraceKind::SaveToModeAck);
      m.mode = b.size() > 3 ? b[3] : 0;
      return true;
    case ReplyAction::BulkImportDone:
      m = of(TraceKind::BulkImportAck);
      return true;
  }
  return false;
}

}  // namespace

TraceMeaning TraceDecoder::decode(TraceDirection direction, const Bytes& bytes) {
  return direction == TraceDirection::Sent ? decodeSent(bytes) : decodeReceived(bytes);
}

TraceMeaning TraceDecoder::decodeSent(const Bytes& b) {
  if (b.size() == 1) {
    TraceMeaning m = probe(b[0]);
    if (m.kind == TraceKind::Probe) lastProbe_ = b[0];
    return m;
  }
  if (!wholeFrame(b)) return {};
  if (b.size() == kGroupOffset + 2) return twoByteFrame(b);
  if (isReadRequest(b)) return readRequest(b);
  if (TraceMeaning m = bulkImport(b); m.kind != TraceKind::Unknown) return m;
  return command(b);
}

// The first entry of the reply table whose code the bytes start with, as
// the editor matches a reply; the condition on the probe stands in for the
// editor's record of the model being probed.
TraceMeaning TraceDecoder::decodeReceived(const Bytes& b) const {
  const std::string hex = toHex(b);
  TraceMeaning m;
  for (const ReplyEntry& e : replyTable())
    if (hex.compare(0, e.code.size(), e.code) == 0 && fromEntry(e, b, lastProbe_, m)) return m;
  return {};
}

}  // namespace kavel

#pragma once
// What a chunk of bytes on the line means: the probe bytes, command frames,
// read requests and bulk imports the editor writes, and the replies the
// processor sends. The chunks are told apart with the editor's own tables
// (device models, command catalogue, reply table), so the trace reads the
// line as the editor does.
#include <cstddef>
#include <cstdint>

#include "controls/bytes.h"

namespace kavel {

enum class TraceDirection : std::uint8_t { Sent, Received };

enum class TraceKind : std::uint8_t {
  Unknown,
  Probe,              // one byte addressing a model
  ProbeAnswer,
  UnsupportedDevice,  // the second variant's answer to another model's probe
  Connect,
  ConnectAck,
  Offline,
  OfflineAck,
  Command,            // a parameter's frame
  CommandAck,
  SaveToMode,
  SaveToModeAck,
  BulkImport,
  BulkImportAck,
  ReadRequest,
  ReadBackBlock,
};

struct TraceMeaning {
  TraceKind kind = TraceKind::Unknown;
  int modelColumn = -1;        // Probe, ProbeAnswer: the column in kDeviceModels
  const char* parameter = "";  // Command, CommandAck: the catalogue's name
  Byte group = 0, code = 0;    // Command, CommandAck
  Bytes value;                 // Command: the value bytes
  Byte checksum = 0;           // Command: the checksum the frame should carry
  bool checksumOk = true;      // Command: whether it does
  int mode = 0;                // SaveToMode(Ack); ReadRequest of a stored mode (0: current)
  int block = 0;               // ReadRequest, ReadBackBlock: 0x01..0x27
  int importKind = 0;          // BulkImport: 71, 77 or 79
  std::size_t size = 0;        // BulkImport: the frame's bytes
};

// Decodes chunk after chunk of one line. It remembers the last probe byte
// written, since two models answer their probes alike.
class TraceDecoder {
 public:
  TraceMeaning decode(TraceDirection direction, const Bytes& bytes);

 private:
  TraceMeaning decodeSent(const Bytes& bytes);
  TraceMeaning decodeReceived(const Bytes& bytes) const;

  Byte lastProbe_ = 0;
};

}  // namespace kavel

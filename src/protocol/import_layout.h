#pragma once
// The import frame's layout: one row per run of bytes after the length byte,
// saying where the run starts and which controls fill it. The frame builder
// walks these rows; nothing else knows the byte positions.
#include <cstddef>
#include <span>
#include <string>

#include "device/parameters.h"


namespace kavel {

enum class ImportSource : unsigned char {
  Bands,     // `count` band blocks Q G FH FL from band `band` on
  BandQG,    // Q and G of band `band`
  BandFreq,  // FH and FL of band `band`
  Phase,     // 0x00 when the caption's number is 0, else 0x7F
  Position,  // the wire value of the slider's position
  Number,    // the number read from the display box, through the parameter's codec
  ListIndex, // the text's place in its selector's list; 0 for a text not in it
  Shelf,     // 0x7F when the caption is "LH-PASS ON", else 0x00
};

struct ImportRow {
  std::size_t at;  // the run's first byte in the frame
  ImportSource source;
  ParamId id = ParamId::MicVolume;  // the parameter of every row but the band rows
  Eq eq = Eq::Mic;                  // band rows
  int band = 0, count = 1;          // band rows
  bool fullFrameOnly = false;  // written only into the 224-byte frame of models 1 and 2
};

// The rows in frame order. A row that ends beyond a shorter frame's last byte
// is not written into that frame.
std::span<const ImportRow> importLayout();

}  // namespace kavel

#pragma once
// A field of a read-back block whose value its control cannot hold. The
// control stops at the end of its range (a list keeps the entry it shows),
// and the field is reported, so that a damaged block is seen and not taken
// as the processor's settings.
#include <string>

namespace kavel {

struct OutOfRange {
  int block = 0;          // 0x01 to 0x27
  int byte = 0;           // the field's first byte
  int value = 0;          // the field's bytes, high byte first
  std::string parameter;  // "micCompRatio", "micEqBand 3 Q"
  std::string shown;      // what its control shows instead
};

// "read-back block 0x0A byte 6: micCompRatio 80 is out of range, shown as 100%"
std::string outOfRangeLine(const OutOfRange& field);

}  // namespace kavel

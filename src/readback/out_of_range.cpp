/*
 * Turns an OutOfRange into one report line naming the block, byte, parameter, raw value and what
 * its control shows.
 */
#include "readback/out_of_range.h"

#include <cstdio>

namespace kavel {

std::string outOfRangeLine(const OutOfRange& field) {
  char where[48];
  std::snprintf(where, sizeof where, "read-back block 0x%02X byte %d: ", field.block, field.byte);
  return where + field.parameter + " " + std::to_string(field.value) +
         " is out of range, shown as " + (field.shown.empty() ? "nothing" : field.shown);
}

}  // namespace kavel

#pragma once
// A trace event in words: the meaning of its bytes in Chinese for the
// window and its saved files, or in English for kavel and the log, and the
// line that holds time, direction, bytes and meaning:
//   "    412 ms -> AF  probe for model 1"
#include <string>

#include "protocol/trace_meaning.h"

namespace kavel {

enum class TraceLanguage { Chinese, English };

struct TraceEvent {
  long long ms = 0;  // the link clock's time
  TraceDirection direction = TraceDirection::Sent;
  Bytes bytes;
  TraceMeaning meaning;
};

std::string meaningText(const TraceMeaning& meaning, TraceLanguage language);
// "AF", "5A 7F": the bytes as hex, separated by blanks.
std::string spacedHex(const Bytes& bytes);
// "->" for a byte written, "<-" for one received.
const char* directionArrow(TraceDirection direction);
std::string traceLine(const TraceEvent& event, TraceLanguage language);

}  // namespace kavel

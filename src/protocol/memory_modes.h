#pragma once
// The processor's ten memory modes: storing its current parameters into one
// and reading one back.
#include <optional>
#include <string>

namespace kavel {

class LinkSession;

inline constexpr int kMemoryModes = 10;

// The mode an entry names: the number at its start (leading blanks skipped,
// trailing text ignored), when that is a whole number from 1 to 10.
std::optional<int> memoryModeOf(const std::string& entry);
// Stores the parameters into the mode `entry` names (checked by the
// caller): false when offline, and nothing is sent.
bool storeToMode(LinkSession& session, const std::string& entry);
// Reads mode `mode` (1 to 10) back into the values, block by block, with the
// equalizers' sending held; false when offline (the probe timer stops), and
// nothing is sent.
bool recallMode(LinkSession& session, int mode);

}  // namespace kavel

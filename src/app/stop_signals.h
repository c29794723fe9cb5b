#pragma once
// Ctrl+C (SIGINT) and SIGTERM ask kavel to stop: it stops cleanly between
// steps, says where, goes offline and exits with 128 + the signal's number,
// as shells expect. A second signal of the same kind ends it at once.
namespace kavel {

// Takes SIGINT and SIGTERM from here on.
void catchStopSignals();
// The signal that asked kavel to stop; 0 while none did. Read from the
// event loop's polls: the handler only notes the number.
int stopSignal();
// 130 for SIGINT, 143 for SIGTERM.
int stopStatus();
// "SIGINT" or "SIGTERM".
const char* stopSignalName();

}  // namespace kavel

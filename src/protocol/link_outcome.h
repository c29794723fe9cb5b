#pragma once
// What the link session reports: each outcome of an operation and each
// turn of the link, as a value. The window turns them into the system's
// messages and captions, kavel into lines and exit statuses; nobody learns
// of success by reading a caption.
#include <cstdint>
#include <optional>
#include <string>

#include "controls/dialogs.h"

namespace kavel {

enum class LinkEvent : std::uint8_t {
  Connecting,         // a connect opened the port and began probing
  ConnectFailed,      // no model answered the probe
  OfflineFailed,      // the processor did not answer going offline
  UnsupportedDevice,  // a device this editor does not drive answered
  ModelFound,         // a probe reply named the model: `value` is its column
  Connected,          // the connect was acknowledged; the read-back follows
  BlockRead,          // read-back block `value` of `of` decoded
  ReadBackDone,       // the connect's read-back has ended; the link is up
  Online,             // ... and the panels are shown
  Offline,            // the processor acknowledged going offline
  Acknowledged,       // the processor took command `value`
  Stored,             // the panels were saved to memory mode `value`
  RecallDone,         // a recalled mode has been read back
  Imported,           // the processor took the bulk import
  TimedOut,           // a command went unanswered `kMaxSends` times
  ImportTimedOut,     // the bulk import went unanswered
  InvalidValue,       // a value has no wire byte: nothing was sent
  UnexpectedReply,    // a reply that answers nothing sent
};

struct LinkOutcome {
  LinkEvent event;
  int value = 0;
  int of = 0;
  // The system's message for this outcome, where it has one, and its box's title.
  std::string message{};
  std::string title{};

  // An outcome that ends what was asked without doing it.
  bool failure() const;
};

// The box an outcome raises with its message, and its icon: the failures
// with the error icon, a time-out and a confirmed store with none; nothing
// for the rest.
std::optional<MessageIcon> boxIcon(LinkEvent event);

}  // namespace kavel

#pragma once
// One room of the venue: its processor as a Unit on the room's own port and
// clock, kept connected. The room connects at start; a room that does not
// answer, answers as no processor this program drives, or hangs up is
// offline with the system's message and tried again, 1 s after the first
// failure, doubling to 60 s; one that comes back is read back in full.
#include <memory>
#include <optional>
#include <string>

#include "controls/signal.h"
#include "link/clock.h"
#include "link/serial_port.h"
#include "unit/unit.h"

namespace kavel::venue {

enum class RoomState { Offline, Connecting, Online, Busy };
// "offline", "connecting", "online", "busy", as the API names them.
const char* stateName(RoomState state);

// The wait before connect attempt `failures` + 1: 1 s, 2 s, 4 s ... 60 s.
int retryDelayMs(int failures);

struct Progress {
  int step = 0, of = 0;
  bool operator==(const Progress&) const = default;
};

class Room {
 public:
  // The port and the clock outlive the room; the room opens port `portNumber`.
  Room(SerialPort& port, Clock& clock, int portNumber);
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  void start();
  // The room's device is gone (unplugged, its server hung up): `reason`
  // says so; the room goes offline and tries again.
  void lost(const std::string& reason);
  // The server stops: the offline frame, as the editor's exit sends it, and
  // the port closed; no further attempt.
  void shutDown();

  RoomState state() const { return state_; }
  // The system's message of the last failure while offline; empty otherwise.
  const std::string& message() const { return message_; }
  // When the room came into its state, on the room's clock.
  long long sinceMs() const { return sinceMs_; }
  // Read-back blocks while connecting.
  std::optional<Progress> progress() const { return progress_; }
  // Connect attempts that failed since the room was last online.
  int failures() const { return failures_; }

  Unit& unit() { return unit_; }
  const Unit& unit() const { return unit_; }

  // The state, its message or the progress changed.
  Signal<> changed;

 private:
  void connect();
  void take(const LinkOutcome& outcome);
  void goOffline(const std::string& message);
  void enter(RoomState state);

  Unit unit_;
  Clock& clock_;
  int portNumber_;
  std::unique_ptr<Timer> retry_;  // ticks each second while a retry waits
  int secondsLeft_ = 0;
  RoomState state_ = RoomState::Offline;
  std::string message_;
  long long sinceMs_ = 0;
  std::optional<Progress> progress_;
  int failures_ = 0;
  bool stopped_ = false;
};

}  // namespace kavel::venue

#pragma once
// One room of the venue: its processor as a Unit on the room's own port and
// clock, kept connected. The room connects at start; a room that does not
// answer, answers as no processor this program drives, or hangs up is
// offline with the system's message and tried again, 1 s after the first
// failure, doubling to 60 s; one that comes back is read back in full. The
// processor does not report changes made at its front panel, so a room
// left idle is read back again now and then; whatever changed, by an edit
// or behind the room's back, is reported.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/signal.h"
#include "link/clock.h"
#include "link/serial_port.h"
#include "unit/step_run.h"
#include "unit/unit.h"
#include "venue/edit_queue.h"
#include "venue/value_changes.h"

namespace kavel::venue {

enum class RoomState { Offline, Connecting, Online, Busy };
// "offline", "connecting", "online", "busy", as the API names them.
const char* stateName(RoomState state);

// The wait before connect attempt `failures` + 1: 1 s, 2 s, 4 s ... 60 s.
int retryDelayMs(int failures);

// How a request to set parameters ended.
struct SetAnswer {
  enum class Kind {
    Done,         // the processor acknowledged every setting
    Refused,      // a setting the room's panels would not take: nothing was sent
    Unavailable,  // the room is not online, or busy with a long operation
    LinkFailed,   // the processor did not take them: `message` is the system's
    FileFailed,   // a file of the operation could not be read or written
  };
  Kind kind;
  std::string message;
};
using SetDone = std::function<void(const SetAnswer&)>;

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
  // An idle online room is read back again after `minutes` without an
  // edit; 0: never.
  void setRereadMinutes(int minutes) { rereadMinutes_ = minutes; }

  RoomState state() const { return state_; }
  // The system's message of the last failure while offline; empty otherwise.
  const std::string& message() const { return message_; }
  // When the room came into its state, on the room's clock.
  long long sinceMs() const { return sinceMs_; }
  // Read-back blocks while connecting; steps, or for a single step its
  // read-back blocks, while busy.
  std::optional<Progress> progress() const { return progress_; }
  // Connect attempts that failed since the room was last online.
  int failures() const { return failures_; }

  // Checks the settings as kavel set does, then queues them behind those
  // waiting (merged with a waiting setting of the same parameter or band);
  // `done` is told once every one is acknowledged, or why not.
  void set(const std::vector<Setting>& settings, SetDone done);
  // A long operation (a store, a recall, an import, a backup, a restore):
  // it begins once the edits waiting have been made, and the room is busy
  // while it runs (edits and other operations meanwhile are unavailable);
  // `done` is told how it ended.
  void operate(std::vector<Step> steps, SetDone done);
  void store(int mode, SetDone done);
  void recall(int mode, SetDone done);
  void importPreset(PresetSnapshot preset, SetDone done);

  Unit& unit() { return unit_; }
  const Unit& unit() const { return unit_; }
  // The run of the latest edit or long operation; after a long operation's
  // `done`, where it stopped.
  const StepRun& lastRun() const { return run_; }

  // The state, its message or the progress changed.
  Signal<> changed;
  // Parameters or bands differ from what was last reported.
  Signal<const ValueChanges&> valuesChanged;

 private:
  void connect();
  void take(const LinkOutcome& outcome);
  void goOffline(const std::string& message);
  void enter(RoomState state);
  void sendNext();
  void sent();
  void answer(RequestId request, const SetAnswer& answer);
  void reread();
  void startOperation();
  void operated();
  void reportChanges(ChangeCause cause);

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
  EditQueue queue_;
  std::map<RequestId, SetDone> requests_;  // waiting for an answer
  RequestId nextRequest_ = 1;
  std::optional<EditQueue::Taken> sending_;
  struct Operation {
    std::vector<Step> steps;
    SetDone done;
  };
  std::deque<Operation> operations_;  // waiting
  std::optional<Operation> operating_;
  StepRun run_{unit_};
  std::unique_ptr<Timer> next_;  // sends the next setting once a run has ended
  std::unique_ptr<Timer> minute_;  // counts the minutes the room is idle
  int rereadMinutes_ = 0;
  int idleMinutes_ = 0;
  bool rereading_ = false;
  UnitStore reported_;  // the values as last reported
};

}  // namespace kavel::venue

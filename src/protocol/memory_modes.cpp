#include "protocol/memory_modes.h"

#include <cmath>

#include "device/codecs.h"
#include "protocol/catalogue.h"
#include "protocol/link_session.h"
#include "protocol/send_scheduler.h"

namespace kavel {

namespace {

constexpr int kSaveToModeCommand = 70;

}  // namespace

std::optional<int> memoryModeOf(const std::string& entry) {
  const double n = leadingNumber(entry);
  if (n != std::floor(n) || n < 1 || n > kMemoryModes) return std::nullopt;
  return int(n);
}

bool storeToMode(LinkSession& session, const std::string& entry) {
  // The frame and the confirmation read the mode from saveModeText, so it
  // takes only an entry that is sent: a refused entry must not change the
  // mode of a store still waiting for its acknowledgement.
  if (!session.online()) return false;
  session.state.saveModeText = entry;
  return requestCommand(session, kSaveToModeCommand);
}

bool recallMode(LinkSession& session, int mode) {
  if (!session.online()) {
    session.timers.timer1->setEnabled(false);
    return false;
  }
  LinkState& s = session.state;
  s.commandKind = kReadBackKind;
  s.readBlock = 1;
  s.readSource = kReadModeSource;
  s.eqSendEnabled = false;
  session.timers.timer1->setEnabled(true);
  s.readMode = Integer(mode);
  return true;
}

}  // namespace kavel

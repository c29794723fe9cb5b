#pragma once
// A link session with plain values on the scripted line: the protocol with
// no window and no read-back.
#include <functional>
#include <string>
#include <vector>

#include "device/unit_store.h"
#include "protocol/link_session.h"
#include "support/scripted_line.h"
#include "support/value_setters.h"

namespace kavel::testing {

struct SessionRig : ScriptedLine {
  SessionRig() {
    session.decodeBlock = [](int) {};  // the read-back's decoding is not the protocol's
    session.outcome.connect([this](const LinkOutcome& o) {
      outcomes.push_back(o);
      if (whileReported) whileReported(o);
    });
  }

  // As after a connect to a model-1 processor: linked, and the probe
  // addresses model 1.
  void goOnline() {
    session.setLinked(true);
    state().isOnline = true;
    state().probeFrame = 0xAF;
    state().deviceModel = 1;
  }

  // Sets what a control would show (value_setters.h).
  void setPosition(ParamId id, int position) { testing::setPosition(values, id, position); }
  void setText(ParamId id, const std::string& text) { testing::setText(values, id, text); }
  void setCaption(ParamId id, const std::string& text) { testing::setCaption(values, id, text); }
  void setBand(Eq eq, int band, const BandValues& b) { testing::setBand(values, eq, band, b); }

  // The outcomes that raise a box in the window, as the box would show them.
  std::vector<LinkOutcome> boxes() const {
    std::vector<LinkOutcome> out;
    for (const LinkOutcome& o : outcomes)
      if (boxIcon(o.event)) out.push_back(o);
    return out;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const LinkOutcome& o : boxes()) out.push_back(o.message);
    return out;
  }

  bool anyTimer() const { return session.timers.anyEnabled(); }
  LinkState& state() { return session.state; }
  LinkTimers& timers() { return session.timers; }

  UnitStore values;
  LinkSession session{port, clock, values};
  std::vector<LinkOutcome> outcomes;
  // Runs as each outcome is reported, as a listener that takes its time.
  std::function<void(const LinkOutcome&)> whileReported;
};

}  // namespace kavel::testing

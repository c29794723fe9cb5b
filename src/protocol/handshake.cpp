/*
 * Drives connecting and going offline on Timer1. connect or goOffline sets the link kind and
 * paramCode and starts Timer1, whose ticks run probeTick. The reply actions move the link on:
 * probeAnswered hands over to the send timers, connectAcknowledged queues the read-back, and
 * offlineAcknowledged closes the port. The give-up path in probeTick and unsupportedDevice stop
 * the cycle.
 */
#include "protocol/handshake.h"

#include "protocol/catalogue.h"
#include "protocol/device_models.h"
#include "protocol/link_session.h"

namespace kavel {

Handshake::Handshake(LinkSession& session) : s_(session) {
  s_.timers.timer1->setHandler([this] { probeTick(); });
}

void Handshake::connect() {
  if (!s_.port.isOpen() && s_.port.open()) return;  // cannot open: nothing changes
  s_.report({LinkEvent::Connecting});
  LinkState& s = s_.state;
  s.eqSendEnabled = false;
  // The cycle always starts from column 0, whatever model answered before.
  s.probeFrame = kDeviceModels[0].probe;
  s.deviceModel = kDeviceModels[0].deviceModel;
  s.commandKind = kLinkKind;
  s.paramCode = 127;
  s_.timers.timer1->setEnabled(true);
}

void Handshake::goOffline() {
  if (!s_.online()) return;
  s_.state.commandKind = kLinkKind;
  s_.state.paramCode = 0;
  s_.timers.timer1->setEnabled(true);
}

void Handshake::probeTick() {
  LinkState& s = s_.state;
  Timer& timer1 = *s_.timers.timer1;
  s_.port.write({s.probeFrame});
  ++s.probeTicks;
  // After 25 unanswered probes the next model's byte, after 50 the third's.
  for (int column : {1, 2}) {
    // So probes 1–25 carry 0xAF, 26–50 carry 0xAC and 51–100 carry 0xAA; column 3 shares 0xAA and
    // is told apart only by its reply.
    if (s.probeTicks != (column == 1 ? kModel2At : kModel3At)) continue;
    s.clearReply();
    timer1.restart();
    s.probeFrame = kDeviceModels[column].probe;
    s.deviceModel = kDeviceModels[column].deviceModel;
  }
  if (s.probeTicks != kGiveUpAt) return;
  s.clearReply();
  s.probeTicks = 0;
  timer1.setEnabled(false);
  // Tick 100 ends the cycle either way; being online decides whether a connect or an offline
  // request failed.
  if (!s_.online()) {
    s_.report({LinkEvent::ConnectFailed, 0, 0, kConnectFailed, "系统提示"});
  } else {
    s_.report({LinkEvent::OfflineFailed, 0, 0, kOperationFailed, "系统提示"});
    timer1.setEnabled(false);
  }
}

void Handshake::probeAnswered(int modelColumn) {
  LinkState& s = s_.state;
  // deviceModel was already set by probeTick; only the variant flag comes from the answering
  // column.
  s.altModel3 = kDeviceModels[modelColumn].altModel3;
  s_.report({LinkEvent::ModelFound, modelColumn});
  s.clearReply();
  s_.timers.timer1->setEnabled(false);
  s_.timers.timer2->setEnabled(true);
  s_.timers.timer3->setEnabled(true);
  s_.timers.timer4->setEnabled(true);
}

void Handshake::connectAcknowledged() {
  LinkState& s = s_.state;
  s.clearReply();
  s_.report({LinkEvent::Connected});
  s_.timers.timer2->setEnabled(false);
  s.resetCounters();
  s_.timers.timer1->setEnabled(true);
  s.commandKind = kReadBackKind;  // the read-back of the processor's parameters follows
  s.readBlock = 1;
}

void Handshake::offlineAcknowledged() {
  LinkState& s = s_.state;
  s.clearReply();
  s.isOnline = false;
  s_.setLinked(false);
  s_.report({LinkEvent::Offline});
  if (s_.port.isOpen()) s_.port.close();
  s_.timers.stopAll();
  s.offlineReset();
}

void Handshake::unsupportedDevice() {
  s_.state.clearReply();
  s_.state.resetCounters();
  s_.timers.stopAll();
  s_.report({LinkEvent::UnsupportedDevice, 0, 0, kUnsupportedDevice, "KAVEL-7"});
}

}  // namespace kavel

#include "app/stop_signals.h"

#include <csignal>

namespace kavel {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void noteStop(int signal) { caught = signal; }

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  // The handler goes after its first signal: a second one ends kavel.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return caught; }

int stopStatus() { return 128 + caught; }

const char* stopSignalName() { return caught == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace kavel

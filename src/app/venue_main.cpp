// kavel-venue: every room's processor in one server, with an HTTP and
// WebSocket API. (Being built: for now it only names itself.)
#include <cstdio>

int main() {
  std::puts("kavel-venue: not ready yet");
  return 1;
}

#pragma once
// Which processes hold a device open, for the message that says a port is
// busy. /proc lists every open file of a process as a link in its fd
// folder; the processes of other users are hidden from a normal user, so
// the answer may be empty although the device is held.
#include <string>
#include <vector>

namespace kavel {

struct PortHolder {
  int pid = 0;
  std::string name;  // the process's command name, as /proc/PID/comm gives it
};

// The processes under `procRoot` with `device` (or the file a link of that
// name points to) open, by pid.
std::vector<PortHolder> portHolders(const std::string& device, const std::string& procRoot = "/proc");

// "minicom（进程 1234）、screen（进程 99）"; empty for none.
std::string describeHolders(const std::vector<PortHolder>& holders);

}  // namespace kavel

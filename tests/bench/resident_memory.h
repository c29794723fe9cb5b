#pragma once
// Resident memory in MB, from the kernel's own account of a process.
#include <fstream>
#include <string>

namespace kavel::e2e {

// `process`: "self", or a process's number.
inline double residentMb(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string key; status >> key;) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

}  // namespace kavel::e2e

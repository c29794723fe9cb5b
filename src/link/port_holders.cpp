#include "link/port_holders.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "link/printable.h"

namespace kavel {

namespace {

namespace fs = std::filesystem;

// The pid a folder of /proc is named after; 0 for the other entries (self, sys, ...).
int pidOf(const std::string& name) {
  int pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  return error == std::errc() && end == name.data() + name.size() && pid > 0 ? pid : 0;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether one of the links in `fdFolder` leads to `device`. stat() follows
// each link, so the device's own name and the names of links to it agree.
bool holds(const fs::path& fdFolder, const struct stat& device) {
  std::error_code ec;
  for (fs::directory_iterator it(fdFolder, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat file {};
    if (::stat(it->path().c_str(), &file) == 0 && sameFile(file, device)) return true;
  }
  return false;
}

std::string commandName(const fs::path& processFolder) {
  std::ifstream comm(processFolder / "comm");
  std::string name;
  std::getline(comm, name);
  return name.empty() ? "?" : name;
}

}  // namespace

std::vector<PortHolder> portHolders(const std::string& device, const std::string& procRoot) {
  std::vector<PortHolder> out;
  struct stat target {};
  if (::stat(device.c_str(), &target) != 0) return out;
  std::error_code ec;
  // A process may end while it is looked at: whatever cannot be read is passed over.
  for (fs::directory_iterator it(procRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const int pid = pidOf(it->path().filename().string());
    if (pid == 0 || !holds(it->path() / "fd", target)) continue;
    out.push_back({pid, commandName(it->path())});
  }
  std::sort(out.begin(), out.end(), [](const PortHolder& a, const PortHolder& b) { return a.pid < b.pid; });
  return out;
}

std::string describeHolders(const std::vector<PortHolder>& holders) {
  std::string out;
  for (const PortHolder& h : holders)
    out += (out.empty() ? "" : "、") + printable(h.name) + "（进程 " + std::to_string(h.pid) + "）";
  return out;
}

}  // namespace kavel

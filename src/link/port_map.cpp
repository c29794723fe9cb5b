/*
 * Keeps one device name per port number and fills it from three device families at construction.
 * setDevice or a parsed "COMn=DEVICE" override then changes one entry at a time. applyOverride
 * checks the equals sign, the port number, the device and the network address in that order, and
 * it writes nothing when a check fails. entries and formatPortList turn the map into the aligned
 * listing.
 */
#include "link/port_map.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "link/printable.h"
#include "link/tcp_address.h"

namespace kavel {

namespace {

// The default mapping: consecutive port numbers on consecutive devices of a family.
struct DeviceFamily {
  int firstPort;
  int count;
  const char* prefix;
};
// Each family maps firstPort onward to prefix plus 0, 1, and so on, so the second family gives
// COM5 /dev/ttyUSB0 up to COM10 /dev/ttyUSB5.
constexpr DeviceFamily kDefaultFamilies[] = {
    {1, 4, "/dev/ttyS"},
    {5, 6, "/dev/ttyUSB"},
    {11, 4, "/dev/ttyACM"},
};

bool inRange(int n) { return n >= PortMap::kFirstPort && n <= PortMap::kLastPort; }

// The comparison ignores case, so "com5" passes, and text shorter than three characters fails
// before any index is read.
bool startsWithCom(std::string_view text) {
  if (text.size() < 3) return false;
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != "COM"[i]) return false;
  return true;
}

// The port number of "COMn", or 0 when it is not one of COM1 to COM16.
int portNumber(std::string_view name) {
  if (!startsWithCom(name)) return 0;
  std::string_view digits = name.substr(3);
  // One or two digits only, so "COM007" is refused. "COM0" and "COM17" pass here and fail the
  // range check.
  if (digits.empty() || digits.size() > 2) return 0;
  int n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    n = n * 10 + (c - '0');
  }
  return inRange(n) ? n : 0;
}

std::string malformed(std::string_view text, const std::string& reason) {
  return "端口映射“" + std::string(text) + "”写法不对：" + reason;
}

std::string withExample(const char* reason) {
  return std::string(reason) + "，应写成 COMn=设备，例如 COM5=/dev/ttyUSB0";
}

// A serial server on the network ("tcp://HOST:PORT") counts as there: only
// connecting tells.
bool deviceExists(const std::string& device) {
  std::error_code ec;
  if (isTcpDevice(device)) return true;
  return !device.empty() && std::filesystem::exists(device, ec);
}

}  // namespace

PortMap::PortMap() {
  for (const DeviceFamily& family : kDefaultFamilies)
    for (int i = 0; i < family.count; ++i)
      devices_[family.firstPort + i] = family.prefix + std::to_string(i);
}

const std::string& PortMap::device(int n) const {
  static const std::string kNone;
  return inRange(n) ? devices_[n] : kNone;
}

void PortMap::setDevice(int n, std::string device) {
  if (inRange(n)) devices_[n] = std::move(device);
}

std::string PortMap::applyOverride(std::string_view text) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return malformed(text, withExample("缺少等号"));
  const int n = portNumber(text.substr(0, eq));
  if (n == 0) return malformed(text, withExample("端口号只能是 COM1 到 COM16"));
  std::string device(text.substr(eq + 1));
  if (device.empty()) return malformed(text, withExample("等号后缺少设备路径"));
  if (std::string why = deviceProblem(device); !why.empty()) return malformed(text, why);
  if (device.find('/') == std::string::npos) device = "/dev/" + device;
  devices_[n] = std::move(device);
  return {};
}

std::string PortMap::deviceProblem(std::string_view device) {
  const std::string why = tcpAddressProblem(device);
  if (why.empty()) return {};
  return why + "，应写成 tcp://主机:端口，例如 tcp://192.168.1.20:4001";
}

std::vector<PortMap::Entry> PortMap::entries() const {
  std::vector<Entry> out;
  for (int n = kFirstPort; n <= kLastPort; ++n)
    out.push_back({n, devices_[n], deviceExists(devices_[n])});
  return out;
}

std::string formatPortList(const std::vector<PortMap::Entry>& entries) {
  // A device name comes from the command line: its control bytes are
  // written out, so that it can neither steer the terminal nor forge a line.
  std::vector<std::string> devices;
  // The widest printable device sets where the state column starts, three spaces after it.
  std::size_t width = 0;
  for (const PortMap::Entry& e : entries) {
    devices.push_back(printable(e.device));
    width = std::max(width, devices.back().size());
  }
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PortMap::Entry& e = entries[i];
    std::string name = "COM" + std::to_string(e.port);
    // "COM5" gets three spaces and "COM16" two.
    name.resize(7, ' ');
    if (e.device.empty()) {
      out += name + "（未映射）\n";
      continue;
    }
    std::string device = devices[i];
    device.resize(width + 3, ' ');
    out += name + device + (e.exists ? "存在" : "不存在") + "\n";
  }
  return out;
}

}  // namespace kavel

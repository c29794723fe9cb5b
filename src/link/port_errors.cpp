/*
 * Builds the operator's messages for serial-port failures. errno values are sorted into kinds, and
 * portError picks a message per kind, naming the port and device.
 */
#include "link/port_errors.h"

#include <cerrno>
#include <cstring>

namespace kavel {

namespace {

std::string portLabel(int port, const std::string& device) {
  return "COM" + std::to_string(port) + "（" + device + "）";
}

// Missing-device errors map to NotFound and permission errors to PermissionDenied. Any errno not
// listed becomes Other.
PortError::Kind kindOfErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return PortError::Kind::NotFound;
    case EACCES:
    case EPERM:
      return PortError::Kind::PermissionDenied;
    case EBUSY:
      return PortError::Kind::Busy;
    default:
      return PortError::Kind::Other;
  }
}

}  // namespace

// For a port with no device, the message suggests mapping one with --port.
PortError unmappedPortError(int port) {
  const std::string name = "COM" + std::to_string(port);
  return {PortError::Kind::NotFound,
          name + " 没有对应的串口设备（可用 --port " + name + "=设备路径 指定）"};
}

PortError portError(PortError::Kind kind, int port, const std::string& device,
                    const std::string& detail) {
  const std::string label = portLabel(port, device);
  switch (kind) {
    case PortError::Kind::None:
      // None gives a default PortError.
      return {};
    case PortError::Kind::NotFound:
      return {kind, "找不到串口设备 " + label};
    case PortError::Kind::PermissionDenied:
      // Serial devices belong to the dialout group on Debian-like systems.
      return {kind,
              "权限不足：请把当前用户加入 dialout 组（sudo usermod -aG dialout $USER）后重新登录。"
              "设备：" + label};
    case PortError::Kind::Busy:
      // With detail "x" this ends "正被其他程序占用：x，请先关闭它再试". Without detail it ends with generic
      // advice.
      return {kind, "串口设备 " + label + "正被其他程序占用" +
                        (detail.empty() ? std::string("，请关闭占用它的程序后再试")
                                        : std::string("：") + detail + "，请先关闭它再试")};
    case PortError::Kind::Other:
      break;
  }
  return {kind, "无法打开串口设备 " + label + (detail.empty() ? "" : "：" + detail)};
}

PortError portErrorFromErrno(int err, int port, const std::string& device) {
  const PortError::Kind kind = kindOfErrno(err);
  // strerror text is attached only for Other; the known kinds carry their own advice instead.
  return portError(kind, port, device, kind == PortError::Kind::Other ? std::strerror(err) : "");
}

std::string portLostMessage(int port, const std::string& device) {
  return "串口 " + portLabel(port, device) + "已断开：请检查串口线或 USB 转串口适配器，"
         "然后重新选择通信端口";
}

}  // namespace kavel

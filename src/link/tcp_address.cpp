/*
 * One parse returns either the address or the reason it is none, and each public reader takes one
 * half of that result. A device without the scheme gives neither, so it reads as no address and no
 * problem.
 */
#include "link/tcp_address.h"

#include <charconv>

namespace kavel {

namespace {

constexpr std::string_view kScheme = "tcp://";

struct Parsed {
  std::optional<TcpAddress> address;
  std::string problem;
};

Parsed parse(std::string_view device) {
  if (!isTcpDevice(device)) return {};
  const std::string_view rest = device.substr(kScheme.size());
  const std::size_t colon = rest.rfind(':');
  // An IPv6 address without brackets has colons of its own: no port then.
  if (colon == std::string_view::npos || rest.find(']', colon) != std::string_view::npos)
    return {std::nullopt, "网络串口服务器缺少端口号"};
  std::string_view host = rest.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty()) return {std::nullopt, "网络串口服务器缺少主机名或地址"};
  const std::string_view digits = rest.substr(colon + 1);
  unsigned port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port == 0 ||
      port > 65535)
    return {std::nullopt, "网络串口服务器的端口号只能是 1 到 65535"};
  return {TcpAddress{std::string(host), static_cast<std::uint16_t>(port)}, {}};
}

}  // namespace

bool isTcpDevice(std::string_view device) { return device.starts_with(kScheme); }

std::optional<TcpAddress> tcpAddress(std::string_view device) { return parse(device).address; }

std::string tcpAddressProblem(std::string_view device) { return parse(device).problem; }

}  // namespace kavel

#pragma once
// A serial server on the network, written "tcp://HOST:PORT" where the port
// map holds a device (ser2net's raw TCP mode). HOST is a name, an IPv4
// address or an IPv6 address in brackets ([::1]); PORT is 1 to 65535.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavel {

// The device names a serial server on the network, well written or not.
bool isTcpDevice(std::string_view device);

struct TcpAddress {
  std::string host;  // without the brackets of an IPv6 address
  std::uint16_t port = 0;
};

// The host and port of a well-written "tcp://HOST:PORT"; nullopt otherwise.
std::optional<TcpAddress> tcpAddress(std::string_view device);

// Why a "tcp://" device is no address, for the operator; empty when it is
// one, or when the device is no "tcp://" device at all.
std::string tcpAddressProblem(std::string_view device);

}  // namespace kavel

#pragma once
// Small blocking sockets with deadlines for the EtherNet/IP client: a UDP
// socket for discovery and class 1 I/O, a TCP stream for explicit messages.
// Every wait is cut into short slices so a cancel request is seen quickly.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/io/result.h"

namespace sw::net {

using Clock = std::chrono::steady_clock;
using Ipv4 = std::array<std::uint8_t, 4>;

// A cancel flag the caller may set from another thread; null means never.
using CancelFlag = const std::atomic<bool>*;
inline bool cancelled(CancelFlag flag) {
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

std::string ipText(const Ipv4& ip);
// Four dot-separated decimal parts 0..255, nothing else.
std::optional<Ipv4> parseIpv4(std::string_view text);
std::uint32_t ipToUint(const Ipv4& ip);
Ipv4 ipFromUint(std::uint32_t value);

struct Endpoint {
    Ipv4 ip{};
    std::uint16_t port = 0;
    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

struct Datagram {
    Endpoint from;
    std::vector<std::uint8_t> bytes;
};

enum class WaitResult { Ready, Timeout, Cancelled, Failed };

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to `local` (port 0: any free port). `broadcast` allows sending
    // to broadcast addresses. A busy port fails with a message naming it.
    static Expected<UdpSocket> open(const Endpoint& local, bool broadcast = false);

    Status sendTo(const Endpoint& to, std::span<const std::uint8_t> bytes);
    // Waits until a datagram arrives, the deadline passes or the flag is set.
    WaitResult receive(Datagram& out, Clock::time_point deadline, CancelFlag cancel);
    Endpoint localEndpoint() const;
    bool valid() const { return fd_ >= 0; }

private:
    explicit UdpSocket(std::intptr_t fd) : fd_(fd) {}
    std::intptr_t fd_ = -1;
};

class TcpStream {
public:
    TcpStream() = default;
    ~TcpStream();
    TcpStream(TcpStream&& other) noexcept;
    TcpStream& operator=(TcpStream&& other) noexcept;
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    enum class ConnectFailure { None, Refused, Timeout, Cancelled, Other };
    // Connects within the deadline; on failure `failure` says how.
    static Expected<TcpStream> connect(const Endpoint& to, Clock::time_point deadline,
                                       CancelFlag cancel, ConnectFailure& failure);

    Status sendAll(std::span<const std::uint8_t> bytes);
    // Reads exactly `size` bytes into `out` (appended).
    WaitResult receiveExact(std::vector<std::uint8_t>& out, std::size_t size,
                            Clock::time_point deadline, CancelFlag cancel);
    Endpoint localEndpoint() const;

private:
    explicit TcpStream(std::intptr_t fd) : fd_(fd) {}
    std::intptr_t fd_ = -1;
};

}  // namespace sw::net

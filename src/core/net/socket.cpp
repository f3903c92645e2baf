/*
 * Wraps platform sockets behind one interface, with small per-platform helpers hiding the Winsock
 * and POSIX differences. Every wait goes through waitFor, which polls in slices of at most 50 ms
 * so a cancel flag is checked between them. UdpSocket and TcpStream each own one descriptor, which
 * the destructor closes and a move hands over. A TCP stream is made non-blocking at connect, so
 * its later sends and reads depend on waitFor to block until the socket is ready or the deadline
 * passes. IPv4 text and integer conversions sit alongside for the callers.
 */
#include "core/net/socket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/text/text_util.h"

namespace sw::net {

namespace {

// Longest single wait, so that a cancel request is noticed quickly.
constexpr auto kSlice = std::chrono::milliseconds(50);
// 65536 bytes is more than any IPv4 UDP payload, so a received datagram is never cut short.
constexpr std::size_t kMaxDatagram = 65536;

#ifdef _WIN32
using NativeSocket = SOCKET;
// Descriptors are kept as intptr_t on both platforms, so one class layout holds either a SOCKET or
// an int.
constexpr std::intptr_t kInvalid = -1;
NativeSocket native(std::intptr_t fd) { return static_cast<NativeSocket>(fd); }
void closeNative(std::intptr_t fd) { ::closesocket(native(fd)); }
int lastError() { return ::WSAGetLastError(); }
std::string errorText(int code) { return "socket error " + std::to_string(code); }
// A pending non-blocking connect or an empty read can report either code, so both count as
// would-block.
bool wouldBlock(int code) { return code == WSAEWOULDBLOCK || code == WSAEINPROGRESS; }
bool addressInUse(int code) { return code == WSAEADDRINUSE; }
bool refused(int code) { return code == WSAECONNREFUSED; }
int pollOne(std::intptr_t fd, short events, int timeoutMs) {
    WSAPOLLFD p{native(fd), events, 0};
    return ::WSAPoll(&p, 1, timeoutMs);
}
void setNonBlocking(std::intptr_t fd) {
    u_long on = 1;
    ::ioctlsocket(native(fd), FIONBIO, &on);
}
bool ensureStartup() {
    // Winsock must be started before any socket call. The static lambda runs only on first use and
    // its result is kept, so a failed start makes every later open fail.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
using SockLen = int;
#else
constexpr std::intptr_t kInvalid = -1;
int native(std::intptr_t fd) { return static_cast<int>(fd); }
void closeNative(std::intptr_t fd) { ::close(native(fd)); }
int lastError() { return errno; }
std::string errorText(int code) { return std::strerror(code); }
// Here EINPROGRESS covers a pending connect and EAGAIN or EWOULDBLOCK cover a read or send with
// nothing ready.
bool wouldBlock(int code) { return code == EINPROGRESS || code == EAGAIN || code == EWOULDBLOCK; }
bool addressInUse(int code) { return code == EADDRINUSE; }
bool refused(int code) { return code == ECONNREFUSED; }
int pollOne(std::intptr_t fd, short events, int timeoutMs) {
    pollfd p{native(fd), events, 0};
    return ::poll(&p, 1, timeoutMs);
}
void setNonBlocking(std::intptr_t fd) {
    // The existing flags are read first so that O_NONBLOCK is added without clearing the others.
    const int flags = ::fcntl(native(fd), F_GETFL, 0);
    ::fcntl(native(fd), F_SETFL, flags | O_NONBLOCK);
}
bool ensureStartup() { return true; }
using SockLen = socklen_t;
#endif

// The port goes to network byte order through htons. The four address bytes are copied as they
// stand, first part first, which is already network order.
sockaddr_in toSockaddr(const Endpoint& e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(e.port);
    std::memcpy(&a.sin_addr, e.ip.data(), 4);
    return a;
}

Endpoint fromSockaddr(const sockaddr_in& a) {
    Endpoint e;
    std::memcpy(e.ip.data(), &a.sin_addr, 4);
    e.port = ntohs(a.sin_port);
    return e;
}

Endpoint localOf(std::intptr_t fd) {
    sockaddr_in a{};
    SockLen len = sizeof a;
    if (fd == kInvalid || ::getsockname(native(fd), reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return {};
    return fromSockaddr(a);
}

// Waits for `events` in slices until the deadline or a cancel. Looks at the
// socket at least once, so a deadline already past still takes what is queued.
WaitResult waitFor(std::intptr_t fd, short events, Clock::time_point deadline, CancelFlag cancel) {
    while (true) {
        if (cancelled(cancel)) return WaitResult::Cancelled;
        // Each poll waits for the time left, clamped to 0..50 ms. With 120 ms left the polls last
        // about 50, 50 and 20 ms. With the deadline past, the poll is 0 ms, which is a single
        // look.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int ms = static_cast<int>(
            std::clamp<std::chrono::milliseconds>(left, std::chrono::milliseconds(0), kSlice)
                .count());
        const int r = pollOne(fd, events, ms);
        if (r > 0) return WaitResult::Ready;
        // An interrupted poll is retried rather than reported as a failure. A zero result falls
        // through to the deadline check.
        if (r < 0 && lastError() != EINTR) return WaitResult::Failed;
        if (Clock::now() >= deadline) return WaitResult::Timeout;
    }
}

}  // namespace

std::string ipText(const Ipv4& ip) {
    return std::to_string(ip[0]) + '.' + std::to_string(ip[1]) + '.' + std::to_string(ip[2]) + '.' +
           std::to_string(ip[3]);
}

std::optional<Ipv4> parseIpv4(std::string_view text) {
    Ipv4 ip{};
    std::size_t part = 0;
    std::size_t digits = 0;
    unsigned value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + static_cast<unsigned>(c - '0');
            // Each part takes at most three digits and no value above 255. "0255" fails on its
            // fourth digit and "256" on its value, while "010" is read as 10.
            if (++digits > 3 || value > 255) return std::nullopt;
        } else if (c == '.' && digits > 0 && part < 3) {
            ip[part++] = static_cast<std::uint8_t>(value);
            value = 0;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    // Exactly three dots with digits after the last are needed, so "1.2.3", "1.2.3." and empty
    // text all fail.
    if (part != 3 || digits == 0) return std::nullopt;
    ip[3] = static_cast<std::uint8_t>(value);
    return ip;
}

std::uint32_t ipToUint(const Ipv4& ip) {
    return static_cast<std::uint32_t>(ip[0]) << 24 | static_cast<std::uint32_t>(ip[1]) << 16 |
           static_cast<std::uint32_t>(ip[2]) << 8 | ip[3];
}

Ipv4 ipFromUint(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

// ---- UDP

UdpSocket::~UdpSocket() {
    // A default or moved-from socket holds kInvalid and closes nothing.
    if (fd_ != kInvalid) closeNative(fd_);
}
// std::exchange leaves the source holding kInvalid, so only one object ever closes the descriptor.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(std::exchange(other.fd_, kInvalid)) {}
UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        // The descriptor already held is closed before the other one is taken. Self-assignment is
        // skipped so the socket is not closed under itself.
        if (fd_ != kInvalid) closeNative(fd_);
        fd_ = std::exchange(other.fd_, kInvalid);
    }
    return *this;
}

Expected<UdpSocket> UdpSocket::open(const Endpoint& local, bool broadcast) {
    if (!ensureStartup()) return Error{"the network interface could not be started"};
    const auto fd = static_cast<std::intptr_t>(::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
    if (fd == kInvalid) return Error{"cannot open a UDP socket: " + errorText(lastError())};
    // The descriptor is wrapped at once, so each error return below closes it through the
    // destructor.
    UdpSocket socket(fd);
    if (broadcast) {
        int on = 1;
        ::setsockopt(native(fd), SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on),
                     sizeof on);
    }
    const sockaddr_in a = toSockaddr(local);
    // Port 0 in `local` lets the system choose a port, which localEndpoint then reports.
    if (::bind(native(fd), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        const int code = lastError();
        if (addressInUse(code)) {
            return Error{"UDP port " + std::to_string(local.port) + " on " + ipText(local.ip) +
                         " is in use by another program; close it and try again"};
        }
        return Error{"cannot bind UDP " + ipText(local.ip) + ":" + std::to_string(local.port) +
                     ": " + errorText(code)};
    }
    return socket;
}

Status UdpSocket::sendTo(const Endpoint& to, std::span<const std::uint8_t> bytes) {
    const sockaddr_in a = toSockaddr(to);
    const auto sent = ::sendto(native(fd_), reinterpret_cast<const char*>(bytes.data()),
                               static_cast<int>(bytes.size()), 0,
                               reinterpret_cast<const sockaddr*>(&a), sizeof a);
    // A send that moves fewer bytes than asked counts as a failure, just like an error return.
    if (sent < 0 || static_cast<std::size_t>(sent) != bytes.size()) {
        return Error{"cannot send to " + ipText(to.ip) + ": " + errorText(lastError())};
    }
    return {};
}

WaitResult UdpSocket::receive(Datagram& out, Clock::time_point deadline, CancelFlag cancel) {
    const WaitResult w = waitFor(fd_, POLLIN, deadline, cancel);
    if (w != WaitResult::Ready) return w;
    // The buffer is grown to full size before each read, then shrunk to the byte count received.
    out.bytes.resize(kMaxDatagram);
    sockaddr_in from{};
    SockLen len = sizeof from;
    const auto got =
        ::recvfrom(native(fd_), reinterpret_cast<char*>(out.bytes.data()),
                   static_cast<int>(out.bytes.size()), 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (got < 0) {
        // An ICMP "port unreachable" from an earlier send surfaces here on
        // some systems; it is not a datagram, so the caller just waits on.
        out.bytes.clear();
        out.from = {};
        // Ready is returned with an empty buffer and a zero sender, so callers must not treat an
        // empty buffer as data.
        return WaitResult::Ready;
    }
    out.bytes.resize(static_cast<std::size_t>(got));
    out.from = fromSockaddr(from);
    return WaitResult::Ready;
}

Endpoint UdpSocket::localEndpoint() const { return localOf(fd_); }

// ---- TCP

TcpStream::~TcpStream() {
    if (fd_ != kInvalid) closeNative(fd_);
}
TcpStream::TcpStream(TcpStream&& other) noexcept : fd_(std::exchange(other.fd_, kInvalid)) {}
TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
    if (this != &other) {
        if (fd_ != kInvalid) closeNative(fd_);
        fd_ = std::exchange(other.fd_, kInvalid);
    }
    return *this;
}

Expected<TcpStream> TcpStream::connect(const Endpoint& to, Clock::time_point deadline,
                                       CancelFlag cancel, ConnectFailure& failure) {
    // failure starts as Other, so any error return that does not name a cause reports Other.
    failure = ConnectFailure::Other;
    if (!ensureStartup()) return Error{"the network interface could not be started"};
    const auto fd = static_cast<std::intptr_t>(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (fd == kInvalid) return Error{"cannot open a TCP socket: " + errorText(lastError())};
    TcpStream stream(fd);
    // Non-blocking mode lets connect return at once, so the wait below can honour the deadline and
    // cancel flag. The stream stays non-blocking for sendAll and receiveExact.
    setNonBlocking(fd);
    // Turning Nagle off sends small request messages without holding them back.
    int on = 1;
    ::setsockopt(native(fd), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                 sizeof on);
    const sockaddr_in a = toSockaddr(to);
    const std::string where = ipText(to.ip) + ":" + std::to_string(to.port);
    // When connect succeeds at once it returns zero, skipping the wait and going straight to None.
    if (::connect(native(fd), reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        const int code = lastError();
        if (refused(code)) {
            failure = ConnectFailure::Refused;
            return Error{"connection to " + where + " refused"};
        }
        if (!wouldBlock(code)) return Error{"cannot connect to " + where + ": " + errorText(code)};
        // Writable only means the attempt has ended. Whether it succeeded is read from SO_ERROR
        // afterwards.
        switch (waitFor(fd, POLLOUT, deadline, cancel)) {
            case WaitResult::Ready:
                break;
            case WaitResult::Timeout:
                failure = ConnectFailure::Timeout;
                return Error{"no answer from " + where + " (TCP connection timed out)"};
            case WaitResult::Cancelled:
                failure = ConnectFailure::Cancelled;
                return Error{"cancelled"};
            case WaitResult::Failed:
                return Error{"cannot connect to " + where};
        }
        int soError = 0;
        SockLen len = sizeof soError;
        ::getsockopt(native(fd), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &len);
        if (soError != 0) {
            if (refused(soError)) {
                failure = ConnectFailure::Refused;
                return Error{"connection to " + where + " refused"};
            }
            return Error{"cannot connect to " + where + ": " + errorText(soError)};
        }
    }
    failure = ConnectFailure::None;
    return stream;
}

Status TcpStream::sendAll(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    // One fixed five-second budget covers the whole buffer. It starts before the first send and
    // uses no cancel flag.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (done < bytes.size()) {
        const auto sent = ::send(native(fd_), reinterpret_cast<const char*>(bytes.data() + done),
                                 static_cast<int>(bytes.size() - done), 0);
        if (sent > 0) {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        // Only would-block waits for room and retries. Zero bytes sent, any other error, or a
        // failed wait ends with the broken-connection error.
        if (sent < 0 && wouldBlock(lastError()) &&
            waitFor(fd_, POLLOUT, deadline, nullptr) == WaitResult::Ready)
            continue;
        return Error{"the connection broke while sending"};
    }
    return {};
}

WaitResult TcpStream::receiveExact(std::vector<std::uint8_t>& out, std::size_t size,
                                   Clock::time_point deadline, CancelFlag cancel) {
    std::size_t got = 0;
    // New bytes are appended after whatever out already holds, and start marks where they begin.
    const std::size_t start = out.size();
    out.resize(start + size);
    while (got < size) {
        const WaitResult w = waitFor(fd_, POLLIN, deadline, cancel);
        if (w != WaitResult::Ready) {
            // On a timeout, cancel or failure, out keeps only the bytes actually read. Asked for
            // 10 after 4 arrived, out ends up 4 bytes longer.
            out.resize(start + got);
            return w;
        }
        const auto n = ::recv(native(fd_), reinterpret_cast<char*>(out.data() + start + got),
                              static_cast<int>(size - got), 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0 || !wouldBlock(lastError())) {
            out.resize(start + got);
            return WaitResult::Failed;
        }
    }
    return WaitResult::Ready;
}

Endpoint TcpStream::localEndpoint() const { return localOf(fd_); }

}  // namespace sw::net

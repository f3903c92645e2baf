// The echo client over POSIX sockets: an unprivileged ICMP datagram socket
// where the system allows it (Linux "ping sockets"), a raw ICMP socket
// otherwise.
#ifndef _WIN32

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "core/update/echo_client.h"

namespace sw::update {

namespace {

// These are ICMP type values. An echo header is type, code, checksum, identifier and sequence, in
// 8 bytes.
constexpr std::uint8_t kEchoReply = 0;
constexpr std::uint8_t kEchoRequest = 8;
constexpr std::size_t kIcmpHeaderSize = 8;
// Room for the largest datagram; replies are read whole so nothing is left
// half-read in the socket.
constexpr std::size_t kReceiveBufferSize = 65536;

// Computes the one's complement of the one's-complement sum of big-endian 16-bit words, with an
// odd last byte padded as a high byte. Carries are folded back in: 0x1FFFE becomes 0xFFFE + 1 =
// 0xFFFF, whose complement is 0x0000.
std::uint16_t internetChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    }
    if (size % 2 != 0) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// Reads a big-endian 16-bit field, matching how echo() writes identifier and sequence.
std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

class PosixEchoClient final : public EchoClient {
public:
    PosixEchoClient() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
        if (fd_ >= 0) return;
        // errno is copied now because the second socket() call overwrites it.
        const std::string datagramReason = std::strerror(errno);
        fd_ = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
        if (fd_ >= 0) {
            raw_ = true;
            return;
        }
        // Every later echo() returns this text as its failure, and systemEchoPermitted passes it
        // on as its reason.
        openFailure_ = "ICMP echo is not permitted (datagram socket: " + datagramReason +
                       "; raw socket: " + std::strerror(errno) + ")";
    }
    ~PosixEchoClient() override {
        if (fd_ >= 0) ::close(fd_);
    }
    PosixEchoClient(const PosixEchoClient&) = delete;
    PosixEchoClient& operator=(const PosixEchoClient&) = delete;

    bool available() const { return fd_ >= 0; }
    const std::string& openFailure() const { return openFailure_; }

    EchoOutcome echo(std::string_view host, std::string_view payload,
                     std::chrono::milliseconds timeout) override {
        if (fd_ < 0) return EchoOutcome::failed(openFailure_);
        std::uint8_t address[4];
        if (!parseEchoAddress(host, address)) {
            return EchoOutcome::failed("\"" + std::string(host) + "\" is not an IPv4 address");
        }
        sockaddr_in target{};
        target.sin_family = AF_INET;
        std::memcpy(&target.sin_addr, address, 4);

        // The sequence wraps at 65535 back to 0. Each call gets a new value, so a late reply to an
        // earlier request does not match.
        const std::uint16_t sequence = ++sequence_;
        std::vector<std::uint8_t> packet(kIcmpHeaderSize + payload.size());
        packet[0] = kEchoRequest;
        packet[4] = static_cast<std::uint8_t>(identifier_ >> 8);
        packet[5] = static_cast<std::uint8_t>(identifier_);
        packet[6] = static_cast<std::uint8_t>(sequence >> 8);
        packet[7] = static_cast<std::uint8_t>(sequence);
        std::memcpy(packet.data() + kIcmpHeaderSize, payload.data(), payload.size());
        // The checksum bytes 2 and 3 are still zero from the vector's initialisation when the sum
        // is taken, as the checksum rule needs.
        const std::uint16_t sum = internetChecksum(packet.data(), packet.size());
        packet[2] = static_cast<std::uint8_t>(sum >> 8);
        packet[3] = static_cast<std::uint8_t>(sum);

        ssize_t sent;
        // A send interrupted by a signal is retried; any other error fails the request.
        do {
            sent = ::sendto(fd_, packet.data(), packet.size(), 0,
                            reinterpret_cast<const sockaddr*>(&target), sizeof target);
        } while (sent < 0 && errno == EINTR);
        if (sent < 0) {
            return EchoOutcome::failed("Cannot send to " + std::string(host) + ": " +
                                       std::strerror(errno));
        }
        return awaitReply(target.sin_addr, sequence, payload, timeout);
    }

private:
    EchoOutcome awaitReply(in_addr from, std::uint16_t sequence, std::string_view payload,
                           std::chrono::milliseconds timeout) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + timeout;
        std::vector<std::uint8_t> buffer(kReceiveBufferSize);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // A remainder of 0 ms still makes a poll that returns at once, so a reply already
            // queued at the deadline is still read.
            if (left.count() < 0) return EchoOutcome::timeout();
            pollfd pfd{fd_, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno != EINTR) {
                return EchoOutcome::failed(std::string("Cannot wait for a reply: ") +
                                           std::strerror(errno));
            }
            if (ready <= 0) continue;  // interrupted or the deadline passed: the top decides

            sockaddr_in source{};
            socklen_t sourceSize = sizeof source;
            // MSG_DONTWAIT keeps the read from blocking past the deadline if the datagram poll
            // reported is no longer there.
            const ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&source), &sourceSize);
            // A pending ICMP error (host unreachable and the like) surfaces as a
            // failed read: it is no reply, so keep waiting until the deadline.
            if (got <= 0) continue;
            const std::size_t dataSize = matchReply(buffer.data(), static_cast<std::size_t>(got),
                                                    source, from, sequence, payload);
            // Datagrams that do not match are dropped, and the loop waits again for whatever time
            // is left.
            if (dataSize != kNoMatch) return EchoOutcome::reply(dataSize);
        }
    }

    // The largest size_t value can never be a real data size, because reads are limited to 65536
    // bytes.
    static constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

    // Returns the size of the echo data when the datagram is the reply to our
    // request, kNoMatch for anything else (other traffic reaches raw sockets).
    std::size_t matchReply(const std::uint8_t* data, std::size_t size, const sockaddr_in& source,
                           in_addr expectedSource, std::uint16_t sequence,
                           std::string_view payload) const {
        // Only the address that was pinged may answer. A reply from another host is ignored even
        // if its sequence matches.
        if (source.sin_addr.s_addr != expectedSource.s_addr) return kNoMatch;
        if (raw_) {
            // A raw socket hands over the IP header too.
            if (size < 20) return kNoMatch;
            // The low nibble of the first IP byte counts 32-bit words: 0x45 gives 20 bytes.
            const std::size_t headerSize = static_cast<std::size_t>(data[0] & 0x0F) * 4;
            if (headerSize < 20 || headerSize > size) return kNoMatch;
            data += headerSize;
            size -= headerSize;
        }
        // Type 0 with code 0 is an echo reply. Requests and error messages that a raw socket also
        // sees fail here.
        if (size < kIcmpHeaderSize || data[0] != kEchoReply || data[1] != 0) return kNoMatch;
        // The kernel owns the identifier of a datagram socket and filters by it.
        if (raw_ && readU16(data + 4) != identifier_) return kNoMatch;
        if (readU16(data + 6) != sequence) return kNoMatch;
        const std::string_view echoed(reinterpret_cast<const char*>(data + kIcmpHeaderSize),
                                      size - kIcmpHeaderSize);
        // The echoed data must equal the sent payload byte for byte, or the datagram is not
        // counted as a reply.
        if (echoed != payload) return kNoMatch;
        return echoed.size();
    }

    int fd_ = -1;
    bool raw_ = false;
    std::string openFailure_;
    // The identifier and the starting sequence are random for each client, so two clients on a raw
    // socket seldom take each other's replies.
    std::uint16_t identifier_ = static_cast<std::uint16_t>(std::random_device{}());
    std::uint16_t sequence_ = static_cast<std::uint16_t>(std::random_device{}());
};

}  // namespace

// Opens a client only to see whether a socket can be made, then closes it; nothing is sent.
bool systemEchoPermitted(std::string* reason) {
    const PosixEchoClient client;
    if (!client.available() && reason != nullptr) *reason = client.openFailure();
    return client.available();
}

std::unique_ptr<EchoClient> makeSystemEchoClient() { return std::make_unique<PosixEchoClient>(); }

}  // namespace sw::update

#endif  // !_WIN32

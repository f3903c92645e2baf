#pragma once
// ICMP echo ("ping") towards the device. The device check talks to this
// interface only, so tests can put a device that never answers or a client
// that fails in place of the system's sockets.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sw::update {

struct EchoOutcome {
    enum class Kind {
        Reply,    // an echo reply to this very request arrived
        Timeout,  // nothing arrived in time
        Failed,   // the request could not be made; `reason` says why
    };
    Kind kind = Kind::Timeout;
    // Bytes of echo data the reply carried (Reply only).
    std::size_t bytesReceived = 0;
    std::string reason;

    static EchoOutcome reply(std::size_t bytes) { return {Kind::Reply, bytes, {}}; }
    static EchoOutcome timeout() { return {Kind::Timeout, 0, {}}; }
    static EchoOutcome failed(std::string why) { return {Kind::Failed, 0, std::move(why)}; }
};

class EchoClient {
public:
    virtual ~EchoClient() = default;

    // Sends one echo request to `host` (a dotted IPv4 address) carrying
    // `payload` as its data, and returns once the matching reply arrived or
    // `timeout` has passed. Every call uses the next sequence number.
    virtual EchoOutcome echo(std::string_view host, std::string_view payload,
                             std::chrono::milliseconds timeout) = 0;
};

// The operating system's echo client. On Linux it uses an unprivileged ICMP
// datagram socket and falls back to a raw socket; on Windows the system's ICMP
// API. When neither socket kind is permitted every echo() fails with the
// system's reason.
std::unique_ptr<EchoClient> makeSystemEchoClient();

// Whether this machine lets the program send echo requests at all; when not,
// `reason` receives the system's reason. Sends nothing.
bool systemEchoPermitted(std::string* reason = nullptr);

// Parses the address the echo client accepts: four dot-separated decimal
// parts 0 to 255, nothing else (no host names, so the check never waits on a
// name lookup). Returns the four bytes in text order.
bool parseEchoAddress(std::string_view text, std::uint8_t (&bytes)[4]);

}  // namespace sw::update

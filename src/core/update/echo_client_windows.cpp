// The echo client over the system's ICMP API (no raw socket, no privileges).
#ifdef _WIN32

// The order matters: winsock2.h before windows.h, the ICMP API last.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <icmpapi.h>

#include <cstring>
#include <vector>

#include "core/io/windows_text.h"
#include "core/update/echo_client.h"

namespace sw::update {

namespace {

// Statuses that mean "nothing answered", as opposed to a client that failed.
bool meansNoAnswer(DWORD status) {
    // Timeouts, unreachable destinations and expired TTLs are all treated as a device that did not
    // answer. Any other status ends the check as a client failure.
    switch (status) {
        case IP_REQ_TIMED_OUT:
        case IP_DEST_NET_UNREACHABLE:
        case IP_DEST_HOST_UNREACHABLE:
        case IP_DEST_PROT_UNREACHABLE:
        case IP_DEST_PORT_UNREACHABLE:
        case IP_TTL_EXPIRED_TRANSIT:
        case IP_TTL_EXPIRED_REASSEM:
            return true;
        default:
            return false;
    }
}

class WindowsEchoClient final : public EchoClient {
public:
    // The handle is opened once, and every echo() call uses it.
    WindowsEchoClient() : handle_(IcmpCreateFile()) {
        if (handle_ == INVALID_HANDLE_VALUE) {
            openFailure_ = "ICMP echo is not available: " + io::systemErrorText(GetLastError());
        }
    }
    ~WindowsEchoClient() override {
        if (handle_ != INVALID_HANDLE_VALUE) IcmpCloseHandle(handle_);
    }
    WindowsEchoClient(const WindowsEchoClient&) = delete;
    WindowsEchoClient& operator=(const WindowsEchoClient&) = delete;

    bool available() const { return handle_ != INVALID_HANDLE_VALUE; }
    const std::string& openFailure() const { return openFailure_; }

    EchoOutcome echo(std::string_view host, std::string_view payload,
                     std::chrono::milliseconds timeout) override {
        // A client whose handle could not be opened fails every request with the same reason.
        if (handle_ == INVALID_HANDLE_VALUE) return EchoOutcome::failed(openFailure_);
        std::uint8_t bytes[4];
        if (!parseEchoAddress(host, bytes)) {
            return EchoOutcome::failed("\"" + std::string(host) + "\" is not an IPv4 address");
        }
        IPAddr address;
        // The parsed bytes are already in text order, which is the network byte order the API
        // expects.
        std::memcpy(&address, bytes, 4);  // network order, as the API expects

        std::vector<char> request(payload.begin(), payload.end());
        // The reply buffer must hold one reply, its data and room for an ICMP
        // error message.
        std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + request.size() + 8 + 1024);
        // IcmpSendEcho blocks for up to the timeout and returns the number of replies, or 0 with
        // the reason in GetLastError.
        const DWORD count = IcmpSendEcho(
            handle_, address, request.data(), static_cast<WORD>(request.size()), nullptr,
            reply.data(), static_cast<DWORD>(reply.size()), static_cast<DWORD>(timeout.count()));
        if (count == 0) {
            const DWORD error = GetLastError();
            if (meansNoAnswer(error)) return EchoOutcome::timeout();
            return EchoOutcome::failed("Cannot send to " + std::string(host) + ": " +
                                       io::systemErrorText(error));
        }
        const auto* answer = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply.data());
        // A reply that arrived with an error status is reported as no answer rather than as a
        // failure.
        if (answer->Status != IP_SUCCESS) return EchoOutcome::timeout();
        return EchoOutcome::reply(answer->DataSize);
    }

private:
    HANDLE handle_;
    std::string openFailure_;
};

}  // namespace

// Opens a handle only to test whether ICMP is available, then closes it.
bool systemEchoPermitted(std::string* reason) {
    const WindowsEchoClient client;
    if (!client.available() && reason != nullptr) *reason = client.openFailure();
    return client.available();
}

std::unique_ptr<EchoClient> makeSystemEchoClient() { return std::make_unique<WindowsEchoClient>(); }

}  // namespace sw::update

#endif  // _WIN32

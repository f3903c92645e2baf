/*
 * Tests one slave-table row against its EtherNet/IP adapter and reports whether the connection
 * opens and, if not, why and which cell to change. testConnection runs fixed steps over one TCP
 * session: connect, RegisterSession, Forward Open (the large service when a size exceeds the
 * normal limit), an optional hold where holdConnection exchanges UDP I/O at the RPI, Forward Close
 * whenever the adapter may hold the connection, then UnregisterSession. exchange performs each
 * request/reply pair. setUnreachable, setWaitFailure and explainRefusal fill the result's texts
 * and column.
 */
#include "core/net/connection_test.h"

#include <random>

#include "core/enip/slave_table.h"
#include "core/net/cip_status.h"

namespace sw::net {

namespace {

// The originator's vendor ID in the connection triad (no registered vendor).
constexpr std::uint16_t kOriginatorVendorId = 0xFFFF;
// A CIP reply carries the request's service code with this bit set. Forward Open and Forward Close
// replies are checked against service | kReplyBit.
constexpr std::uint8_t kReplyBit = 0x80;
// General status codes that explainRefusal treats specially. Each matches an entry of the CIP
// status tables.
constexpr std::uint8_t kGeneralConnectionFailure = 0x01;
constexpr std::uint8_t kGeneralVendorSpecific = 0x1F;
// Size-related extended codes. After one of these, explainRefusal reads a second extended word as
// the size the adapter expects.
constexpr std::uint16_t kExtInvalidSize = 0x0109;
constexpr std::uint16_t kExtInvalidOTSize = 0x0127;
constexpr std::uint16_t kExtInvalidTOSize = 0x0128;
// Largest encapsulation reply accepted (the length field is 16 bits).
constexpr std::size_t kMaxReply = 65535;
// Time the Forward Close gets after a cancel or an error.
constexpr auto kCloseTimeout = std::chrono::milliseconds(1000);

// Per-thread Mersenne Twister seeded once from random_device. It supplies the proposed connection
// IDs and the random parts of the originator triad, and tests on different threads never share
// engine state.
std::uint32_t randomWord() {
    static thread_local std::mt19937 engine{std::random_device{}()};
    return static_cast<std::uint32_t>(engine());
}

// One encapsulation session: the TCP stream and the handle taken from the RegisterSession reply.
// testConnection treats handle 0 as "no session granted".
struct Session {
    TcpStream stream;
    std::uint32_t handle = 0;
};

// Sends a request and reads the whole reply with the same command.
// Returns the payload after the header; nullopt with `wait` set on failure.
std::optional<Bytes> exchange(Session& s, const Bytes& request, std::uint16_t command,
                              Clock::time_point deadline, CancelFlag cancel, WaitResult& wait,
                              std::uint32_t* encapsulationStatus = nullptr) {
    // Preset to Failed so that a failed send, an unparsable header or an oversized length reports
    // Failed rather than a stale value.
    wait = WaitResult::Failed;
    if (!s.stream.sendAll(request)) return std::nullopt;
    Bytes header;
    // Header and payload are read against the same deadline, so an adapter that sends in pieces
    // cannot stretch one exchange past it.
    wait = s.stream.receiveExact(header, kEncapsulationHeaderSize, deadline, cancel);
    if (wait != WaitResult::Ready) return std::nullopt;
    const auto h = parseHeader(header);
    Bytes payload;
    if (!h) return std::nullopt;
    // Rejects a length beyond the 16-bit range before waiting for that many bytes.
    if (h->length > kMaxReply) return std::nullopt;
    wait = s.stream.receiveExact(payload, h->length, deadline, cancel);
    if (wait != WaitResult::Ready) return std::nullopt;
    // The status is handed out once the whole reply is read, even if the command then turns out
    // wrong. Callers act on it only together with a returned payload.
    if (encapsulationStatus != nullptr) *encapsulationStatus = h->status;
    // A reply to a different command counts as a failure. Its payload has already been consumed,
    // so the stream stays aligned on header boundaries.
    if (h->command != command) {
        wait = WaitResult::Failed;
        return std::nullopt;
    }
    // Every later request of this session carries this handle.
    if (command == kCmdRegisterSession) s.handle = h->session;
    return payload;
}

// Fills the result for any failure below the CIP level: outcome Unreachable, one remedy for all
// such cases, and the IP Address column.
void setUnreachable(ConnectionTestResult& r, std::string summary, std::string cause) {
    r.outcome = TestOutcome::Unreachable;
    r.summary = std::move(summary);
    r.cause = std::move(cause);
    r.remedy =
        "Check the IP Address of the row, the cabling and that the device is an EtherNet/IP "
        "adapter that is switched on.";
    r.column = enip::kColIpAddress;
}

// Turns a failed exchange into a result. A cancel becomes outcome Cancelled with no cause or
// remedy; a timeout means the device stayed silent; anything else means a closed connection or a
// reply that is not EtherNet/IP. step names the request in the texts, for example "No answer to
// RegisterSession".
void setWaitFailure(ConnectionTestResult& r, WaitResult wait, const std::string& step) {
    if (wait == WaitResult::Cancelled) {
        r.outcome = TestOutcome::Cancelled;
        r.summary = "Cancelled";
        return;
    }
    if (wait == WaitResult::Timeout) {
        setUnreachable(
            r, "No answer to " + step,
            "The device accepted the TCP connection but did not answer " + step + " in time.");
    } else {
        setUnreachable(r, "No valid answer to " + step,
                       "The device closed the connection or answered " + step +
                           " with something that is not EtherNet/IP.");
    }
}

// Holds the open connection: idle O->T packets at the RPI, T->O packets
// counted, until the time is up or a cancel.
IoFigures holdConnection(const RowConnection& c, const ConnectionTestResult& r,
                         const Endpoint& localTcp, const ConnectionTestOptions& o) {
    // If the socket cannot be opened, only io.error is set and the packet counts, input and mean
    // interval keep their defaults.
    IoFigures io;
    // Binds the UDP socket to the local address of the TCP session, so the I/O uses the interface
    // that reached the adapter.
    auto socket = UdpSocket::open({localTcp.ip, o.localIoPort});
    if (!socket) {
        io.error = socket.error().message;
        return io;
    }
    const Endpoint adapter{c.ip, o.adapterIoPort};
    // Both directions run at the same RPI, as requested in the Forward Open.
    const auto rpi = std::chrono::microseconds(c.rpiUs());
    const auto end = Clock::now() + o.hold;
    auto nextSend = Clock::now();
    std::uint32_t encapsulationSequence = 0;
    std::uint16_t sequenceCount = 0;
    std::optional<Clock::time_point> firstReceived;
    Clock::time_point lastReceived;
    // Idle: the run flag of the header stays clear, the output bytes zero.
    Bytes data(kSequenceCountBytes + c.headerBytesOT() + c.startOutput + c.numOutput, 0);
    while (!cancelled(o.cancel)) {
        const auto now = Clock::now();
        if (now >= end) break;
        // Sending is checked first in each pass, so packets go out on schedule even while input
        // keeps arriving.
        if (now >= nextSend) {
            ++sequenceCount;
            // The sequence count is written low byte first into the first two bytes of the idle
            // packet; it wraps from 65535 to 0.
            data[0] = static_cast<std::uint8_t>(sequenceCount);
            data[1] = static_cast<std::uint8_t>(sequenceCount >> 8);
            // The encapsulation sequence starts at 1 and advances for every packet, including one
            // that sendTo reports as failed; only successful sends are counted.
            if (socket->sendTo(adapter, ioPacket(r.otConnectionId, ++encapsulationSequence, data)))
                ++io.packetsSent;
            // Keeps a fixed cadence from the start time. If the loop fell more than one RPI
            // behind, the next send moves to now + RPI instead of firing catch-up packets. With a
            // 10 ms RPI, nextSend at 0 and a wake-up at 25 ms, nextSend becomes 10, which is still
            // behind, so it is set to 35 ms.
            nextSend += std::chrono::duration_cast<Clock::duration>(rpi);
            if (nextSend < now) nextSend = now + std::chrono::duration_cast<Clock::duration>(rpi);
        }
        Datagram d;
        // Waits for input no longer than the next send or the end of the hold, whichever comes
        // first, so the loop wakes in time for both.
        const auto wait = socket->receive(d, std::min(nextSend, end), o.cancel);
        if (wait != WaitResult::Ready || d.bytes.empty()) continue;
        const auto packet = parseIoPacket(d.bytes);
        // Datagrams that do not parse, or that belong to another connection, are ignored and not
        // counted.
        if (!packet || packet->connectionId != r.toConnectionId) continue;
        const auto at = Clock::now();
        if (!firstReceived) firstReceived = at;
        lastReceived = at;
        ++io.packetsReceived;
        // lastInput keeps only the input data: the sequence count and the T->O header are skipped.
        // A packet shorter than that leaves the previous input in place.
        const std::size_t skip = kSequenceCountBytes + c.headerBytesTO();
        if (packet->data.size() >= skip) {
            io.lastInput.assign(packet->data.begin() + static_cast<std::ptrdiff_t>(skip),
                                packet->data.end());
        }
    }
    // The mean interval needs at least two packets. With 11 packets whose first and last lie 100
    // ms apart, it is 100 / 10 = 10 ms.
    if (io.packetsReceived >= 2) {
        io.meanIntervalMs =
            std::chrono::duration<double, std::milli>(lastReceived - *firstReceived).count() /
            static_cast<double>(io.packetsReceived - 1);
    }
    return io;
}

}  // namespace

// Fills summary, cause, remedy and column for a refused Forward Open from r.generalStatus and
// r.extendedStatus. With general status 0x01 and an extended word, the extended table decides the
// text. Otherwise, or when the extended code is unknown, the general table does. For the size
// codes the cause is rewritten with the size the adapter states.
void explainRefusal(const RowConnection& c, ConnectionTestResult& r) {
    // A missing general status is treated as 0.
    const std::uint8_t general = r.generalStatus.value_or(0);
    std::optional<StatusText> text;
    if (general == kGeneralConnectionFailure && !r.extendedStatus.empty()) {
        text = connectionManagerStatus(r.extendedStatus.front());
        r.summary = "Forward Open refused: " + extendedStatusLine(r.extendedStatus.front());
    } else {
        r.summary = "Forward Open refused: " + generalStatusLine(general);
    }
    // An unlisted extended code still gets the cause and remedy of the general entry, while the
    // summary keeps the extended code.
    if (!text) text = generalStatus(general);
    // With a vendor-specific status, the extended word is the vendor's own code and is shown in
    // decimal after the general line.
    if (general == kGeneralVendorSpecific && !r.extendedStatus.empty()) {
        r.summary = "Forward Open refused: " + generalStatusLine(general) + ", vendor code " +
                    std::to_string(r.extendedStatus.front());
    }
    if (text) {
        // An entry with no cause falls back to its meaning, so the cause is never empty for a
        // listed code.
        r.cause = std::string(text->cause.empty() ? text->text : text->cause);
        r.remedy = std::string(text->remedy);
        r.column = text->column;
    } else {
        // For an unknown code, r.column keeps whatever value it already had.
        r.cause = "The adapter answered with a status this program does not know.";
        r.remedy = "Look the status up in the adapter's manual.";
    }
    // Where the adapter states the size it expects, say it in the row's terms.
    if (general != kGeneralConnectionFailure || r.extendedStatus.size() < 2) return;
    // The second extended word is taken as the size the adapter expects, sequence count and header
    // included.
    const std::uint16_t ext = r.extendedStatus[0];
    const std::uint32_t stated = r.extendedStatus[1];
    // Subtracts the sequence count and the direction's header from the stated size so the message
    // speaks in data bytes. For example, with an overhead of 6 bytes a stated 38 reads "expects 32
    // input bytes". have is Start + Num of the same direction, for comparison.
    const auto sentence = [&](bool input) {
        const std::uint32_t overhead =
            kSequenceCountBytes + (input ? c.headerBytesTO() : c.headerBytesOT());
        const std::uint32_t have = input ? std::uint32_t{c.startInput} + c.numInput
                                         : std::uint32_t{c.startOutput} + c.numOutput;
        const std::string what = input ? "input" : "output";
        const std::string cells = input ? "Start Input + Num Input" : "Start Output + Num Output";
        // A stated size below the overhead cannot be reduced without wrapping in unsigned
        // arithmetic, so the raw size is reported with the direction name.
        if (stated < overhead) {
            return "The adapter expects a " + std::string(input ? "T->O" : "O->T") + " size of " +
                   std::to_string(stated) + " bytes; " + cells + " is " + std::to_string(have) +
                   ".";
        }
        return "The adapter expects " + std::to_string(stated - overhead) + " " + what +
               " bytes; " + cells + " is " + std::to_string(have) + ".";
    };
    if (ext == kExtInvalidTOSize) {
        r.cause = sentence(true);
    } else if (ext == kExtInvalidOTSize) {
        r.cause = sentence(false);
    } else if (ext == kExtInvalidSize) {
        // The generic size code names no direction, so both sizes of the row are shown as sent,
        // overhead included.
        r.cause = "The adapter names the size " + std::to_string(stated) +
                  " bytes (sequence count and header included); this row asks for " +
                  std::to_string(c.otSize()) + " bytes O->T and " + std::to_string(c.toSize()) +
                  " bytes T->O.";
    }
}

// Runs the whole test for row c and returns a result on every path, with outcome and summary set.
// o.progress, if set, receives the name of each step before it starts.
ConnectionTestResult testConnection(const RowConnection& c, const ConnectionTestOptions& o) {
    ConnectionTestResult r;
    r.row = c.row;
    r.ip = ipText(c.ip);
    const auto say = [&](const std::string& step) {
        if (o.progress) o.progress(step);
    };
    // Both sizes must fit a 16-bit field. Otherwise the row is refused before any network traffic
    // and the result points at Num Input.
    if (c.otSize() > 0xFFFF || c.toSize() > 0xFFFF) {
        r.outcome = TestOutcome::Refused;
        r.summary = "Connection too large";
        r.cause = "The connection sizes exceed 65535 bytes.";
        r.remedy = "Reduce Start and Num of Input and Output.";
        r.column = enip::kColNumInput;
        return r;
    }

    say("Connecting to " + r.ip);
    Session s;
    TcpStream::ConnectFailure failure{};
    // The connect and each later request get their own deadline of o.replyTimeout, counted from
    // the start of that step.
    auto stream = TcpStream::connect({c.ip, o.encapsulationPort}, Clock::now() + o.replyTimeout,
                                     o.cancel, failure);
    if (!stream) {
        if (failure == TcpStream::ConnectFailure::Cancelled) {
            r.outcome = TestOutcome::Cancelled;
            r.summary = "Cancelled";
        } else if (failure == TcpStream::ConnectFailure::Refused) {
            setUnreachable(r, "Connection refused",
                           "Nothing listens on TCP port " + std::to_string(o.encapsulationPort) +
                               " at " + r.ip +
                               ": the address belongs to a device without "
                               "EtherNet/IP, or the adapter is not started.");
        } else {
            setUnreachable(r, "No answer", stream.error().message + ".");
        }
        return r;
    }
    s.stream = std::move(*stream);

    say("Registering a session");
    WaitResult wait{};
    std::uint32_t encapStatus = 0;
    const auto registered = exchange(s, registerSessionRequest(), kCmdRegisterSession,
                                     Clock::now() + o.replyTimeout, o.cancel, wait, &encapStatus);
    // A session counts only with a parsed reply, encapsulation status 0 and a non-zero handle.
    if (!registered || encapStatus != 0 || s.handle == 0) {
        if (registered) {
            setUnreachable(r, "Session refused",
                           "The device refused RegisterSession (encapsulation status " +
                               std::to_string(encapStatus) + ").");
        } else {
            setWaitFailure(r, wait, "RegisterSession");
        }
        return r;
    }

    const Bytes path = connectionPath(c);
    ForwardOpenRequest q;
    // Originator triad: the fixed vendor ID plus two random numbers. The same triad is sent again
    // in the Forward Close.
    q.originator = {kOriginatorVendorId, randomWord(), static_cast<std::uint16_t>(randomWord())};
    // Connection IDs proposed to the adapter. The I/O uses the IDs from the successful reply,
    // stored in r.
    q.otConnectionId = randomWord();
    q.toConnectionId = randomWord();
    q.otRpiUs = c.rpiUs();
    q.toRpiUs = c.rpiUs();
    q.otSize = c.otSize();
    q.toSize = c.toSize();
    q.connectionPath = path;
    // Either size above the normal limit switches to the Large Forward Open service; r.large
    // reports the choice.
    q.large = q.otSize > kMaxNormalConnectionSize || q.toSize > kMaxNormalConnectionSize;
    r.large = q.large;
    const std::uint8_t service = q.large ? kServiceLargeForwardOpen : kServiceForwardOpen;

    say("Opening the connection");
    const auto reply = exchange(
        s, sendRRData(s.handle, routerRequest(service, kConnectionManagerPath, forwardOpenData(q))),
        kCmdSendRRData, Clock::now() + o.replyTimeout, o.cancel, wait, &encapStatus);
    // From here on the adapter may hold the connection: close it whatever
    // happens next.
    bool mayBeOpen = true;
    std::optional<RouterReply> router;
    // The router reply is parsed only when the exchange delivered a payload with encapsulation
    // status 0.
    if (reply && encapStatus == 0) router = parseSendRRDataReply(*reply);
    if (!reply) {
        setWaitFailure(r, wait, "Forward Open");
    } else if (encapStatus != 0) {
        setUnreachable(
            r, "Forward Open not delivered",
            "The device answered with encapsulation status " + std::to_string(encapStatus) + ".");
    } else if (!router || router->service != (service | kReplyBit)) {
        setUnreachable(r, "No valid answer to Forward Open",
                       "The reply to Forward Open could not be read.");
    } else if (router->generalStatus != 0) {
        r.outcome = TestOutcome::Refused;
        r.generalStatus = router->generalStatus;
        r.extendedStatus = router->extendedStatus;
        explainRefusal(c, r);
        // A refused Forward Open leaves nothing open, so Forward Close is skipped. After a timeout
        // or an unreadable reply the adapter may have opened the connection, so mayBeOpen stays
        // true.
        mayBeOpen = false;
    } else if (const auto opened = parseForwardOpenSuccess(router->data)) {
        r.outcome = TestOutcome::Opened;
        r.generalStatus = 0;
        r.otConnectionId = opened->otConnectionId;
        r.toConnectionId = opened->toConnectionId;
        r.otApiUs = opened->otApiUs;
        r.toApiUs = opened->toApiUs;
        r.summary = "Connection opened";
    } else {
        setUnreachable(r, "No valid answer to Forward Open",
                       "The successful reply to Forward Open is too short.");
    }

    // I/O runs only after a successful open and only when a hold time is set.
    if (r.ok() && o.hold.count() > 0) {
        say("Exchanging I/O packets");
        r.io = holdConnection(c, r, s.stream.localEndpoint(), o);
    }
    // A cancel during the hold keeps the Opened outcome and adds a note; a cancel before the open
    // turns the result into Cancelled. A refusal is left as it is.
    if (cancelled(o.cancel) && r.outcome != TestOutcome::Refused) {
        r.notes.push_back("cancelled");
        if (!r.ok()) {
            r.outcome = TestOutcome::Cancelled;
            r.summary = "Cancelled";
        }
    }

    if (mayBeOpen) {
        say("Closing the connection");
        // A normal close gets the full reply timeout. After a cancel or an error it gets only
        // kCloseTimeout, so the test ends soon.
        const auto closeDeadline =
            Clock::now() + (r.ok() && !cancelled(o.cancel) ? o.replyTimeout : kCloseTimeout);
        const auto closeReply = exchange(
            s,
            sendRRData(s.handle, routerRequest(kServiceForwardClose, kConnectionManagerPath,
                                               forwardCloseData(q.originator, path))),
            kCmdSendRRData, closeDeadline, nullptr, wait, &encapStatus);
        const auto closeRouter =
            closeReply && encapStatus == 0 ? parseSendRRDataReply(*closeReply) : std::nullopt;
        // The connection counts as closed only when a delivered Forward Close reply has the reply
        // bit set and general status 0.
        r.closed = closeRouter && closeRouter->service == (kServiceForwardClose | kReplyBit) &&
                   closeRouter->generalStatus == 0;
        // A close problem after a successful test is kept as a note; the outcome is not changed.
        if (r.ok() && !r.closed) {
            r.notes.push_back(closeRouter
                                  ? "Forward Close refused: " +
                                        generalStatusLine(closeRouter->generalStatus)
                                  : "no answer to Forward Close; the adapter drops the connection "
                                    "after its time-out");
        }
    }
    (void)s.stream.sendAll(unregisterSessionRequest(s.handle));
    return r;
}

}  // namespace sw::net

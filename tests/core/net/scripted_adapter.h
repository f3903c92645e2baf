/*
 * Runs up to three server threads, one per bound socket, each waiting in short polls and
 * rechecking the shared stop_ flag, so the destructor can stop and join them before closing the
 * sockets. State moves between the threads through atomics. An accepted Forward Open on the TCP
 * thread stores the T->O ID, RPI and size and then raises open_, which starts the I/O thread's
 * paced sending. A Forward Close lowers open_ again. Tests read the counters, and a copy of the
 * last Forward Open kept under a mutex, while the threads run.
 */
#pragma once
// A scripted EtherNet/IP adapter on the loopback interface for the tests and
// the benchmark. It answers ListIdentity on UDP, RegisterSession, Forward
// Open (with a status the test sets) and Forward Close on TCP, and sends
// T->O packets at the requested RPI once a connection is open. It parses
// what it receives on its own, with its own byte reading, so a wrong
// encoding in the client shows up as a refusal or a wrong record here.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sw::test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian reads through at(), so a request shorter than the offset throws std::out_of_range
// rather than reading past the buffer.
inline std::uint16_t rd16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
inline std::uint32_t rd32(const Bytes& b, std::size_t at) {
    return std::uint32_t{rd16(b, at)} | std::uint32_t{rd16(b, at + 2)} << 16;
}
// Appends the low byte first. The 32-bit parameter lets callers pass wider values, of which only
// the low 16 bits are kept.
inline void wr16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void wr32(Bytes& b, std::uint32_t v) {
    wr16(b, v);
    wr16(b, v >> 16);
}

// Builds an IPv4 socket address, with the port converted to network byte order.
inline sockaddr_in loopbackAddress(const std::string& ip, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, ip.c_str(), &a.sin_addr);
    return a;
}

// Returns -1 when bind fails. With port 0 the system picks a free port, which boundPort reads
// back.
inline int boundSocket(int type, const std::string& ip, std::uint16_t port) {
    const int fd = ::socket(AF_INET, type, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in a = loopbackAddress(ip, port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline std::uint16_t boundPort(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// True when data waits within ms milliseconds. The server loops use 5 or 20 ms, so they see stop_
// soon after the destructor sets it.
inline bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// What the adapter saw of one Forward Open.
struct SeenForwardOpen {
    std::uint8_t service = 0;
    std::uint32_t toConnectionId = 0;
    std::uint16_t connectionSerial = 0;
    std::uint32_t otRpi = 0;
    std::uint32_t toRpi = 0;
    // otParams and toParams keep the 16-bit word of service 0x54 or the 32-bit word of 0x5B as
    // read; path holds the raw connection-path bytes.
    std::uint32_t otParams = 0;
    std::uint32_t toParams = 0;
    std::uint8_t transport = 0;
    Bytes path;
};

class ScriptedAdapter {
public:
    // These defaults match what the discovery tests expect: vendor 0x1234 and the name Scripted
    // adapter.
    struct Identity {
        std::uint16_t vendor = 0x1234;
        std::uint16_t deviceType = 12;
        std::uint16_t productCode = 42;
        std::uint8_t major = 2;
        std::uint8_t minor = 3;
        std::uint32_t serial = 0xA1B2C3D4;
        std::string name = "Scripted adapter";
    };

    struct Script {
        std::string ip = "127.0.0.1";
        Identity identity;
        // The Forward Open answer: general status 0 accepts.
        std::uint8_t generalStatus = 0;
        std::vector<std::uint16_t> extendedStatus;
        // When set, a Forward Open with other sizes (bytes on the wire) is
        // refused with 0x0127 / 0x0128 and the expected size.
        std::optional<std::uint32_t> expectOtSize;
        std::optional<std::uint32_t> expectToSize;
        bool answerTcp = true;  // false: accept TCP, never answer
        bool serveTcp = true;   // false: no TCP listener (connection refused)
        // Replaces the ListIdentity answer (hostile answers); gets the request.
        std::function<std::vector<Bytes>(const Bytes&)> listIdentityAnswers;
        // 0 keeps the I/O thread from sending any T->O packet.
        std::uint16_t toPort = 0;  // where T->O packets go
        // Zero bytes written after the 2-byte sequence count, before the filler.
        std::uint8_t toHeaderBytes = 0;
    };

    // Each socket is bound and its port read before any thread starts, so the port accessors are
    // valid once the constructor returns.
    explicit ScriptedAdapter(Script script) : script_(std::move(script)) {
        udp_ = boundSocket(SOCK_DGRAM, script_.ip, 0);
        io_ = boundSocket(SOCK_DGRAM, script_.ip, 0);
        if (script_.serveTcp) {
            tcp_ = boundSocket(SOCK_STREAM, script_.ip, 0);
            ::listen(tcp_, 4);
            tcpPort_ = boundPort(tcp_);
        } else {
            // A port that was free a moment ago and has no listener.
            const int probe = boundSocket(SOCK_STREAM, script_.ip, 0);
            tcpPort_ = boundPort(probe);
            ::close(probe);
        }
        udpPort_ = boundPort(udp_);
        ioPort_ = boundPort(io_);
        udpThread_ = std::thread([this] { serveUdp(); });
        if (tcp_ >= 0) tcpThread_ = std::thread([this] { serveTcp(); });
        ioThread_ = std::thread([this] { serveIo(); });
    }
    // stop_ is set first, so each polling loop exits within its wait. Sockets close only after the
    // joins, so no thread uses a closed descriptor.
    ~ScriptedAdapter() {
        stop_ = true;
        udpThread_.join();
        if (tcpThread_.joinable()) tcpThread_.join();
        ioThread_.join();
        for (int fd : {udp_, tcp_, io_})
            if (fd >= 0) ::close(fd);
    }
    // The threads capture this, so the adapter must stay where it was built.
    ScriptedAdapter(const ScriptedAdapter&) = delete;
    ScriptedAdapter& operator=(const ScriptedAdapter&) = delete;

    std::uint16_t tcpPort() const { return tcpPort_; }
    std::uint16_t udpPort() const { return udpPort_; }
    std::uint16_t ioPort() const { return ioPort_; }

    // Copied under mutex_ because the TCP thread writes the record while a test reads it; it stays
    // empty until a Forward Open arrives.
    std::optional<SeenForwardOpen> forwardOpen() const {
        std::lock_guard lock(mutex_);
        return seenOpen_;
    }
    int forwardCloses() const { return forwardCloses_; }
    int listIdentityRequests() const { return listIdentityRequests_; }
    std::uint16_t lastStatedDelay() const { return lastDelay_; }
    int otPackets() const { return otPackets_; }
    bool runFlagSeen() const { return runSeen_; }
    std::uint32_t toConnectionId() const { return 0x7000 + 1; }

private:
    // A 24-byte encapsulation header: command, length, session, status 0, the context bytes as
    // given, and options 0. Callers pass the request's 8 context bytes.
    static Bytes header(std::uint16_t command, std::uint16_t length, std::uint32_t session,
                        const Bytes& context) {
        Bytes b;
        wr16(b, command);
        wr16(b, length);
        wr32(b, session);
        wr32(b, 0);
        b.insert(b.end(), context.begin(), context.end());
        wr32(b, 0);
        return b;
    }

    // The item is the 2-byte field 1, then a fixed 16-byte socket address written high byte first.
    // After that come vendor, type, product, revision, status 0x0030, serial, the length-prefixed
    // name and state 3. It goes out as one item of type 0x0C, and the header echoes request bytes
    // 12 to 19 as its context.
    Bytes identityAnswer(const Bytes& request) const {
        const Identity& id = script_.identity;
        Bytes item;
        wr16(item, 1);
        const Bytes sockaddr = {0, 2, 0xAF, 0x12, 127, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        item.insert(item.end(), sockaddr.begin(), sockaddr.end());
        wr16(item, id.vendor);
        wr16(item, id.deviceType);
        wr16(item, id.productCode);
        item.push_back(id.major);
        item.push_back(id.minor);
        wr16(item, 0x0030);
        wr32(item, id.serial);
        item.push_back(static_cast<std::uint8_t>(id.name.size()));
        item.insert(item.end(), id.name.begin(), id.name.end());
        item.push_back(3);
        Bytes data;
        wr16(data, 1);
        wr16(data, 0x0C);
        wr16(data, static_cast<std::uint32_t>(item.size()));
        data.insert(data.end(), item.begin(), item.end());
        Bytes b = header(0x63, static_cast<std::uint16_t>(data.size()), 0,
                         Bytes(request.begin() + 12, request.begin() + 20));
        b.insert(b.end(), data.begin(), data.end());
        return b;
    }

    // Datagrams shorter than a header, or not command 0x63, are dropped without counting. A
    // scripted answer list replaces the built-in reply and may be empty.
    void serveUdp() {
        Bytes buffer(2048);
        while (!stop_) {
            if (!readable(udp_, 20)) continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const auto n = ::recvfrom(udp_, buffer.data(), buffer.size(), 0,
                                      reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 24) continue;
            const Bytes request(buffer.begin(), buffer.begin() + n);
            if (rd16(request, 0) != 0x63) continue;
            ++listIdentityRequests_;
            lastDelay_ = rd16(request, 12);
            const std::vector<Bytes> answers = script_.listIdentityAnswers
                                                   ? script_.listIdentityAnswers(request)
                                                   : std::vector<Bytes>{identityAnswer(request)};
            for (const Bytes& a : answers)
                ::sendto(udp_, a.data(), a.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }

    // Reads until size bytes arrive. Returns false when the peer closes, recv fails or stop_ is
    // set first, and returns true at once for size 0.
    bool readExact(int fd, Bytes& out, std::size_t size) {
        out.resize(size);
        std::size_t got = 0;
        while (got < size && !stop_) {
            if (!readable(fd, 20)) continue;
            const auto n = ::recv(fd, out.data() + got, size - got, 0);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return got == size;
    }

    // The reply to one SendRRData request, or nothing for services it ignores.
    Bytes routerAnswer(const Bytes& payload) {
        // interface(4) timeout(2) count(2) null item(4) data item type(2) len(2)
        const std::size_t at = 16;
        const std::uint8_t service = payload.at(at);
        const std::size_t pathWords = payload.at(at + 1);
        // dataAt skips the service, the path length byte and the path, whose length is given in
        // words.
        const std::size_t dataAt = at + 2 + pathWords * 2;
        Bytes reply = {static_cast<std::uint8_t>(service | 0x80), 0};
        if (service == 0x54 || service == 0x5B) {
            const bool large = service == 0x5B;
            SeenForwardOpen seen;
            seen.service = service;
            // dataAt + 2 skips the priority/tick and time-out ticks bytes.
            std::size_t p = dataAt + 2;
            p += 4;  // O->T ID
            seen.toConnectionId = rd32(payload, p);
            p += 4;
            seen.connectionSerial = rd16(payload, p);
            const std::uint16_t vendor = rd16(payload, p + 2);
            const std::uint32_t originatorSerial = rd32(payload, p + 4);
            p += 8 + 4;  // triad, multiplier, reserved
            seen.otRpi = rd32(payload, p);
            p += 4;
            seen.otParams = large ? rd32(payload, p) : rd16(payload, p);
            p += large ? 4 : 2;
            seen.toRpi = rd32(payload, p);
            p += 4;
            seen.toParams = large ? rd32(payload, p) : rd16(payload, p);
            p += large ? 4 : 2;
            seen.transport = payload.at(p++);
            const std::size_t words = payload.at(p++);
            seen.path.assign(payload.begin() + static_cast<std::ptrdiff_t>(p),
                             payload.begin() + static_cast<std::ptrdiff_t>(p + words * 2));
            {
                std::lock_guard lock(mutex_);
                seenOpen_ = seen;
            }
            // The normal parameter word keeps the size in its low 9 bits, at most 511. The large
            // word uses 16 bits, so 0x48000000 | 602 reads as 602.
            const std::uint32_t sizeMask = large ? 0xFFFF : 0x1FF;
            std::uint8_t general = script_.generalStatus;
            std::vector<std::uint16_t> extended = script_.extendedStatus;
            // Size checks apply only when the script would accept, O->T before T->O. The refusal
            // states the expected wire size as the second extended word.
            if (general == 0 && script_.expectOtSize &&
                (seen.otParams & sizeMask) != *script_.expectOtSize) {
                general = 1;
                extended = {0x0127, static_cast<std::uint16_t>(*script_.expectOtSize)};
            } else if (general == 0 && script_.expectToSize &&
                       (seen.toParams & sizeMask) != *script_.expectToSize) {
                general = 1;
                extended = {0x0128, static_cast<std::uint16_t>(*script_.expectToSize)};
            }
            reply.push_back(general);
            reply.push_back(static_cast<std::uint8_t>(extended.size()));
            for (auto e : extended) wr16(reply, e);
            // Only an accepted open records the T->O ID, RPI and size for the I/O thread. open_ is
            // stored last, so a thread that sees it set also sees those values.
            if (general == 0) {
                // The O->T ID is fixed at 0x6001; the T->O ID is the client's own.
                wr32(reply, 0x6000 + 1);
                wr32(reply, seen.toConnectionId);
                toId_ = seen.toConnectionId;
                toRpiUs_ = seen.toRpi;
                toSize_ = seen.toParams & sizeMask;
                open_ = true;
            } else {
                wr32(reply, 0);
                wr32(reply, 0);
            }
            wr16(reply, seen.connectionSerial);
            wr16(reply, vendor);
            wr32(reply, originatorSerial);
            // The actual intervals echo the requested RPIs and are sent only on success; the two
            // zero bytes after them end the reply.
            if (general == 0) {
                wr32(reply, seen.otRpi);
                wr32(reply, seen.toRpi);
            }
            reply.push_back(0);
            reply.push_back(0);
        } else if (service == 0x4E) {
            // Counts every Forward Close and clears open_, which stops T->O sending. The reply
            // echoes the 8 bytes of connection serial, vendor and originator serial that follow
            // the ticks.
            ++forwardCloses_;
            open_ = false;
            reply.push_back(0);
            reply.push_back(0);
            reply.insert(reply.end(), payload.begin() + static_cast<std::ptrdiff_t>(dataAt + 2),
                         payload.begin() + static_cast<std::ptrdiff_t>(dataAt + 10));
            reply.push_back(0);
            reply.push_back(0);
        } else {
            // Any other service gets general status 0x08 with no extended words.
            reply.push_back(0x08);
            reply.push_back(0);
        }
        // Wraps the reply as SendRRData data: interface handle 0, time-out 0, two items, a null
        // address item and a 0xB2 item holding the reply.
        Bytes data;
        wr32(data, 0);
        wr16(data, 0);
        wr16(data, 2);
        wr16(data, 0);
        wr16(data, 0);
        wr16(data, 0xB2);
        wr16(data, static_cast<std::uint32_t>(reply.size()));
        data.insert(data.end(), reply.begin(), reply.end());
        return data;
    }

    // Serves one client at a time. Each request is a 24-byte header followed by as many bytes as
    // its length field says. The loop ends when the peer closes or stop_ is set.
    void serveTcp() {
        while (!stop_) {
            if (!readable(tcp_, 20)) continue;
            const int client = ::accept(tcp_, nullptr, nullptr);
            if (client < 0) continue;
            Bytes head;
            Bytes payload;
            while (!stop_ && readExact(client, head, 24) &&
                   readExact(client, payload, rd16(head, 2))) {
                // With answerTcp false, requests are still read, so the client stays connected and
                // waits out its time-out.
                if (!script_.answerTcp) continue;
                const std::uint16_t command = rd16(head, 0);
                const Bytes context(head.begin() + 12, head.begin() + 20);
                Bytes answer;
                if (command == 0x65) {
                    // RegisterSession gets session 0x11223344 with its own 4-byte payload echoed;
                    // SendRRData answers carry the request's session.
                    answer = header(0x65, 4, 0x11223344, context);
                    answer.insert(answer.end(), payload.begin(), payload.end());
                } else if (command == 0x6F) {
                    const Bytes data = routerAnswer(payload);
                    answer = header(0x6F, static_cast<std::uint16_t>(data.size()), rd32(head, 4),
                                    context);
                    answer.insert(answer.end(), data.begin(), data.end());
                } else {
                    // Other commands are read and ignored.
                    continue;
                }
                ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    void serveIo() {
        std::uint16_t count = 0;
        std::uint32_t sequence = 0;
        auto next = std::chrono::steady_clock::now();
        Bytes buffer(2048);
        while (!stop_) {
            // A 5 ms wait keeps T->O pacing close to the RPI while O->T packets are still read.
            if (readable(io_, 5)) {
                const auto n = ::recv(io_, buffer.data(), buffer.size(), 0);
                // count(2) 8002 len id seq, 00B1 len, seq count(2), run/idle(4)
                if (n >= 24) {
                    // Byte 20 starts the run/idle header, after the items and the sequence count.
                    // A datagram under 24 bytes is not counted.
                    ++otPackets_;
                    if ((buffer[20] & 1) != 0) runSeen_ = true;
                }
            }
            // Nothing is sent until a Forward Open succeeds and the script names a target port.
            if (!open_ || script_.toPort == 0) continue;
            const auto now = std::chrono::steady_clock::now();
            if (now < next) continue;
            // The next send time restarts from now, so a late wake-up delays every later packet
            // rather than bunching them.
            next = now + std::chrono::microseconds(toRpiUs_);
            Bytes data;
            wr16(data, ++count);
            for (int i = 0; i < script_.toHeaderBytes; ++i) data.push_back(0);
            // toSize_ is the wire size with the count included: for 12, the filler bytes after the
            // count run from 0xA2 to 0xAB.
            while (data.size() < toSize_)
                data.push_back(static_cast<std::uint8_t>(0xA0 + data.size()));
            Bytes packet;
            // Two items: a sequenced address item 0x8002 of 8 bytes with the T->O ID and sequence
            // number, then a connected data item 0xB1.
            wr16(packet, 2);
            wr16(packet, 0x8002);
            wr16(packet, 8);
            wr32(packet, toId_);
            wr32(packet, ++sequence);
            wr16(packet, 0xB1);
            wr16(packet, static_cast<std::uint32_t>(data.size()));
            packet.insert(packet.end(), data.begin(), data.end());
            const sockaddr_in to = loopbackAddress("127.0.0.1", script_.toPort);
            ::sendto(io_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to);
        }
    }

    Script script_;
    int udp_ = -1;
    int tcp_ = -1;
    int io_ = -1;
    std::uint16_t tcpPort_ = 0;
    std::uint16_t udpPort_ = 0;
    std::uint16_t ioPort_ = 0;
    // Shared by all threads; the server loops check it after each short wait.
    std::atomic<bool> stop_{false};
    // Set by the TCP thread on an accepted open, cleared on Forward Close, and read by the I/O
    // thread.
    std::atomic<bool> open_{false};
    std::atomic<std::uint32_t> toId_{0};
    std::atomic<std::uint32_t> toRpiUs_{0};
    std::atomic<std::uint32_t> toSize_{0};
    std::atomic<int> forwardCloses_{0};
    std::atomic<int> listIdentityRequests_{0};
    std::atomic<std::uint16_t> lastDelay_{0};
    std::atomic<int> otPackets_{0};
    std::atomic<bool> runSeen_{false};
    // Guards seenOpen_ only; every other shared value is atomic.
    mutable std::mutex mutex_;
    std::optional<SeenForwardOpen> seenOpen_;
    std::thread udpThread_;
    std::thread tcpThread_;
    std::thread ioThread_;
};

}  // namespace sw::test

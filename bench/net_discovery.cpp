// Discovery sweep of 256 loopback addresses (127.0.0.1 to 127.0.1.0), each
// answered at once by a responder socket bound to that address. The sweep
// must end well within the stated answer delay (500 ms) plus 100 ms.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/net/discovery.h"

namespace {

using namespace sw::net;

class Responders {
public:
    Responders() {
        for (std::uint32_t v = ipToUint({127, 0, 0, 1}); v <= ipToUint({127, 0, 1, 0}); ++v) {
            auto s = UdpSocket::open({ipFromUint(v), port_});
            if (!s) continue;
            // The first socket that opens sets port_ from its local endpoint. Every later socket
            // is opened on that same port, so one port reaches all responders.
            if (port_ == 0) port_ = s->localEndpoint().port;
            ips_.push_back(ipFromUint(v));
            sockets_.push_back(std::move(*s));
        }
        // The thread starts only after both vectors are complete, so serve() never reads them
        // while they grow.
        thread_ = std::thread([this] { serve(); });
    }
    ~Responders() {
        // Setting stop_ ends serve()'s loop on its next pass, and join() waits for that before the
        // sockets are destroyed.
        stop_ = true;
        thread_.join();
    }
    Responders(const Responders&) = delete;
    Responders& operator=(const Responders&) = delete;

    std::uint16_t port() const { return port_; }
    const std::vector<Ipv4>& hosts() const { return ips_; }

private:
    void serve() {
        Identity id;
        id.vendorId = 1;
        id.productName = "bench";
        while (!stop_) {
            // The loop polls every socket in turn without blocking, so the thread spins until
            // stop_ is set.
            for (std::size_t i = 0; i < sockets_.size(); ++i) {
                Datagram d;
                // A zero wait: take what is queued, answer at once.
                if (sockets_[i].receive(d, Clock::now(), nullptr) != WaitResult::Ready) continue;
                // Datagrams shorter than an encapsulation header get no answer.
                if (d.bytes.size() < kEncapsulationHeaderSize) continue;
                // The item carries the receiving socket's own address and the shared port, so each
                // reply names the host that was asked.
                const Bytes item = identityItem(id, port_, ips_[i]);
                ByteWriter w;
                w.u16(1);
                w.u16(kItemIdentity);
                w.u16(static_cast<std::uint32_t>(item.size()));
                w.append(item);
                (void)sockets_[i].sendTo(d.from, encapsulate(kCmdListIdentity, 0, {}, w.bytes()));
            }
        }
    }

    std::uint16_t port_ = 0;
    std::vector<Ipv4> ips_;
    std::vector<UdpSocket> sockets_;
    // Atomic, because the destructor writes it on one thread while serve() reads it on another.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_DiscoverySweep256(benchmark::State& state) {
    Responders responders;
    DiscoveryOptions o;
    // Only the addresses that actually bound are swept, all on the shared port, from 127.0.0.1.
    o.hosts = responders.hosts();
    o.port = responders.port();
    o.localAddress = {127, 0, 0, 1};
    std::size_t found = 0;
    for (auto _ : state) {
        const auto result = discoverDevices(o);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        found = result->devices.size();
    }
    state.counters["hosts"] = static_cast<double>(o.hosts.size());
    state.counters["found"] = static_cast<double>(found);
    // The limit is maxDelay plus 100 ms; for example, a 500 ms maxDelay reports 600.
    state.counters["limit_ms"] = static_cast<double>(o.maxDelay.count() + 100);
}
// Real time is measured because the sweep mostly waits on sockets and on another thread, which CPU
// time would not show. Ten fixed iterations bound the run length.
BENCHMARK(BM_DiscoverySweep256)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

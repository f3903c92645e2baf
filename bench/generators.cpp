// The description writers on the largest tables their editors allow: 30 PDOs
// per direction of 8 bytes with 1000 SDO entries, 256 + 256 SNMP rules, 2000
// BACnet objects, ten PROFINET modules. Text is built in memory; the file
// write is the same atomic replacement every writer shares.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/generators/bacnet_ede.h"
#include "core/generators/canopen_eds.h"
#include "core/generators/profinet_gsdml.h"
#include "core/generators/snmp_mib.h"

namespace {

namespace gen = sw::generators;

const gen::LocalDateTime kNow{2026, 1, 2, 15, 4, 5};

void canopenEds(benchmark::State& state) {
    gen::CanopenEdsInput input;
    for (std::uint32_t i = 0; i < gen::kMaxPdosPerDirection; ++i) {
        input.receive.push_back({0x200 + i, 8});
        input.transmit.push_back({0x180 + i, 8});
    }
    // 500 read and 500 write rows: 250 objects of 4 sub-indexes.
    for (std::uint16_t object = 0; object < 250; ++object) {
        gen::SDO_Index record{static_cast<std::uint16_t>(0x2000 + object), {}};
        for (std::uint8_t sub = 1; sub <= 4; ++sub)
            record.Sub_Indexs.push_back({sub, 2, sub <= 2, {}});
        input.objects.push_back(record);
    }
    for (auto _ : state) {
        auto text = gen::buildCanopenEds(input, kNow);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(canopenEds)->Unit(benchmark::kMillisecond);

void snmpMib(benchmark::State& state) {
    gen::TrapObjects objects;
    for (int i = 0; i < 256; ++i) {
        objects.read.push_back({"read" + std::to_string(i), i % 2 == 0});
        objects.write.push_back({"write" + std::to_string(i), i % 2 != 0});
    }
    for (auto _ : state) benchmark::DoNotOptimize(gen::mibLines(objects));
}
BENCHMARK(snmpMib)->Unit(benchmark::kMicrosecond);

void bacnetEde(benchmark::State& state) {
    std::vector<gen::TBACnet_EDE_Obj> objects;
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        objects.push_back(
            {"77_mnemonic" + n + "_" + n, "77", "mnemonic" + n, "2", n, "mnemonic" + n, "62"});
    }
    for (auto _ : state) benchmark::DoNotOptimize(gen::edeLines("Plant", objects, kNow));
}
BENCHMARK(bacnetEde)->Unit(benchmark::kMicrosecond);

void profinetGsdml(benchmark::State& state) {
    gen::ProfinetData data;
    data.diagnostic = true;
    for (int k = 0; k < gen::kMaxProfinetModules; ++k) data.modules.push_back({32, 32});
    for (auto _ : state) benchmark::DoNotOptimize(gen::gsdmlLines(data));
}
BENCHMARK(profinetGsdml)->Unit(benchmark::kMicrosecond);

}  // namespace

// What an editor of the further protocol tables does when it opens and on OK,
// at its full size: the BACnet editor with the 2000 objects it accepts (1000
// per table in 2000-row tables) and the KNX editor with 1024 rules (read,
// check, write), and a fresh CAN editor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "core/rules/bacnet_set_access.h"
#include "core/rules/can_frames.h"
#include "core/rules/knx_access.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder() {
    // create_directories succeeds when the folder already exists, so every caller may call this
    // freely.
    const fs::path folder = fs::temp_directory_path() / "sw93172_bench_rule_tables";
    fs::create_directories(folder);
    return folder;
}

fs::path bacnetDocument() {
    std::string rows;
    // The same rows string fills both the read and the write table. Positions wrap at 1500; for
    // example, object 1700 gets position 200.
    for (int i = 0; i < sw::rules::kBacnetRows / 2; ++i) {
        rows += "<row Data_Type=\"Analog Value\" Eng_Unit=\"62\" Position=\"" +
                std::to_string(i % 1500) +
                "\" Bit=\"0\" Length=\"4\" Swap=\"N\" Mnemonic=\"Object " + std::to_string(i) +
                "\"/>";
    }
    const fs::path path = benchFolder() / "BACnet_Slave_SetAccess.xml";
    const auto written = sw::io::writeFileAtomic(
        path, "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read><BACnet_in_Write>" +
                  rows + "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.002-->");
    // A failed write throws with the writer's message; the throw happens inside the benchmark
    // function that first asks for the path.
    if (!written) throw std::runtime_error(written.error().message);
    return path;
}

fs::path knxDocument() {
    std::string rows;
    for (int i = 0; i < sw::rules::kKnxRows; ++i) {
        // Source addresses cycle through 1.1.1 to 1.1.255; for example, i = 255 gives 1.1.1 again.
        // The Position equals the row index, so no two rows share one.
        rows += "<row Enable=\"Y\" Source_Address=\"1.1." + std::to_string(i % 255 + 1) +
                "\" Destination_Address=\"1/2/3\" APCI=\"Write\" Priority=\"Normal\" "
                "Format=\"None\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" "
                "On_Timer=\"N\" Poll_Time=\"\" Position=\"" +
                std::to_string(i) + "\" Bit_Mode=\"No\" Length=\"1\" Mnemonic=\"rule\"/>";
    }
    const fs::path path = benchFolder() / "KNX_SetAccess.xml";
    const auto written = sw::io::writeFileAtomic(
        path, "<BACnet_to_KNX><KNX_in_Write>" + rows +
                  "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->");
    if (!written) throw std::runtime_error(written.error().message);
    return path;
}

void openCheckAndSave(benchmark::State& state, const fs::path& path,
                      const std::shared_ptr<const sw::rules::RuleEditorSpec>& editorSpec) {
    const sw::lang::StringTable texts;
    // The output goes to an out_ file beside the input, so every iteration loads the same
    // unchanged document.
    const fs::path output = benchFolder() / ("out_" + editorSpec->fileName);
    for (auto _ : state) {
        // Each iteration builds new tables from the spec, so load starts from an editor's initial
        // state as it would on opening.
        sw::rules::RuleTables tables(editorSpec);
        if (!tables.load(path)) state.SkipWithError("load failed");
        if (tables.check(texts)) state.SkipWithError("check failed");
        if (!tables.save(output)) state.SkipWithError("save failed");
    }
}

void BM_BacnetOpenCheckSave(benchmark::State& state) {
    // The static local writes the document once per process, even though the library calls the
    // benchmark function several times while choosing an iteration count.
    static const fs::path path = bacnetDocument();
    openCheckAndSave(state, path, sw::rules::bacnetSetAccessSpec(false));
}
BENCHMARK(BM_BacnetOpenCheckSave)->Unit(benchmark::kMillisecond);

void BM_KnxOpenCheckSave(benchmark::State& state) {
    static const fs::path path = knxDocument();
    openCheckAndSave(state, path, sw::rules::knxAccessSpec());
}
BENCHMARK(BM_KnxOpenCheckSave)->Unit(benchmark::kMillisecond);

void BM_FreshCanTransmitEditor(benchmark::State& state) {
    for (auto _ : state) {
        sw::rules::RuleTables tables(sw::rules::canTransmitSpec());
        // Reading one cell of the first page uses the constructed tables, so construction is not
        // optimized away.
        benchmark::DoNotOptimize(tables.page(0).cell(512, 1));
    }
}
BENCHMARK(BM_FreshCanTransmitEditor)->Unit(benchmark::kMicrosecond);

}  // namespace

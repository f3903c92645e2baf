// The whole EDS import of one connection with a configuration assembly: read
// the file, list its connections, decode the assembly's parameters and write
// the slave row. On the largest file of the shared corpus and on generated
// files of 1, 2 and 5 MB with a 300-parameter assembly; the plain rescanning
// decoder on 1 MB for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../tests/core/support/eds_generator.h"
#include "../tests/core/support/eds_rescan_reference.h"
#include "core/enip/eds_import.h"
#include "core/enip/target_config_decode.h"
#include "core/io/file_io.h"

namespace {

namespace fs = std::filesystem;
using namespace sw::enip;

// Each iteration times the whole path: reading the file, choosing the connection, importing it
// into a new table and reading back the parameter count. Reading sits inside the loop, so file
// reading counts toward the time. Any failure marks the run skipped with the error's own message
// and returns at once.
void importFile(benchmark::State& state, const fs::path& path) {
    std::size_t params = 0;
    for (auto _ : state) {
        const auto file = readEdsImportFile(path.string());
        if (!file) {
            state.SkipWithError(file.error().message.c_str());
            return;
        }
        const auto& list = file->connections.List_Conn;
        // std::find_if returns the first match in list order, so the timed connection is always
        // the earliest one whose TargetConfFormat is not empty.
        const auto conn = std::find_if(list.begin(), list.end(), [](const TConnData& c) {
            return !c.TargetConfFormat.empty();
        });
        if (conn == list.end()) {
            state.SkipWithError("no connection with a configuration assembly");
            return;
        }
        // A new table on every iteration means each import writes into empty rows rather than onto
        // those left by the previous iteration.
        SlaveTable table;
        const auto result = importEdsConnection(table, *file, *conn);
        if (result.status != EdsImportStatus::Imported) {
            state.SkipWithError(result.message.c_str());
            return;
        }
        // Only the value from the last iteration survives the loop; it is reported below as the
        // "params" counter.
        params = table.targetConfig(1)->ListParamObject.size();
        benchmark::DoNotOptimize(table);
    }
    // Bytes processed are iterations times file size. For example, a 1,048,576-byte file run 20
    // times reports 20,971,520 bytes, which the library turns into a rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(path)));
    state.counters["params"] = static_cast<double>(params);
}

void BM_ImportLargestCorpusFile(benchmark::State& state) {
    // The error_code overload of directory_iterator yields no entries for a missing folder instead
    // of throwing. A missing corpus therefore reaches the skip below.
    const fs::path corpus = SW_EDS_CORPUS_DIR;
    std::error_code ec;
    fs::path largest;
    for (const auto& entry : fs::directory_iterator(corpus, ec)) {
        if (entry.path().extension() != ".eds") continue;
        // The strict comparison keeps the earlier entry when two files have equal size.
        if (largest.empty() || entry.file_size() > fs::file_size(largest)) largest = entry.path();
    }
    if (largest.empty()) {
        state.SkipWithError("no EDS corpus");
        return;
    }
    state.SetLabel(largest.filename().string());
    importFile(state, largest);
}
BENCHMARK(BM_ImportLargestCorpusFile)->Unit(benchmark::kMillisecond);

// A generated file written once per size.
fs::path generatedFile(std::size_t megabytes) {
    const fs::path path =
        fs::temp_directory_path() / ("sw93172_bench_" + std::to_string(megabytes) + "mb.eds");
    // The requested size is in megabytes; for example, 2 asks the generator for 2 * 1024 * 1024 =
    // 2,097,152 bytes. If the write fails, an empty path is returned.
    const auto eds = sw::test::generateEds(megabytes * 1024 * 1024);
    if (!sw::io::writeFileAtomic(path, eds.text)) return {};
    return path;
}

void BM_ImportGeneratedFile(benchmark::State& state) {
    // The file is generated and written before the timed loop, so generation never counts toward
    // the import time.
    const fs::path path = generatedFile(static_cast<std::size_t>(state.range(0)));
    importFile(state, path);
    std::error_code ec;
    // Any removal error is collected in ec and ignored.
    fs::remove(path, ec);
}
BENCHMARK(BM_ImportGeneratedFile)->Arg(1)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_RescanningDecoderGenerated(benchmark::State& state) {
    const auto eds = sw::test::generateEds(static_cast<std::size_t>(state.range(0)) * 1024 * 1024);
    // The lines are prepared outside the loop, so only decodeTargetConf is timed. The config is
    // rebuilt each iteration so every decode starts from the same format and size.
    const auto lines = sw::test::rescan::preparedLines(eds.text);
    for (auto _ : state) {
        TTargetConfig config;
        config.Format = eds.configFormat;
        config.Size = eds.configSize;
        benchmark::DoNotOptimize(sw::test::rescan::decodeTargetConf(config, lines));
    }
}
BENCHMARK(BM_RescanningDecoderGenerated)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

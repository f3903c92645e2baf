// The whole-project check and the exchange memory map of a project at full
// size: ten filled slave rows and every further protocol table filled to
// 2000 rows (or its own row count when smaller). In memory (the walk itself)
// and from disk (reading every document as `check --all` does), each at 250
// to 2000 rows so that the fitted complexity shows how time grows with rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/check/project_check.h"
#include "core/enip/slave_table.h"
#include "core/image/exchange_map.h"
#include "core/lang/string_table.h"
#include "core/pargen/par_gen.h"
#include "core/project/projects.h"
#include "core/rules/rule_editors.h"

namespace {

namespace fs = std::filesystem;
using sw::FindingSink;

constexpr int kMaxRows = 2000;

// Filled rows per table from an eighth of the largest table to all of it, with
// the time fitted against the rows.
void byTableRows(benchmark::internal::Benchmark* bench) {
    for (const int rows : {kMaxRows / 8, kMaxRows / 4, kMaxRows / 2, kMaxRows}) bench->Arg(rows);
    bench->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

sw::enip::SlaveTable fullSlaveTable() {
    namespace enip = sw::enip;
    enip::SlaveTable table;
    for (int row = 1; row <= enip::kSlaveRows; ++row) {
        const auto set = [&](int column, std::string text) {
            table.setCell(row, column, std::move(text));
        };
        set(enip::kColIpAddress, "192.168.0." + std::to_string(20 + row));
        set(enip::kColStartInput, std::to_string(row * 100));
        set(enip::kColNumInput, "143");
        set(enip::kColStartOutput, std::to_string(row * 100));
        set(enip::kColNumOutput, "143");
        set(enip::kColTimePoll, "100");
        set(enip::kColInstanceTO, "100");
        set(enip::kColConnectionPointTO, "100");
        set(enip::kColInstanceOT, "150");
        set(enip::kColConnectionPointOT, "101");
        set(enip::kColDimHeaderTO, "Default");
        set(enip::kColDimHeaderOT, "Default");
        set(enip::kColEnableElectronicKey, "Y");
        set(enip::kColElectronicKey, "1,2,3,4,5,6,7,8");
        set(enip::kColEnableDataSegment, "Y");
        set(enip::kColDataSegment, "1,2,3,4,5,6,7,8,9,10");
        set(enip::kColMnemonic, "Adapter " + std::to_string(row));
    }
    return table;
}

// Every editor's tables with every cell of the first `tableRows` rows set (a
// table holds at most its own row count), so that the walk goes through all
// of them (most rows fail a check or two, which is the costlier path: each
// finding composes its text).
std::vector<std::unique_ptr<sw::rules::RuleTables>> fullRuleTables(int tableRows) {
    std::vector<std::unique_ptr<sw::rules::RuleTables>> all;
    for (const auto& entry : sw::rules::ruleEditorNames()) {
        auto tables =
            std::make_unique<sw::rules::RuleTables>(sw::rules::ruleEditorSpec(entry.editor));
        for (int p = 0; p < tables->pageCount(); ++p) {
            sw::app::TextTable& page = tables->page(p);
            const int rows = std::min(tableRows, page.rowCount());
            for (int row = 1; row <= rows; ++row) {
                for (int column = 1; column <= page.columnCount(); ++column) {
                    page.setCell(row, column, column == 1 ? "Y" : "1");
                }
            }
        }
        all.push_back(std::move(tables));
    }
    return all;
}

// The rows filled in all tables together: what the time is fitted against.
std::int64_t filledRows(int tableRows) {
    std::int64_t rows = 0;
    for (const auto& tables : fullRuleTables(tableRows)) {
        for (int p = 0; p < tables->pageCount(); ++p) {
            rows += std::min(tableRows, tables->page(p).rowCount());
        }
    }
    return rows;
}

void BM_CheckAndMapInMemory(benchmark::State& state) {
    const sw::lang::StringTable texts;
    const sw::pargen::ParGen parGen;
    const sw::enip::SlaveTable table = fullSlaveTable();
    const auto ruleTables = fullRuleTables(static_cast<int>(state.range(0)));
    std::size_t findings = 0;
    for (auto _ : state) {
        FindingSink sink;
        sw::pargen::parGenFindings(parGen, texts, sink);
        sw::pargen::parGenWarnings(parGen, sink);
        sw::pargen::subnetOverlapWarning(parGen, sink);
        sw::check::slaveTableProjectFindings(table, &parGen, texts, sink);
        for (const auto& tables : ruleTables) tables->findings(texts, sink);
        const sw::image::ExchangeMap map = sw::image::exchangeMap(table);
        benchmark::DoNotOptimize(map.totalInput);
        findings = sink.findings().size();
    }
    state.counters["findings"] = static_cast<double>(findings);
    const std::int64_t rows = filledRows(static_cast<int>(state.range(0)));
    state.counters["rows"] = static_cast<double>(rows);
    state.SetComplexityN(rows);
}
BENCHMARK(BM_CheckAndMapInMemory)->Apply(byTableRows);

// Only the slave table and the map, the part a project of this model holds.
void BM_SlaveTableCheckAndMap(benchmark::State& state) {
    const sw::lang::StringTable texts;
    const sw::pargen::ParGen parGen;
    const sw::enip::SlaveTable table = fullSlaveTable();
    for (auto _ : state) {
        FindingSink sink;
        sw::check::slaveTableProjectFindings(table, &parGen, texts, sink);
        const sw::image::ExchangeMap map = sw::image::exchangeMap(table);
        benchmark::DoNotOptimize(map.totalInput);
        benchmark::DoNotOptimize(sink.findings().size());
    }
}
BENCHMARK(BM_SlaveTableCheckAndMap)->Unit(benchmark::kMicrosecond);

fs::path projectOnDisk(int tableRows) {
    const fs::path folder =
        fs::temp_directory_path() / ("sw93172_bench_project_check_" + std::to_string(tableRows));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto files = sw::project::projectFiles(folder);
    if (!sw::pargen::writeParGen(sw::pargen::ParGen(), files.parGen) ||
        !sw::enip::writeSlaveTable(fullSlaveTable(), files.etherNetIpRules)) {
        throw std::runtime_error("cannot write the bench project");
    }
    for (const auto& tables : fullRuleTables(tableRows)) {
        if (!tables->save(folder / tables->editorSpec().fileName)) {
            throw std::runtime_error("cannot write " + tables->editorSpec().fileName);
        }
    }
    return folder;
}

void BM_CheckProjectFromDisk(benchmark::State& state) {
    const fs::path folder = projectOnDisk(static_cast<int>(state.range(0)));
    const sw::lang::StringTable texts;
    for (auto _ : state) {
        const auto findings = sw::check::checkProject(folder, texts);
        benchmark::DoNotOptimize(findings.size());
    }
    const std::int64_t rows = filledRows(static_cast<int>(state.range(0)));
    state.counters["rows"] = static_cast<double>(rows);
    state.SetComplexityN(rows);
    fs::remove_all(folder);
}
BENCHMARK(BM_CheckProjectFromDisk)->Apply(byTableRows);

}  // namespace

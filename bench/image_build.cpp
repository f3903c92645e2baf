// Builds and writes the configuration image of a full project: ten enabled
// rows, each with an electronic key and a data segment at the largest size a
// segment area holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "core/image/image_builder.h"
#include "core/io/file_io.h"
#include "core/pargen/par_gen.h"
#include "core/project/document.h"

namespace {

namespace fs = std::filesystem;

std::string byteList(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ", 0x" : "0x") + std::to_string(10 + i % 90);
    return out;
}

std::string rulesXml() {
    std::string rows;
    const std::string key = byteList(97);
    const std::string data = byteList(997);
    for (int i = 1; i <= 10; ++i) {
        rows += "<row Enable=\"Y\" IP_Address=\"192.168.1." + std::to_string(i) +
                "\" Start_Input=\"0\" Num_Input=\"143\" Start_Output=\"0\" Num_Output=\"143\" "
                "Time_Poll=\"100\" Instance_T_O=\"101\" Connection_Point_T_O=\"100\" "
                "Instance_O_T=\"150\" Connection_Point_O_T=\"101\" Dim_Header_T_O=\"Default\" "
                "Dim_Header_O_T=\"Default\" EnableElectronicKey=\"Y\" ElectronicKey=\"" +
                key + "\" EnableDataSegment=\"Y\" DataSegment=\"" + data +
                "\" ResetData=\"Y\" Mnemonic=\"slave\"/>";
    }
    return "<EtherNetIP_Master_Access>" + rows +
           "</EtherNetIP_Master_Access><!--SW_VERSION = 1.007-->";
}

struct Project {
    fs::path folder;
    sw::project::ProjectFiles files;

    Project() {
        // A name of its own, so two runs on one machine do not share a folder.
        folder = fs::temp_directory_path() /
                 ("sw93172_bench_image_build_" + std::to_string(std::random_device{}()));
        fs::remove_all(folder);
        fs::create_directories(folder / "bin");
        files = sw::project::projectFiles(folder);
        sw::pargen::ParGen parGen;
        parGen.setChecked(sw::pargen::Modbus_TCP_Slave_EN_GAT, true);
        if (!sw::pargen::writeParGen(parGen, files.parGen)) throw std::runtime_error("ParGen.xml");
        if (!sw::io::writeFileAtomic(files.etherNetIpRules, rulesXml())) {
            throw std::runtime_error("EtherNetIP_Master_Rules.xml");
        }
    }
    ~Project() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// Reading both documents from disk, building, and writing bank.bin atomically.
void BM_BuildAndWriteImage(benchmark::State& state) {
    const Project project;
    for (auto _ : state) {
        auto image = sw::image::Build_Image(project.files);
        if (!image || !sw::image::Write_Image(*image, project.files.image)) {
            state.SkipWithError("build or write failed");
            break;
        }
        benchmark::DoNotOptimize(image->bytes.data());
    }
    state.counters["image_bytes"] = static_cast<double>(fs::file_size(project.files.image));
}
BENCHMARK(BM_BuildAndWriteImage)->Unit(benchmark::kMicrosecond);

// The build alone, from documents already parsed.
void BM_BuildImageInMemory(benchmark::State& state) {
    const auto parGen = sw::project::DocumentReader::parse(
        sw::pargen::parGenDocument(sw::pargen::ParGen{}).toString(), "ParGen.xml");
    const auto rules = sw::project::DocumentReader::parse(rulesXml(), "rules");
    for (auto _ : state) {
        auto image = sw::image::Build_Image(*parGen, *rules);
        benchmark::DoNotOptimize(image.bytes.data());
    }
}
BENCHMARK(BM_BuildImageInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

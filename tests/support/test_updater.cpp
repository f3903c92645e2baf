// Stands in for the external updater in tests. Started without arguments, it
// writes "test_updater_run.txt" beside itself (its argument count and working
// folder), copies the "Ethernet_Update.xml" it finds beside itself to
// "Ethernet_Update.seen.xml", then sleeps for the milliseconds written in a
// file "test_updater_sleep_ms" beside itself, if there is one, and exits 0.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::error_code ec;
    const fs::path folder = fs::absolute(argv[0], ec).parent_path();
    {
        std::ofstream record(folder / "test_updater_run.txt");
        record << "arguments=" << (argc - 1) << "\n";
        record << "cwd=" << fs::current_path(ec).string() << "\n";
    }
    if (fs::exists(folder / "Ethernet_Update.xml", ec)) {
        fs::copy_file(folder / "Ethernet_Update.xml", folder / "Ethernet_Update.seen.xml",
                      fs::copy_options::overwrite_existing, ec);
    }
    std::ifstream sleepFile(folder / "test_updater_sleep_ms");
    long sleepMs = 0;
    if (sleepFile >> sleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    return 0;
}

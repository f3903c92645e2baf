// report PROJECT_DIR -o FILE.html: writes the commissioning report of a
// project, a self-contained HTML page.
#include <chrono>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "command_registry.h"
#include "core/io/file_io.h"
#include "core/report/commissioning_report.h"
#include "project_folder.h"

namespace sw::cli {

namespace {

struct ReportCommandOptions {
    std::string projectDir;
    std::string output;
};

// Formats the local time as year-month-day hours:minutes, with no seconds. localtime_s and
// localtime_r are the reentrant forms of localtime, and the Windows one takes its arguments in the
// opposite order.
std::string localDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::ostringstream text;
    text << std::put_time(&local, "%Y-%m-%d %H:%M");
    return text.str();
}

int runReport(const ReportCommandOptions& options) {
    const auto folder = projectFolderArgument(options.projectDir);
    if (!folder) return kExitInvalidInput;
    const lang::StringTable texts;
    report::ReportOptions reportOptions;
    reportOptions.date = localDateTime();
    // The whole page is built in memory before the target is touched, so a failing build leaves
    // any existing file as it was.
    const auto html = report::commissioningReportHtml(*folder, texts, reportOptions);
    if (!html) {
        std::cerr << html.error().message << "\n";
        return kExitInvalidInput;
    }
    const std::filesystem::path target = io::pathFromUtf8(options.output);
    // The report path is printed only after the write has succeeded.
    if (const Status written = io::writeFileAtomic(target, *html); !written) {
        std::cerr << written.error().message << "\n";
        return kExitInvalidInput;
    }
    std::cout << "Wrote the report to " << io::displayPath(target) << "\n";
    return kExitOk;
}

void setup(CLI::App& app) {
    auto options = std::make_shared<ReportCommandOptions>();
    CLI::App* cmd =
        app.add_subcommand("report", "Write the commissioning report of a project (HTML)");
    cmd->add_option("PROJECT_DIR", options->projectDir, "Project folder")->required();
    cmd->add_option("--output,-o", options->output, "The HTML file to write")->required();
    cmd->callback([options] { exitWith(runReport(*options)); });
}

const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli

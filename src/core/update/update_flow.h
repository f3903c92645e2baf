#pragma once
// The update dialog's rules without the dialog: the image it sends, which
// address it proposes, and how the address reaches the updater.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/image_builder.h"
#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"
#include "core/project/projects.h"
#include "core/text/ipv4.h"
#include "core/update/process_runner.h"
#include "core/update/updater_file.h"

namespace sw::update {

using AddressFields = text::IpParts;

// The first half of Step 4: builds the configuration image of the project and
// writes it to bin/bank.bin, creating the bin folder when it has gone missing
// (the project folder itself must exist). Fails with the builder's or the
// writer's message; the update must then stop, because the device would
// otherwise receive an older image than the project describes.
Expected<image::ConfigurationImage> buildProjectImage(const project::ProjectFiles& files);

// Asked before the image is built when the project has no ParGen.xml (its
// communication parameters were never saved): the image would then carry the
// builder's default addresses, and the question names them as they would be
// written. nullopt when the project has its parameters.
std::optional<Message> unsavedParametersQuestion(const project::ProjectFiles& files,
                                                 const lang::StringTable& texts);

// The error shown instead of starting the updater when files it would
// transfer are missing (see missingUpdaterFiles), one path a line; nullopt
// when `missing` is empty.
std::optional<Message> missingFilesMessage(const std::vector<std::filesystem::path>& missing,
                                           const lang::StringTable& texts);

// What the busy indicator says while the updater runs: the device and what
// goes to it.
std::string updaterActivityText(const UpdaterFileRequest& request, const lang::StringTable& texts);

// How a run of the updater ended.
struct UpdaterRun {
    WaitOutcome outcome = WaitOutcome::Exited;
    std::optional<int> exitCode;
    // Its standard output and error (the last part of a long one), as UTF-8.
    std::string output;
};

// Waits for the started updater (up to `limit`) and collects how it ended.
UpdaterRun finishUpdaterRun(RunningProgram& program, std::chrono::milliseconds limit);

// Program output as UTF-8: kept when it is UTF-8, otherwise read as
// Windows-1252; a sequence cut at the start is dropped, CR LF becomes LF and
// trailing blank lines are removed.
std::string programOutputText(std::string_view bytes);

// The result shown when the updater has ended: done (exit code 0), failed
// with the exit code and the output, or still running once the wait limit has
// passed (`limit` names it).
Message updaterRunMessage(const UpdaterRun& run, std::chrono::milliseconds limit,
                          const lang::StringTable& texts);

// The error shown when the updater cannot be started, with the reason.
Message cannotStartMessage(const std::string& reason, const lang::StringTable& texts);

// The four field texts for the stored last device address, or nullopt when
// it is empty or not an address (then the fields keep what they hold).
std::optional<AddressFields> addressFieldsFor(std::string_view lastDeviceAddress);

// The address as the updater gets it: the four texts joined with "." as
// typed, without trimming or reformatting.
std::string joinAddressFields(const AddressFields& fields);

}  // namespace sw::update

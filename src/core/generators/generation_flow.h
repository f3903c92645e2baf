#pragma once
// What happens when the engineer asks for a description file: the save
// dialog, the name the file finally gets, the question before an existing
// file is replaced, and the writer. The dialog and the messages come through
// interfaces, so the GUI shows them and tests answer them. Each operation
// returns the file it wrote, or nullopt when the engineer cancelled, refused
// to overwrite, or an error was shown (nothing is written then).

#include <filesystem>
#include <optional>
#include <string>

#include "core/generators/bacnet_ede.h"
#include "core/generators/generator_common.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"

namespace sw::generators {

// A save dialog: its name, its one filter (a description and the pattern of
// the files it shows), the folder it opens in and the name it proposes.
struct SaveFileRequest {
    std::string dialogName;
    std::string filterDescription;  // "Management Information Base (*.mib)"
    std::string filterPattern;      // "*.mib", or the one file name it shows
    std::filesystem::path initialFolder;
    std::string proposedName;  // empty: none
};

class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // The file chosen, or nullopt when the dialog was cancelled. The dialog
    // asks no question of its own before a file is replaced.
    virtual std::optional<std::filesystem::path> chooseSaveFile(const SaveFileRequest& request) = 0;
};

// What a run needs of the application: the active project, the string table,
// the channel for messages and questions, the save dialog and the clock.
struct GeneratorRun {
    std::filesystem::path projectFolder;
    std::string projectName;
    const lang::StringTable& texts;
    Prompter& prompter;
    SaveFileChooser& chooser;
    LocalDateTime now;
};

// GSDML: the save dialog shows only `name` (the file name built by the
// file-name dialog); the file goes into the chosen folder under that name,
// whatever name was typed. An existing file is replaced after question 911.
std::optional<std::filesystem::path> Create_GSDML(const GeneratorRun& run, const std::string& name);

// SNMP MIB (dialog SaveMIB): ".mib" appended when missing; question 1103.
std::optional<std::filesystem::path> Create_MIB(const GeneratorRun& run);

// BACnet EDE (dialog SD1): ".csv" appended when missing; question 70.
// `settings` holds the device instance and long-name option that outlive a run.
std::optional<std::filesystem::path> BACnet_EDE_File(const GeneratorRun& run,
                                                     BacnetEdeSettings& settings);

// PROFIBUS GSD: without "ParGen.xml" message 1104 and no dialog; ".gsd"
// appended when missing; question 1103.
std::optional<std::filesystem::path> Create_GSD(const GeneratorRun& run);

// CANopen EDS (dialog SaveEDS): ".eds" appended when missing; an existing
// file is replaced without a question.
std::optional<std::filesystem::path> Build_EDS_File(const GeneratorRun& run);

}  // namespace sw::generators

/*
 * Turns each request for a description file into one fixed sequence: the save dialog through
 * `choose`, the final name built from the chosen path, the overwrite check in `mayReplace`, then
 * the writer, whose failure `written` reports through the prompter. Each step that yields nothing
 * ends the operation with nullopt before any later step runs, so a cancel or a refusal never
 * reaches a writer. The GSD run reads its lengths before the dialog, and the CANopen EDS run skips
 * the overwrite check.
 */
#include "core/generators/generation_flow.h"

#include "core/generators/canopen_eds.h"
#include "core/generators/profibus_gsd.h"
#include "core/generators/profinet_gsdml.h"
#include "core/generators/snmp_mib.h"
#include "core/project/projects.h"

namespace sw::generators {

namespace {

namespace fs = std::filesystem;

// Every dialog opens in the project folder; an empty proposedName means no name is proposed.
std::optional<fs::path> choose(const GeneratorRun& run, std::string dialogName,
                               std::string description, std::string pattern,
                               std::string proposedName = {}) {
    return run.chooser.chooseSaveFile({std::move(dialogName), std::move(description),
                                       std::move(pattern), run.projectFolder,
                                       std::move(proposedName)});
}

// True when `target` may be written: it does not exist yet, or the engineer
// answered Yes to the question of `kind`.
bool mayReplace(const GeneratorRun& run, GeneratorKind kind, const fs::path& target) {
    std::error_code ec;
    // This overload of exists does not throw; when the check itself fails it returns false, so the
    // target is treated as absent and written without asking.
    if (!fs::exists(target, ec)) return true;
    const std::optional<Message> question = overwriteQuestion(kind, run.texts);
    // A kind with no question (nullopt) may always replace; otherwise the engineer's answer
    // decides.
    return !question || run.prompter.ask(*question);
}

// The file written, or nullopt after showing the writer's error.
template <class T>
std::optional<fs::path> written(const GeneratorRun& run, const Expected<T>& result,
                                const fs::path& target) {
    // Success returns the target passed in, not a path taken from the writer's result, so any
    // writer's Expected fits.
    if (!result) {
        run.prompter.show(Message{MessageKind::Error, result.error().message});
        return std::nullopt;
    }
    return target;
}

}  // namespace

std::optional<fs::path> Create_GSDML(const GeneratorRun& run, const std::string& name) {
    // The file name is both the dialog's only filter pattern and its proposed name.
    const auto chosen = choose(run, "SaveGSDML", "PROFINET XML (*.xml)", name, name);
    if (!chosen) return std::nullopt;
    const fs::path target = gsdmlTarget(*chosen, name);
    if (!mayReplace(run, GeneratorKind::Gsdml, target)) return std::nullopt;
    return written(run, Write_GSDML_File(run.projectFolder, target), target);
}

std::optional<fs::path> Create_MIB(const GeneratorRun& run) {
    const auto chosen = choose(run, "SaveMIB", "Management Information Base (*.mib)", "*.mib");
    if (!chosen) return std::nullopt;
    const fs::path target = withExtension(*chosen, ".mib");
    if (!mayReplace(run, GeneratorKind::Mib, target)) return std::nullopt;
    return written(run, writeMibFile(run.projectFolder, target), target);
}

std::optional<fs::path> BACnet_EDE_File(const GeneratorRun& run, BacnetEdeSettings& settings) {
    const auto chosen = choose(run, "SD1", "CSV (MS-DOS) (*.csv)", "*.csv");
    if (!chosen) return std::nullopt;
    const fs::path target = withExtension(*chosen, ".csv");
    if (!mayReplace(run, GeneratorKind::Ede, target)) return std::nullopt;
    return written(
        run, writeBacnetEdeFile(run.projectFolder, run.projectName, target, run.now, settings),
        target);
}

std::optional<fs::path> Create_GSD(const GeneratorRun& run) {
    // The lengths are read before any dialog, so a read error or a missing parameter document ends
    // the run before the engineer picks a file.
    const auto lengths = readGsdLengths(run.projectFolder);
    if (!lengths) {
        run.prompter.show(Message{MessageKind::Error, lengths.error().message});
        return std::nullopt;
    }
    if (!*lengths) {
        run.prompter.show(gsdMissingParametersMessage(run.texts));
        return std::nullopt;
    }
    const auto chosen = choose(run, "SaveGSD", "Generic Station Description (*.gsd)", "*.gsd");
    if (!chosen) return std::nullopt;
    const fs::path target = withExtension(*chosen, ".gsd");
    if (!mayReplace(run, GeneratorKind::Gsd, target)) return std::nullopt;
    return written(run, Write_GSD_File(target, **lengths), target);
}

std::optional<fs::path> Build_EDS_File(const GeneratorRun& run) {
    const auto chosen = choose(run, "SaveEDS", "Electronic Data Sheet (*.eds)", "*.eds");
    if (!chosen) return std::nullopt;
    const fs::path target = withExtension(*chosen, ".eds");
    // No mayReplace here: overwriteQuestion has no question for the CANopen EDS, and
    // writeCanopenEdsFile replaces the file directly.
    return written(run, writeCanopenEdsFile(run.projectFolder, target, run.now), target);
}

}  // namespace sw::generators

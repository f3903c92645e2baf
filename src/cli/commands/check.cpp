// check PROJECT_DIR: validates the stored documents of a project the way their
// dialogs do on OK, in the order of the steps, and prints the first failure
// exactly as the dialog shows it.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_registry.h"
#include "core/enip/slave_table.h"
#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "core/pargen/par_gen.h"
#include "core/project/projects.h"

namespace sw::cli {

namespace {

// The validation of one stored document: the document's read error, the
// first validation message, or nullopt when it passes.
using DocumentValidation =
    std::function<Expected<std::optional<Message>>(const project::ProjectFiles&, const lang::StringTable&)>;

struct DocumentCheck {
    std::string_view name;  // the document's file name
    DocumentValidation validate;
};

template <class Reader, class Validator>
DocumentValidation validation(std::filesystem::path project::ProjectFiles::*path, Reader read,
                              Validator check) {
    return [=](const project::ProjectFiles& files,
               const lang::StringTable& texts) -> Expected<std::optional<Message>> {
        auto document = read(files.*path);
        if (!document) return document.error();
        return check(*document, texts);
    };
}

// In the order of the main window's steps; further tables join this list.
const std::vector<DocumentCheck>& documentChecks() {
    static const std::vector<DocumentCheck> checks = {
        {project::kParGenFile,
         validation(&project::ProjectFiles::parGen, &pargen::readParGen,
                    [](const pargen::ParGen& p, const lang::StringTable& t) {
                        return pargen::Controllo_Dati(p, t);
                    })},
        {project::kEtherNetIpRulesFile,
         validation(&project::ProjectFiles::etherNetIpRules, &enip::readSlaveTable,
                    [](const enip::SlaveTable& table, const lang::StringTable& t) {
                        return enip::Controllo_dati(table, t);
                    })},
    };
    return checks;
}

int runCheck(const std::string& projectDir) {
    const std::filesystem::path folder = io::pathFromUtf8(projectDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "Not a project folder: " << projectDir << "\n";
        return kExitInvalidInput;
    }
    const project::ProjectFiles files = project::projectFiles(folder);
    const lang::StringTable texts;
    for (const DocumentCheck& check : documentChecks()) {
        const auto result = check.validate(files, texts);
        if (!result) {
            std::cerr << result.error().message << "\n";
            return kExitInvalidInput;
        }
        if (*result) {
            std::cerr << (*result)->text << "\n";
            return kExitInvalidInput;
        }
    }
    std::cout << "All checks passed\n";
    return kExitOk;
}

void setup(CLI::App& app) {
    auto projectDir = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand(
        "check", "Validate a project's documents as their dialogs do (first failure only)");
    cmd->add_option("PROJECT_DIR", *projectDir, "Project folder")->required();
    cmd->callback([projectDir] { exitWith(runCheck(*projectDir)); });
}

const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli

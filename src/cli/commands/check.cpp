// check PROJECT_DIR: validates the stored documents of a project the way their
// dialogs do on OK, in the order of the steps, and prints the first failure
// exactly as the dialog shows it. With --table NAME it checks one table of the
// further protocol editors instead, loaded with that editor's rules. With
// --all it prints every finding of every document (or of that table), one
// line each as DOCUMENT:ROW:COLUMN: severity: message, or as JSON with
// --json; only errors make it fail.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_registry.h"
#include "core/check/project_check.h"
#include "core/enip/slave_table.h"
#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "core/pargen/par_gen.h"
#include "core/project/projects.h"
#include "core/rules/rule_editors.h"
#include "project_folder.h"

namespace sw::cli {

namespace {

// The validation of one stored document: the document's read error, the
// first validation message, or nullopt when it passes.
using DocumentValidation = std::function<Expected<std::optional<Message>>(
    const project::ProjectFiles&, const lang::StringTable&)>;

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
        {project::kParGenFile, validation(&project::ProjectFiles::parGen, &pargen::readParGen,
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

// Prints the read error or the first failure on stderr; true when there was
// one.
bool reportFailure(const Expected<std::optional<Message>>& result) {
    if (!result) {
        std::cerr << result.error().message << "\n";
        return true;
    }
    if (*result) {
        std::cerr << (*result)->text << "\n";
        return true;
    }
    return false;
}

// One table of a further protocol editor, loaded and checked as its editor
// does on OK.
Expected<std::optional<Message>> tableCheck(const std::filesystem::path& folder,
                                            rules::RuleEditor editor,
                                            const lang::StringTable& texts) {
    auto finding = rules::checkRuleEditor(editor, folder, texts);
    if (!finding) return finding.error();
    if (!*finding) return std::optional<Message>();
    return std::optional<Message>((*finding)->toMessage());
}

int runCheck(const std::string& projectDir, const std::string& table) {
    const auto found = projectFolderArgument(projectDir);
    if (!found) return kExitInvalidInput;
    const std::filesystem::path& folder = *found;
    const lang::StringTable texts;
    if (!table.empty()) {
        // The option's own check admits only the known names.
        if (reportFailure(tableCheck(folder, *rules::findRuleEditor(table), texts))) {
            return kExitInvalidInput;
        }
    } else {
        const project::ProjectFiles files = project::projectFiles(folder);
        for (const DocumentCheck& check : documentChecks()) {
            if (reportFailure(check.validate(files, texts))) return kExitInvalidInput;
        }
    }
    std::cout << "All checks passed\n";
    return kExitOk;
}

nlohmann::json findingsJson(const std::vector<Finding>& findings) {
    nlohmann::json list = nlohmann::json::array();
    for (const Finding& f : findings) {
        nlohmann::json item = {{"severity", severityName(f.severity)},
                               {"document", f.document},
                               {"row", f.row ? nlohmann::json(*f.row) : nlohmann::json(nullptr)},
                               {"column", f.column},
                               {"message", f.message}};
        if (!f.pageName.empty()) item["page"] = f.pageName;
        list.push_back(std::move(item));
    }
    return nlohmann::json{{"findings", std::move(list)}};
}

int runCheckAll(const std::string& projectDir, const std::string& table, bool json) {
    const auto found = projectFolderArgument(projectDir);
    if (!found) return kExitInvalidInput;
    const std::filesystem::path& folder = *found;
    const lang::StringTable texts;
    const std::vector<Finding> findings =
        table.empty() ? check::checkProject(folder, texts)
                      : check::checkProjectTable(folder, *rules::findRuleEditor(table), texts);
    if (json) {
        std::cout << findingsJson(findings).dump(2) << "\n";
    } else {
        for (const Finding& finding : findings) std::cout << compilerStyleLine(finding) << "\n";
    }
    return check::hasError(findings) ? kExitInvalidInput : kExitOk;
}

void setup(CLI::App& app) {
    auto projectDir = std::make_shared<std::string>();
    auto table = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand(
        "check", "Validate a project's documents as their dialogs do (first failure only)");
    cmd->add_option("PROJECT_DIR", *projectDir, "Project folder")->required();
    std::vector<std::string> names;
    for (const rules::RuleEditorName& entry : rules::ruleEditorNames()) {
        names.emplace_back(entry.name);
    }
    cmd->add_option("--table", *table,
                    "Check one further protocol table instead of ParGen.xml and the slave table")
        ->check(CLI::IsMember(names));
    auto all = std::make_shared<bool>(false);
    auto json = std::make_shared<bool>(false);
    cmd->add_flag("--all", *all,
                  "Print every finding (errors and warnings) of every document, one per line");
    cmd->add_flag("--json", *json, "With --all: print the findings as JSON")->needs("--all");
    cmd->callback([projectDir, table, all, json] {
        exitWith(*all ? runCheckAll(*projectDir, *table, *json) : runCheck(*projectDir, *table));
    });
}

const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli

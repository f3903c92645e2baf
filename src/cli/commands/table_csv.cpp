// export-table PROJECT_DIR [--table NAME] [--page N] -o FILE.csv and
// import-table PROJECT_DIR FILE.csv [--table NAME] [--page N] [--append]
// [--strict]: one table of a project as a CSV file and back. NAME is a
// further protocol table as `check --table` takes it; without it the slave
// table. An import refuses the whole file on its first problem and then
// writes the table as its dialog's OK would, after the dialog's check;
// --strict writes nothing when the check fails.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_registry.h"
#include "core/enip/slave_table_csv.h"
#include "core/io/file_io.h"
#include "core/lang/string_table.h"
#include "core/project/projects.h"
#include "core/rules/rule_editors.h"
#include "core/rules/rule_table_csv.h"

namespace sw::cli {

namespace {

// The page is 1-based, and an empty table means the slave table.
struct TableCsvOptions {
    std::string projectDir;
    std::string table;
    int page = 1;
    std::string file;
    bool append = false;
    bool strict = false;
};

// One table of a project: its document, what is done with it, and the
// dialog's check.
struct CsvTable {
    // The file that save writes, printed once an import has been saved.
    std::filesystem::path document;
    std::function<std::string()> exportCsv;
    // Notes on what the import left out; an error refuses the file.
    std::function<Expected<std::vector<std::string>>(std::string_view file, bool append)> importCsv;
    // Every finding of the dialog's check, errors and warnings.
    std::function<std::vector<Finding>(const lang::StringTable& texts)> check;
    // Writes the in-memory table back to the document.
    std::function<Status()> save;
};

// The table is read once. A read error is returned before anything is built. All four lambdas
// capture the same shared table, so an import changes the table that check and save see
// afterwards.
Expected<std::shared_ptr<CsvTable>> slaveCsvTable(const std::filesystem::path& folder) {
    const project::ProjectFiles files = project::projectFiles(folder);
    auto read = enip::readSlaveTable(files.etherNetIpRules);
    if (!read) return read.error();
    auto table = std::make_shared<enip::SlaveTable>(std::move(*read));
    auto target = std::make_shared<CsvTable>();
    target->document = files.etherNetIpRules;
    target->exportCsv = [table] { return enip::slaveTableCsv(*table); };
    target->importCsv = [table](std::string_view file,
                                bool append) -> Expected<std::vector<std::string>> {
        auto imported = enip::importSlaveCsv(*table, file, append);
        if (!imported) return imported.error();
        *table = std::move(imported->table);
        return std::move(imported->notes);
    };
    target->check = [table](const lang::StringTable& texts) {
        FindingSink sink(FindingSink::Mode::All);
        enip::slaveTableFindings(*table, texts, sink);
        return sink.take();
    };
    target->save = [table, path = files.etherNetIpRules] {
        return enip::writeSlaveTable(*table, path);
    };
    return target;
}

Expected<std::shared_ptr<CsvTable>> ruleCsvTable(const std::filesystem::path& folder,
                                                 rules::RuleEditor editor, int page) {
    auto editorSpec = rules::ruleEditorSpecForProject(editor, folder);
    if (!editorSpec) return editorSpec.error();
    auto tables = std::make_shared<rules::RuleTables>(*editorSpec);
    const int pages = tables->pageCount();
    if (page < 1 || page > pages) {
        return Error{"This table has " + std::to_string(pages) + " page(s); --page " +
                     std::to_string(page) + " does not exist"};
    }
    // The zero-based page index that the CSV functions take.
    const int p = page - 1;
    const std::filesystem::path path = folder / tables->editorSpec().fileName;
    // A document that cannot be read in full is not replaced from a part.
    if (Status loaded = tables->load(path); !loaded) return loaded.error();
    auto target = std::make_shared<CsvTable>();
    target->document = path;
    target->exportCsv = [tables, p] { return rules::ruleTableCsv(*tables, p); };
    target->importCsv = [tables, p](std::string_view file,
                                    bool append) -> Expected<std::vector<std::string>> {
        // importRuleCsv changes the tables in place and gives no notes, so an empty list is
        // returned on success.
        if (auto read = rules::importRuleCsv(*tables, p, file, append); !read) {
            return read.error();
        }
        return std::vector<std::string>{};
    };
    target->check = [tables](const lang::StringTable& texts) {
        FindingSink sink(FindingSink::Mode::All);
        tables->findings(texts, sink);
        return sink.take();
    };
    // Saving writes every page of the tables back, not only the page imported.
    target->save = [tables, path] { return tables->save(path); };
    return target;
}

// The folder is checked with the error_code overload, so a missing or unreadable path gives the
// error below instead of an exception.
Expected<std::shared_ptr<CsvTable>> openTable(const TableCsvOptions& options) {
    const std::filesystem::path folder = io::pathFromUtf8(options.projectDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return Error{"Not a project folder: " + options.projectDir};
    }
    if (options.table.empty()) {
        // The slave table has no second page, so --page 2 without --table is refused here.
        if (options.page != 1) return Error{"The slave table has one page only"};
        return slaveCsvTable(folder);
    }
    // The option's own check admits only the known names.
    return ruleCsvTable(folder, *rules::findRuleEditor(options.table), options.page);
}

int runExport(const TableCsvOptions& options) {
    auto table = openTable(options);
    if (!table) {
        std::cerr << table.error().message << "\n";
        return kExitInvalidInput;
    }
    const std::filesystem::path target = io::pathFromUtf8(options.file);
    // The CSV is built from the document as loaded; nothing in the project changes.
    if (Status written = io::writeFileAtomic(target, (*table)->exportCsv()); !written) {
        std::cerr << written.error().message << "\n";
        return kExitInvalidInput;
    }
    std::cout << "Wrote " << io::displayPath(target) << "\n";
    return kExitOk;
}

// An import runs in this order: open the table, read the file, import it, print notes, check, then
// save. A failing import refuses the whole file and nothing is saved. Check errors stop the save
// only with --strict.
int runImport(const TableCsvOptions& options) {
    auto table = openTable(options);
    if (!table) {
        std::cerr << table.error().message << "\n";
        return kExitInvalidInput;
    }
    const std::filesystem::path source = io::pathFromUtf8(options.file);
    auto file = io::readFile(source);
    if (!file) {
        std::cerr << file.error().message << "\n";
        return kExitInvalidInput;
    }
    auto notes = (*table)->importCsv(*file, options.append);
    if (!notes) {
        std::cerr << io::displayPath(source) << ": " << notes.error().message << "\n";
        return kExitInvalidInput;
    }
    // Notes do not stop the import; they only report what was left out.
    for (const std::string& note : *notes) std::cerr << "note: " << note << "\n";

    const lang::StringTable texts;
    const std::vector<Finding> findings = (*table)->check(texts);
    // Every finding is printed, warnings included; the flag only records whether at least one is
    // an error.
    bool errors = false;
    for (const Finding& finding : findings) {
        std::cerr << compilerStyleLine(finding) << "\n";
        errors = errors || finding.isError();
    }
    // Without --strict, a table with errors is still saved, as the dialog's OK would save it.
    if (errors) {
        if (options.strict) {
            std::cerr << "Nothing written: the table does not pass its check (--strict)\n";
            return kExitInvalidInput;
        }
    }
    if (Status saved = (*table)->save(); !saved) {
        std::cerr << saved.error().message << "\n";
        return kExitInvalidInput;
    }
    std::cout << "Wrote " << io::displayPath((*table)->document) << "\n";
    return kExitOk;
}

void addTableOptions(CLI::App* cmd, TableCsvOptions& options) {
    std::vector<std::string> names;
    // The names come from the same list that findRuleEditor searches, so a name that passes
    // IsMember is always found there.
    for (const rules::RuleEditorName& entry : rules::ruleEditorNames()) {
        names.emplace_back(entry.name);
    }
    cmd->add_option("--table", options.table,
                    "A further protocol table (as check --table takes it); default: the slave "
                    "table")
        ->check(CLI::IsMember(names));
    cmd->add_option("--page", options.page,
                    "The table of a two-table editor: 1 for the first tab, 2 for the second")
        ->check(CLI::Range(1, 2));
}

void setup(CLI::App& app) {
    // Each subcommand gets its own options object, so values given to one cannot leak into the
    // other.
    auto exportOptions = std::make_shared<TableCsvOptions>();
    CLI::App* exporter =
        app.add_subcommand("export-table", "Write one table of a project as a CSV file");
    exporter->add_option("PROJECT_DIR", exportOptions->projectDir, "Project folder")->required();
    exporter->add_option("--output,-o", exportOptions->file, "CSV file to write")->required();
    addTableOptions(exporter, *exportOptions);
    exporter->callback([exportOptions] { exitWith(runExport(*exportOptions)); });

    auto importOptions = std::make_shared<TableCsvOptions>();
    CLI::App* importer = app.add_subcommand(
        "import-table", "Replace one table of a project with the rows of a CSV file");
    importer->add_option("PROJECT_DIR", importOptions->projectDir, "Project folder")->required();
    importer->add_option("FILE", importOptions->file, "CSV file to read")->required();
    addTableOptions(importer, *importOptions);
    importer->add_flag("--append", importOptions->append,
                       "Add the rows after the table's stored rows instead of replacing them");
    importer->add_flag("--strict", importOptions->strict,
                       "Write nothing when the table does not pass its dialog's check");
    importer->callback([importOptions] { exitWith(runImport(*importOptions)); });
}

const bool registered = registerCommand(&setup);

}  // namespace

}  // namespace sw::cli

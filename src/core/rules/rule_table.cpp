/*
 * Holds an editor's pages as text tables built from each page's schema. It reads them from one
 * project document, writes them back, and runs the editor's validation. A RuleTables is built from
 * a spec and reset, then filled by load or read. document and save write the pages back, and check
 * or findings validate the same tables. readStopped_ links a failed read to save, which then keeps
 * a backup before overwriting. readRuleDocument reads the same pages without tables, for callers
 * outside the editor, and the trailing helpers serve the per-table checks.
 */
#include "core/rules/rule_table.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/app/table_csv.h"
#include "core/check/table_finding.h"
#include "core/io/file_io.h"
#include "core/text/int_conv.h"
#include "core/text/text_util.h"

namespace sw::rules {

// Fills only the identity, texts and width. Pages, check and errorRowIndex keep their defaults,
// and clientHeight keeps the struct's 337.
std::shared_ptr<RuleEditorSpec> newEditorSpec(std::string formName, std::string_view fileName,
                                              std::string rootName, std::string version,
                                              RuleFormTexts texts, int clientWidth) {
    auto editorSpec = std::make_shared<RuleEditorSpec>();
    editorSpec->formName = std::move(formName);
    editorSpec->fileName = std::string(fileName);
    editorSpec->rootName = std::move(rootName);
    editorSpec->version = std::move(version);
    editorSpec->texts = texts;
    editorSpec->clientWidth = clientWidth;
    return editorSpec;
}

// Throws for a null spec or a spec without pages, so every later page index refers to at least one
// table.
RuleTables::RuleTables(std::shared_ptr<const RuleEditorSpec> editorSpec)
    : spec_(std::move(editorSpec)) {
    if (!spec_ || spec_->pages.empty()) throw std::invalid_argument("rule editor without pages");
    // One table per page, in spec order, so index p addresses both pages_[p] and spec_->pages[p].
    for (const RulePage& page : spec_->pages) pages_.emplace_back(page.schema);
    reset();
}

// Range check shared by every page accessor: page 2 of a two-page editor throws std::out_of_range
// naming 2.
std::size_t RuleTables::slot(int page) const {
    if (page < 0 || page >= pageCount()) {
        throw std::out_of_range("rule table page " + std::to_string(page));
    }
    return static_cast<std::size_t>(page);
}

app::TextTable& RuleTables::page(int page) { return pages_[slot(page)]; }
const app::TextTable& RuleTables::page(int page) const { return pages_[slot(page)]; }
const RulePage& RuleTables::pageSpec(int page) const { return spec_->pages[slot(page)]; }

void RuleTables::reset() {
    for (int p = 0; p < pageCount(); ++p) resetPage(p);
}

void RuleTables::resetPage(int p) {
    app::TextTable& table = page(p);
    table.clear();
    // Only pages with an Enable column get "Y" in column 1 of every row; the other pages stay
    // entirely empty.
    if (pageSpec(p).enableColumn) table.fillColumn(1, app::kChecked);
}

Status RuleTables::read(const project::DocumentReader& document,
                        const std::filesystem::path& path) {
    Status status = readPages(document, path);
    // Any failure, including a missing container, marks the read as stopped, so save keeps a
    // backup.
    readStopped_ = !status.ok();
    return status;
}

namespace {

// The element holding a page's rows.
Expected<pugi::xml_node> pageContainer(const project::DocumentReader& document,
                                       const RulePage& layout, const std::filesystem::path& path) {
    // A page without a container name takes its rows straight from the document element. Otherwise
    // a missing child is an error naming the file and the element.
    pugi::xml_node container = document.root();
    if (layout.container.empty()) return container;
    container = container.child(layout.container.c_str());
    if (!container) {
        return Error{io::displayPath(path) + ": the element " + layout.container + " is missing"};
    }
    return container;
}

// A row error in the page's words: "<file>: <container>, row 3: ...".
Error pageError(const std::filesystem::path& path, const RulePage& layout, const Error& error) {
    const std::string where = layout.container.empty() ? "" : layout.container + ", ";
    return Error{io::displayPath(path) + ": " + where + error.message};
}

}  // namespace

Status RuleTables::readPages(const project::DocumentReader& document,
                             const std::filesystem::path& path) {
    // Resets first, so no rows remain from an earlier read. A missing document then returns
    // success with fresh tables.
    reset();
    if (document.missing()) return {};
    for (int p = 0; p < pageCount(); ++p) {
        const RulePage& layout = pageSpec(p);
        auto container = pageContainer(document, layout, path);
        // Stops at this page: earlier pages keep their rows and later pages stay fresh.
        if (!container) return container.error();
        app::TextTable& table = page(p);
        app::TableReadHooks hooks;
        if (layout.afterRead) {
            // afterRead works on a vector of strings, so the row just read is copied out,
            // adjusted, and written back cell by cell. cells[c - 1] holds data column c.
            hooks.extras = [&layout, &table](int row, pugi::xml_node node) -> Status {
                std::vector<std::string> cells = table.rowTexts(row);
                layout.afterRead(cells, node);
                for (int c = 1; c <= table.columnCount(); ++c) {
                    table.setCell(row, c, std::move(cells[static_cast<std::size_t>(c - 1)]));
                }
                return {};
            };
        }
        auto rows = app::readTableRows(*container, table, hooks);
        // The first failing row ends the read; rows read before it remain in the table.
        if (!rows) return pageError(path, layout, rows.error());
    }
    return {};
}

Status RuleTables::load(const std::filesystem::path& path) {
    auto document = project::DocumentReader::open(path);
    // A file that cannot be opened leaves fresh tables and counts as a stopped read, so a later
    // save keeps the old file as a backup.
    if (!document) {
        reset();
        readStopped_ = true;
        return document.error();
    }
    return read(*document, path);
}

std::vector<int> RuleTables::storedRows(int p) const {
    const app::TextTable& table = page(p);
    const int key = pageSpec(p).stopColumn;
    // Starts from app::savedRows and then drops each row whose key cell trims to empty, so a key
    // of only spaces counts as absent.
    std::vector<int> rows = app::savedRows(table);
    std::erase_if(rows,
                  [&table, key](int row) { return text::trimView(table.cell(row, key)).empty(); });
    return rows;
}

project::DocumentWriter RuleTables::document() const {
    // Pages are written in page order, each under its own container appended to the document
    // element, or straight under the root when the container name is empty.
    project::DocumentWriter writer(spec_->rootName, spec_->version);
    for (int p = 0; p < pageCount(); ++p) {
        const RulePage& layout = pageSpec(p);
        const app::TextTable& table = page(p);
        pugi::xml_node container = writer.root();
        if (!layout.container.empty()) container = container.append_child(layout.container.c_str());
        app::TableWriteHooks hooks;
        // The skip rule is built from the page's key column. When afterWrite is set, it adjusts
        // each row element just written.
        hooks.rule = app::skipBlankRows(layout.stopColumn);
        if (layout.afterWrite) {
            hooks.extras = [&layout, &table](int row, pugi::xml_node node) {
                layout.afterWrite(table, row, node);
            };
        }
        app::appendTableRows(container, table, hooks);
    }
    return writer;
}

Status RuleTables::save(const std::filesystem::path& path) const {
    // After a stopped read the tables lack the unread rows, so the current file is kept as a
    // backup first. If that fails, nothing is written.
    if (readStopped_) {
        if (Status kept = io::keepBackup(path); !kept) return kept;
    }
    return document().save(path);
}

std::optional<Finding> RuleTables::check(const lang::StringTable& texts) const {
    // Runs the full findings through a sink in FirstError mode and returns what that sink holds as
    // its first error, or nullopt.
    FindingSink sink(FindingSink::Mode::FirstError);
    findings(texts, sink);
    return sink.firstError();
}

void RuleTables::findings(const lang::StringTable& texts, FindingSink& sink) const {
    if (sink.stopped()) return;
    // Raw findings are gathered here in the caller's mode and located only when passed to the
    // caller's sink, so check functions need set only page, row and column.
    FindingSink own(sink.mode());
    // A saved row without its key cell comes first: the table checks below
    // take the keys as given.
    for (int p = 0; p < pageCount(); ++p) {
        const app::TextTable& table = page(p);
        // Missing-key findings for all pages come before the editor's check; the loop ends once
        // own refuses a finding.
        if (const auto missing = app::firstMissingKey(table, pageSpec(p).stopColumn)) {
            Finding finding;
            finding.row = missing->row;
            finding.page = p;
            finding.columnIndex = missing->column;
            finding.message =
                app::missingKeyMessage(texts, spec_->errorRowIndex, table.schema(), *missing).text;
            if (!own.add(std::move(finding))) break;
        }
    }
    // The editor's check runs only if the key scan has not already stopped own.
    if (spec_->check && !own.stopped()) spec_->check(*this, texts, own);
    for (Finding finding : own.take()) {
        locate(finding, texts);
        // Stops as soon as the caller's sink refuses a finding; the remaining findings are
        // dropped.
        if (!sink.add(std::move(finding))) return;
    }
}

void RuleTables::locate(Finding& finding, const lang::StringTable& texts) const {
    finding.document = spec_->fileName;
    // A page outside 0..pageCount()-1 gets only the document name. A captionIndex of -1, as in
    // single-table editors, leaves the page name unset.
    if (finding.page >= 0 && finding.page < pageCount()) {
        const RulePage& pageSpec = spec_->pages[static_cast<std::size_t>(finding.page)];
        if (pageSpec.captionIndex >= 0) finding.pageName = texts.text(pageSpec.captionIndex);
        finding.column = columnHeader(*pageSpec.schema, finding.columnIndex, texts);
    }
}

PageRows::PageRows(std::shared_ptr<const app::TableSchema> schema,
                   std::vector<std::vector<std::string>> rows)
    : schema_(std::move(schema)), rows_(std::move(rows)) {}

// Searches the schema by attribute on every call; schema column c maps to cells[c]. row() throws
// for a bad index before the search starts.
const std::string& PageRows::cell(std::size_t index, std::string_view attribute) const {
    const std::vector<std::string>& cells = row(index);
    for (std::size_t c = 0; c < schema_->columns.size(); ++c) {
        if (schema_->columns[c].attribute == attribute) return cells.at(c);
    }
    throw std::out_of_range("no column stores the attribute " + std::string(attribute));
}

Expected<RuleDocument> readRuleDocument(const RuleEditorSpec& editorSpec,
                                        const std::filesystem::path& path,
                                        std::span<const std::string_view> usedAttributes) {
    auto document = project::DocumentReader::open(path);
    if (!document) return document.error();
    app::RequiredFilter enforced;
    // Without a list, the filter stays unset. With one, a required attribute outside the list may
    // be absent and takes its column default.
    if (!usedAttributes.empty()) {
        enforced = [usedAttributes](std::string_view attribute) {
            return std::find(usedAttributes.begin(), usedAttributes.end(), attribute) !=
                   usedAttributes.end();
        };
    }
    RuleDocument result;
    // A missing file still yields one empty PageRows per page, so pages always has the spec's page
    // count.
    result.exists = !document->missing();
    for (const RulePage& layout : editorSpec.pages) {
        std::vector<std::vector<std::string>> rows;
        if (result.exists) {
            auto container = pageContainer(*document, layout, path);
            if (!container) return container.error();
            for (const pugi::xml_node node : container->children()) {
                // Comments, text and other non-element children are skipped; every element counts
                // as a row, whatever its name.
                if (node.type() != pugi::node_element) continue;
                auto cells = app::readRowCells(node, *layout.schema,
                                               static_cast<int>(rows.size()) + 1, enforced);
                if (!cells) return pageError(path, layout, cells.error());
                // Applies the same afterRead as the editor, so callers see the editor's cells.
                if (layout.afterRead) layout.afterRead(*cells, node);
                rows.push_back(std::move(*cells));
            }
        }
        result.pages.emplace_back(layout.schema, std::move(rows));
    }
    return result;
}

// ---- Helpers -------------------------------------------------------------------

app::ListItems numberItems(int first, int last) {
    std::vector<std::string> items;
    // Reserves only for a non-empty range: numberItems(1, 3) gives "1", "2", "3", and
    // numberItems(5, 3) gives no items.
    if (last >= first) items.reserve(static_cast<std::size_t>(last) - first + 1);
    for (int value = first; value <= last; ++value) items.push_back(std::to_string(value));
    return app::makeListItems(std::move(items));
}

// Upper-cases first, so "y" counts as checked too.
bool isChecked(std::string_view cell) { return text::upperAscii(cell) == app::kChecked; }

std::int64_t cellNumber(std::string_view cell, std::int64_t fallback) {
    return text::toInt64Or(cell, fallback);
}

Finding rowFinding(const lang::StringTable& texts, int errorRowIndex, int page, int row, int column,
                   int messageIndex, std::string_view suffix) {
    // Example: "Error row " + "3" + the message text. The row number is appended in decimal with
    // no separator of its own.
    std::string message =
        texts.text(errorRowIndex) + std::to_string(row) + texts.text(messageIndex);
    message += suffix;
    Finding finding;
    finding.message = std::move(message);
    finding.page = page;
    // A row of 0 or below leaves the finding's row unset, for messages not tied to a row.
    if (row > 0) finding.row = row;
    finding.columnIndex = column;
    return finding;
}

Finding editorFinding(std::string message) {
    Finding finding;
    finding.message = std::move(message);
    return finding;
}

std::vector<const CellRule*> brokenRules(const app::TextTable& table, int row,
                                         const std::vector<CellRule>& rules) {
    std::vector<const CellRule*> broken;
    for (const CellRule& rule : rules) {
        // A conditional rule is skipped when its condition cell is below whenAtLeast. A blank
        // condition cell converts to -1, so with whenAtLeast 0 the rule is skipped.
        if (rule.whenColumn > 0 &&
            cellNumber(table.cell(row, rule.whenColumn)) < rule.whenAtLeast) {
            continue;
        }
        const std::int64_t value = cellNumber(table.cell(row, rule.column));
        // A cell that does not convert gives -1, which fails any range with min 0 or more and
        // never matches 1, 2 or 4. With min 1 and max 8, both "9" and "" are broken.
        const bool ok = rule.oneTwoFour ? (value == 1 || value == 2 || value == 4)
                                        : (value >= rule.min && value <= rule.max);
        if (!ok) broken.push_back(&rule);
    }
    return broken;
}

}  // namespace sw::rules

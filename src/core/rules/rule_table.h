#pragma once
// The model behind every editor of the further protocol tables: one or two
// pages, each a table of texts on its own column schema whose rows live under
// their own container of one project document, and the validation the editor
// runs on OK. Each table's own file describes its pages and checks as data;
// nothing here knows a table. The row operations are the grid's (app's
// Grid_* operations); a page tells whether an inserted row is enabled.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/app/text_table.h"
#include "core/check/finding.h"
#include "core/io/result.h"
#include "core/lang/message.h"
#include "core/lang/string_table.h"
#include "core/project/document.h"

namespace sw::rules {

class RuleTables;

// String-table indexes of an editor's form.
struct RuleFormTexts {
    int caption = -1;
    int description = -1;
    // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row: six consecutive
    // indexes from firstButton, their hints six from firstButtonHint.
    int firstButton = -1;
    int firstButtonHint = -1;
    int deleteQuestion = -1;  // "Are you sure to delete the Row number "
};

// Adjusts the cells of a row just read from the document, in column order
// (data column c is cells[c - 1]): a value-dependent default, a cell that is
// never read. `node` is the row element. Every reader of the document applies
// it, so it is part of the document's description.
using RowFixup = std::function<void(std::vector<std::string>& cells, pugi::xml_node node)>;
// Adjusts a row element just written (an attribute the editor always writes
// with a fixed value).
using RowNodeFixup = std::function<void(const app::TextTable& table, int row, pugi::xml_node node)>;

// One table of an editor.
struct RulePage {
    std::string gridName;        // object name of the grid, "ACG_Pub"
    int captionIndex = -1;       // tab caption; -1 in an editor with one table
    int numberHeaderIndex = -1;  // header of the row-number column
    int numberWidth = 40;
    // Child of the document element holding the rows; empty when the rows are
    // children of the document element itself.
    std::string container;
    std::shared_ptr<const app::TableSchema> schema;
    // The key column: every row that is saved (not blank) must have this
    // cell filled; blank rows are left out of the document and the checks.
    int stopColumn = 1;
    // Column 1 is an Enable check box: a fresh table holds "Y" there in every
    // row and an inserted row is enabled.
    bool enableColumn = false;
    RowFixup afterRead;
    RowNodeFixup afterWrite;
};

// Where a check failed and the message the user sees: a Finding whose page,
// row and data column the check sets; the tables add the document, the page
// caption and the column header.
using RuleFinding = Finding;

// The editor's validation: reports the failures, in the editor's order, into
// the sink and stops when the sink says so.
using RuleCheck = std::function<void(const RuleTables&, const lang::StringTable&, FindingSink&)>;

// Everything that makes one editor.
struct RuleEditorSpec {
    std::string formName;  // "TFKNXAccess"
    std::string fileName;  // the project document
    std::string rootName;  // its document element
    std::string version;   // text of the version comment
    RuleFormTexts texts;
    int clientWidth = 800;
    int clientHeight = 337;
    std::vector<RulePage> pages;
    RuleCheck check;  // Controllo_dati
    // "Error row " of the editor's messages, also for a row without its key.
    int errorRowIndex = -1;
};

// An editor's description with its identity filled in; the caller adds the
// pages and the check. The client height is the common 337.
std::shared_ptr<RuleEditorSpec> newEditorSpec(std::string formName, std::string_view fileName,
                                              std::string rootName, std::string version,
                                              RuleFormTexts texts, int clientWidth);

// The tables of one editor.
class RuleTables {
public:
    // A fresh editor: see reset().
    explicit RuleTables(std::shared_ptr<const RuleEditorSpec> editorSpec);

    const RuleEditorSpec& editorSpec() const { return *spec_; }
    const std::shared_ptr<const RuleEditorSpec>& sharedSpec() const { return spec_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Throw std::out_of_range for a page outside 0..pageCount()-1.
    app::TextTable& page(int page);
    const app::TextTable& page(int page) const;
    const RulePage& pageSpec(int page) const;

    // Every cell empty, "Y" in the Enable column of the pages that have one:
    // what the editor shows for a project without document.
    void reset();
    // The same for one page.
    void resetPage(int page);

    // Resets, then fills the pages from the document. A missing document
    // leaves the fresh tables. A missing container, or a row that lacks a
    // required attribute, ends the reading with an error naming the file, the
    // container and the row; the rows read before stay in the tables.
    Status read(const project::DocumentReader& document, const std::filesystem::path& path);
    // Opens and reads the document. A file that is not well-formed leaves the
    // tables fresh.
    Status load(const std::filesystem::path& path);

    // The rows saved from the page, in order: the rows that are not blank
    // and have their key cell. The editors' checks read these rows.
    std::vector<int> storedRows(int page) const;
    int storedRowCount(int page) const { return static_cast<int>(storedRows(page).size()); }

    // The whole document as OK writes it.
    project::DocumentWriter document() const;
    // Replaces the file atomically. After a read that stopped early the
    // tables lack the rows the reading never reached, so the file as it was
    // is kept beside the new one with ".bak" appended.
    Status save(const std::filesystem::path& path) const;
    // Whether the last read stopped before the end of the document.
    bool readStopped() const { return readStopped_; }

    // The editor's validation: the first error, or nullopt when the tables
    // may be saved. A saved row without its key cell fails first.
    std::optional<Finding> check(const lang::StringTable& texts) const;
    // Every finding of the validation, located (document, page caption,
    // column header) and appended to the sink.
    void findings(const lang::StringTable& texts, FindingSink& sink) const;
    // Fills in the document, the page caption and the column header of a
    // finding that names its page and data column.
    void locate(Finding& finding, const lang::StringTable& texts) const;

private:
    std::size_t slot(int page) const;
    Status readPages(const project::DocumentReader& document, const std::filesystem::path& path);

    std::shared_ptr<const RuleEditorSpec> spec_;
    std::vector<app::TextTable> pages_;
    bool readStopped_ = false;
};

// ---- Reading a document without its editor --------------------------------
// Generators and the command-line tool read a rule document through the same
// editor description, so they see the cells the editor shows: the same
// defaults for absent attributes, the same required attributes, the same
// errors, the same adjustments after a read (RulePage::afterRead). Rows are
// not limited to the editor's row count.

// The rows of one page as the document holds them: every element child of the
// page's container, in document order, whatever its name.
class PageRows {
public:
    PageRows(std::shared_ptr<const app::TableSchema> schema,
             std::vector<std::vector<std::string>> rows);

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const app::TableSchema& schema() const { return *schema_; }
    // The cells of row `index` (from 0) in column order. Throws
    // std::out_of_range for a row that does not exist.
    const std::vector<std::string>& row(std::size_t index) const { return rows_.at(index); }
    // The cell of the column stored in `attribute`. Throws std::out_of_range
    // for a row that does not exist or an attribute the schema lacks.
    const std::string& cell(std::size_t index, std::string_view attribute) const;

private:
    std::shared_ptr<const app::TableSchema> schema_;
    std::vector<std::vector<std::string>> rows_;
};

struct RuleDocument {
    bool exists = false;          // false: no file, and every page is empty
    std::vector<PageRows> pages;  // one per page of the description, in order
};

// Reads the document at `path` through `editorSpec`. A missing file is an
// empty document. A file that is not well-formed, a missing container and a
// row without a required attribute are errors worded as the editor's. With
// `usedAttributes` given, a required attribute outside it may be absent (its
// cell takes the column default): the caller never reads it.
Expected<RuleDocument> readRuleDocument(const RuleEditorSpec& editorSpec,
                                        const std::filesystem::path& path,
                                        std::span<const std::string_view> usedAttributes = {});

// ---- Helpers for the table files ------------------------------------------

// The texts "first" to "last" in decimal, for the position lists.
app::ListItems numberItems(int first, int last);

// A check box cell is on when its text, upper-cased, is "Y".
bool isChecked(std::string_view cell);

// The cell converted with the standard integer conversion, `fallback` when it
// does not convert.
std::int64_t cellNumber(std::string_view cell, std::int64_t fallback = -1);

// "Error row " (errorRowIndex) + row + the text of messageIndex + suffix.
Finding rowFinding(const lang::StringTable& texts, int errorRowIndex, int page, int row, int column,
                   int messageIndex, std::string_view suffix = {});

// A range rule on one cell: the value (standard conversion, -1 when not a
// number) must lie in [min, max], or be 1, 2 or 4 when oneTwoFour. It applies
// only when `whenColumn` is 0 or the number in that column is at least
// `whenAtLeast`. With appendMax the message is followed by max in decimal.
struct CellRule {
    int column = 0;
    std::int64_t min = 0;
    std::int64_t max = 0;
    int message = -1;
    bool appendMax = false;
    int whenColumn = 0;
    std::int64_t whenAtLeast = 0;
    bool oneTwoFour = false;
};

// An error about the whole editor (no row, no column).
Finding editorFinding(std::string message);

// The rules of `rules`, in order, that the row breaks.
std::vector<const CellRule*> brokenRules(const app::TextTable& table, int row,
                                         const std::vector<CellRule>& rules);

}  // namespace sw::rules

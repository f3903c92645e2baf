#pragma once
// RuleTableDialog: the form every editor of the further protocol tables is.
// It lays out the editor's pages (one grid, or a tab per table) on the one
// table grid, reads the editor's document at every showing, validates with the
// editor's checks on OK and writes the document atomically; Cancel writes
// nothing. The editors with behaviours of their own derive from it.

#include <QDialog>
#include <memory>
#include <vector>

#include "core/io/result.h"
#include "core/rules/rule_table.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"
#include "gui/app/table_grid.h"

class QTabWidget;

namespace sw::gui {

class RuleTableDialog : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    // The form takes the description's form name as its object name and joins the
    // language registry.
    RuleTableDialog(GuiContext& context, std::shared_ptr<const rules::RuleEditorSpec> editorSpec,
                    QWidget* parent = nullptr);

    void Set_Lang() override;

    // FormShow, then the dialog. A document that is not well-formed XML (or
    // whose editor cannot be set up) is reported and the dialog does not
    // open, so the file is never overwritten; a document whose reading
    // stopped is reported and the dialog opens with the rows read so far.
    int exec() override;

    // Validates; shows the first failure, brings its page and cell into view
    // and returns false.
    bool Controllo_dati();
    // Validates and writes the document; closes with OK only when both
    // succeed.
    void Btn_OKClick();
    // Cancel, Escape and the close button: asks before edits are discarded.
    void reject() override;

    rules::RuleTables& tables() { return *tables_; }
    TableGrid* grid(int page) const { return grids_.at(static_cast<std::size_t>(page)); }
    int pageCount() const { return static_cast<int>(grids_.size()); }
    // The page in view (0 for an editor with one table).
    int currentPage() const;
    TableGrid* currentGrid() const { return grid(currentPage()); }

protected:
    GuiContext& context() const { return context_; }
    // The editor description for this showing; the form's own by default.
    virtual Expected<std::shared_ptr<const rules::RuleEditorSpec>> specForShowing();
    // Runs after the tables were read and handed to the grids.
    virtual void afterShow() {}

private:
    void FormShow(const project::DocumentReader& document, const std::filesystem::path& path);
    std::filesystem::path documentPath() const;
    void showPage(int page);

    GuiContext& context_;
    std::unique_ptr<rules::RuleTables> tables_;
    TitleBand title_;
    ButtonBand buttons_;
    RowButtons rowButtons_;
    QTabWidget* tabs_ = nullptr;  // null in an editor with one table
    std::vector<TableGrid*> grids_;
    std::string shown_;  // the document as the tables were shown
};

}  // namespace sw::gui

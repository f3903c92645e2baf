#pragma once
// TFEtherNEtIP_EDS: lists the I/O connections an EDS file describes so the
// user picks the one a slave row is filled from. Decoding is the core's; the
// dialog shows the result and hands back the choice.

#include <QDialog>
#include <QString>
#include <optional>

#include "core/enip/eds_import.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QStandardItemModel;

namespace sw::gui {

class GridView;

class TFEtherNEtIP_EDS final : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    TFEtherNEtIP_EDS(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;

    // The file decoded at the next showing.
    void setEdsFileName(const QString& path) { edsFileName_ = path; }
    const QString& edsFileName() const { return edsFileName_; }

    // Decodes the file and, when it lists at least one connection, runs the
    // dialog. A file without a usable connection (or no file) shows 2315 and
    // a file that cannot be read shows the reason; both give Rejected without
    // opening the list.
    int exec() override;

    // The file as the last showing read it, with its decoded connections.
    const enip::EdsImportFile& importFile() const { return file_; }
    // The connection of the selected row; nullopt without a selection.
    std::optional<enip::TConnData> selectedConnection() const;

    GridView* grid() const { return grid_; }

private:
    void ShowDatainGrid();

    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    GridView* grid_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QString edsFileName_;
    enip::EdsImportFile file_;
};

}  // namespace sw::gui

#pragma once
// TFEtherNetIP_Master_Access: Step 3, the table of EtherNet/IP adapter
// connections stored in the project's EtherNetIP_Master_Rules.xml. Rows are
// filled by hand or from an adapter's EDS file; a row with a target
// configuration opens the data segment editor from its Data Segment cell.
// Every rule (columns, checks, row operations, document) is the core's
// SlaveTable; the dialog presents it.

#include <QDialog>
#include <functional>
#include <vector>

#include "core/enip/slave_table.h"
#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"
#include "gui/app/table_grid.h"

class QLabel;

namespace sw::gui {

class TFEtherNEtIP_EDS;
class TFEtherNetIP_Data_Seg;
class ExchangeMapWindow;

class TFEtherNetIP_Master_Access final : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    TFEtherNetIP_Master_Access(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;

    // The connection selection and the data segment editor, created after
    // this form at start-up.
    void setEdsDialog(TFEtherNEtIP_EDS* dialog) { edsDialog_ = dialog; }
    void setDataSegmentEditor(TFEtherNetIP_Data_Seg* editor) { dataSegEditor_ = editor; }

    // Asks for the EDS file to import; an empty text means the user
    // cancelled. A file dialog by default.
    using FileChooser = std::function<QString(QWidget* parent)>;
    void setEdsFileChooser(FileChooser chooser) { chooseEdsFile_ = std::move(chooser); }

    // Reads the document into the table and runs the dialog. A document
    // that is not well-formed XML is reported and the dialog does not open,
    // so it is never overwritten.
    int exec() override;

    const enip::SlaveTable& table() const { return table_; }
    TableGrid* grid() const { return grid_; }
    // What the last import left empty and why, beside the title.
    QLabel* importStatus() const { return importStatus_; }

    // Validates; shows the first failure and returns false.
    bool Controllo_dati();
    // Validates and writes the document; closes with OK when both succeed.
    void Btn_OKClick();
    // Cancel, Escape and the close button: asks before edits are discarded.
    void reject() override;
    // Fills the first free row from a connection of an EDS file.
    void Btn_Import_EDSClick();
    // Fills the first free row from a connection of `file`, chosen in the
    // connection selection; returns the row filled, 0 for none.
    int importFromEds(const QString& file);
    // "Find devices": the discovery panel; "Add to table" imports a found
    // device's EDS file with its address.
    void Btn_FindDevicesClick();
    // "Test connection" of the selected rows.
    void Btn_TestConnectionClick();
    // The rows of the selection (the current row when nothing is selected).
    std::vector<int> selectedRows() const;
    // A double-click on a data cell: the Data Segment cell of a row with a
    // target configuration opens the data segment editor. True when handled.
    bool DblClickCell(int row, int column);

    // Runs the dialog with the finding's cell selected.
    void openAt(const Finding& finding);
    // The exchange memory map of the table as it is being edited; opened by
    // the dialog's "Exchange Map" button and kept up to date while it shows.
    ExchangeMapWindow* mapWindow() const { return mapWindow_; }
    void showMap();
    // Marks the cells with findings (errors, warnings against ParGen.xml and
    // the EDS files) and updates the open map; runs after every edit.
    void tableEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow(enip::SlaveTable table);
    // The status line beside the title, in the band's free width.
    void placeImportStatus();

    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    RowButtons rowButtons_;
    QPushButton* importEds_ = nullptr;
    QLabel* importStatus_ = nullptr;
    QPushButton* findDevices_ = nullptr;
    QPushButton* testConnection_ = nullptr;
    TableGrid* grid_ = nullptr;
    enip::SlaveTable table_;
    enip::SlaveTable shown_;  // the table as it was shown
    TFEtherNEtIP_EDS* edsDialog_ = nullptr;
    TFEtherNetIP_Data_Seg* dataSegEditor_ = nullptr;
    FileChooser chooseEdsFile_;
    QPushButton* mapButton_ = nullptr;
    ExchangeMapWindow* mapWindow_ = nullptr;
};

}  // namespace sw::gui

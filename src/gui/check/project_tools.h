#pragma once
// The main window's whole-project tools: "Check Project" (the findings
// panel), "Exchange Map" (the map of the saved documents) and "Export
// Report" (HTML or PDF).

#include <QObject>
#include <QString>
#include <functional>

namespace sw::gui {

class TFTessaroFirmWare;
class FindingsPanel;
class ExchangeMapWindow;

class ProjectTools final : public QObject {
    Q_OBJECT
public:
    // Creates the panel and the map window and installs the three button
    // actions on the window.
    explicit ProjectTools(TFTessaroFirmWare& window);

    FindingsPanel* findingsPanel() const { return panel_; }
    ExchangeMapWindow* mapWindow() const { return map_; }

    // Asks for the report file; an empty text means cancelled. A save dialog
    // by default.
    using FileChooser = std::function<QString()>;
    void setReportFileChooser(FileChooser chooser) { chooseReportFile_ = std::move(chooser); }

    void checkProject();
    void showMap();
    void exportReport();

private:
    TFTessaroFirmWare& window_;
    FindingsPanel* panel_ = nullptr;
    ExchangeMapWindow* map_ = nullptr;
    FileChooser chooseReportFile_;
};

}  // namespace sw::gui

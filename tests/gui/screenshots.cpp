// Renders the main window, the New, parameters, options and update dialogs,
// the slave table with an imported row and its data segment editor
// offscreen. Each picture must have its form's size and show more than the
// background. With SW_SCREENSHOT_DIR set the pictures are written there as
// PNG files (docs/screenshots holds the committed set:
// SW_SCREENSHOT_DIR=docs/screenshots build/bin/gui_screenshots).

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "core/enip/eds_import.h"
#include "core/enip/slave_table.h"
#include "core/pargen/par_gen.h"
#include "gui/app/main_window.h"
#include "gui/app/table_grid.h"
#include "gui/app/text_table_model.h"
#include "gui/check/findings_panel.h"
#include "gui/check/project_tools.h"
#include "gui/image/exchange_map_view.h"
#include "gui_test_support.h"

using sw::test::Fixture;

namespace {

// Paints a 48 by 48 image in horizontal stripes, one per colour from top to bottom, and saves it
// as BMP. Each stripe is 48 / count rows high and the last one takes what is left: three colours
// give 16 rows each, while five would give four stripes of 9 rows and a last one of 48 - 36 = 12.
// The list must hold at least one colour, since the count is a divisor.
void writeFlag(const QString& path, const QList<QColor>& stripes) {
    QImage image(48, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    const int height = 48 / static_cast<int>(stripes.size());
    for (int i = 0; i < stripes.size(); ++i)
        painter.fillRect(0, i * height, 48, i + 1 == stripes.size() ? 48 - i * height : height,
                         stripes[i]);
    painter.end();
    image.save(path, "BMP");
}

// Counts the distinct colours on a grid of every third pixel in both directions. A 694 by 396
// window gives 232 by 132 samples. Sampling keeps the check cheap and still tells a drawn form
// from a plain background.
int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

}  // namespace

// Renders each form through the running main window and checks every picture in save. The slots
// run the forms in a fixed order because later pictures depend on files that earlier steps write.
class Screenshots : public QObject {
    Q_OBJECT

private:
    // Empty when SW_SCREENSHOT_DIR is unset; the pictures are then checked but never written.
    QString outputDir_;

    // The widget is shown first so that it has a size and a layout, grabbed offscreen, and then
    // checked. The name doubles as the failure text, so a picture that fails says which one it
    // was.
    void save(QWidget* widget, const QString& name) {
        widget->show();
        // Lets pending layout and paint events run, so the grab shows the finished form rather
        // than a half-laid-out one.
        QCoreApplication::processEvents();
        const QImage image = widget->grab().toImage();
        // A grab that differs from the widget's size means the form did not get its designed size.
        QCOMPARE(image.size(), widget->size());
        QVERIFY2(distinctColours(image) > 8, qPrintable(name));
        // The directory must already exist; a failed write fails the test instead of being skipped
        // silently.
        if (!outputDir_.isEmpty()) QVERIFY(image.save(QDir(outputDir_).filePath(name), "PNG"));
    }

    // Two rows typed by hand and a third imported from an EDS file, then the
    // data segment editor of the imported row.
    void renderTheSlaveTable(Fixture& f) {
        namespace enip = sw::enip;
        // Built in memory and written to the project's rules file below, so the dialog loads it
        // when its button is clicked.
        enip::SlaveTable table;
        const char* rows[][8] = {{"192.168.0.21", "0", "32", "0", "32", "10", "Drive 1"},
                                 {"192.168.0.22", "32", "16", "32", "8", "20", "Valve island"}};
        // The table's rows count from 1, so the two typed rows become rows 1 and 2 and leave row 3
        // free for the import.
        for (int r = 0; r < 2; ++r) {
            const int cols[] = {enip::kColIpAddress,   enip::kColStartInput, enip::kColNumInput,
                                enip::kColStartOutput, enip::kColNumOutput,  enip::kColTimePoll,
                                enip::kColMnemonic};
            for (int i = 0; i < 7; ++i) table.setCell(r + 1, cols[i], rows[r][i]);
            for (int c : {enip::kColInstanceTO, enip::kColInstanceOT}) table.setCell(r + 1, c, "1");
            table.setCell(r + 1, enip::kColConnectionPointTO, "100");
            table.setCell(r + 1, enip::kColConnectionPointOT, "101");
            table.setCell(r + 1, enip::kColDimHeaderTO, "Default");
            table.setCell(r + 1, enip::kColDimHeaderOT, "Default");
        }
        // The import below needs at least one connection in the test EDS file, which the next
        // check requires.
        auto file = enip::readEdsImportFile(SW_TEST_DATA_DIR "/eds/import.eds");
        QVERIFY(file && !file->connections.List_Conn.empty());
        // The import must land in the first free row, here row 3 after the two typed rows.
        QCOMPARE(enip::importEdsConnection(table, *file, file->connections.List_Conn.front()).row,
                 3);
        const char* imported[] = {"192.168.0.30", "48", "8", "40", "4", "50", "Imported adapter"};
        const int cols[] = {enip::kColIpAddress,   enip::kColStartInput, enip::kColNumInput,
                            enip::kColStartOutput, enip::kColNumOutput,  enip::kColTimePoll,
                            enip::kColMnemonic};
        // The import leaves the address and the byte counts to the user, so they are filled here
        // to give a complete row in the picture.
        for (int i = 0; i < 7; ++i) table.setCell(3, cols[i], imported[i]);
        // With the data segment enabled, a double-click on that cell opens the editor rendered
        // below.
        table.setCell(3, enip::kColEnableDataSegment, "Y");
        // The dialog reads this file when it opens, so it must be written before the click further
        // down.
        QVERIFY(enip::writeSlaveTable(table, f.state.files().etherNetIpRules));

        // Set inside the nested callback and checked after the outer click returns, which proves
        // the editor really opened.
        bool shown = false;
        // Registered before the button click that opens the dialog; the callback then runs with
        // the dialog open, and every picture of it is taken inside.
        sw::test::whenModal([&](QWidget* dialog) {
            auto* grid = dialog->findChild<sw::gui::TableGrid*>(QStringLiteral("ACG"));
            // Puts the current cell on the imported row, so that row is highlighted in the first
            // picture.
            grid->setCurrentCell(3, enip::kColIpAddress);
            save(dialog, QStringLiteral("slave_table.png"));
            // The form's size, wider where the button band needs more room.
            QVERIFY(dialog->width() >= 1180);
            QCOMPARE(dialog->height(), 337);
            // Three rows selected for copy, cut, delete or paste.
            grid->setCurrentCell(1, enip::kColIpAddress);
            // Selects from the address of row 1 to the mnemonic of row 3, so three whole rows are
            // marked in the second picture.
            grid->selectionModel()->select(
                QItemSelection(grid->currentIndex(),
                               grid->tableModel()->cellIndex(3, enip::kColMnemonic)),
                QItemSelectionModel::Select);
            save(dialog, QStringLiteral("slave_table_selection.png"));
            grid->setCurrentCell(3, enip::kColIpAddress);
            // The editor is a second modal dialog, so its callback is registered before the
            // double-click that opens it.
            sw::test::whenModal([&](QWidget* editor) {
                shown = true;
                save(editor, QStringLiteral("data_segment.png"));
                QCOMPARE(editor->size(), QSize(800, 337));
                // Rejecting the editor leaves the cell unchanged before the outer dialog closes.
                static_cast<QDialog*>(editor)->reject();
            });
            // The table is wider than the view, so the cell is scrolled into view first; otherwise
            // its visual rectangle might not be clickable.
            const QModelIndex dataSegment = grid->tableModel()->cellIndex(3, enip::kColDataSegment);
            grid->scrollTo(dataSegment);
            sw::test::doubleClick(grid->viewport(), grid->visualRect(dataSegment).center());
            // Closing the dialog ends the modal wait, so the button click below can return.
            static_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(
            f.window->findChild<QPushButton*>(QStringLiteral("Btn_EtherNetIP_Access")),
            Qt::LeftButton);
        QVERIFY(shown);
    }

    // The findings panel of a project with an error and a warning in its
    // communication parameters, and the exchange memory map of its table.
    void renderTheProjectTools(Fixture& f) {
        // Writes communication parameters that the project check reports on, so the findings panel
        // has at least two rows to show.
        sw::pargen::ParGen parGen;
        parGen[sw::pargen::EtherNetIP_Master_SM2] = "0";
        parGen[sw::pargen::Modbus_TCP_Slave_Port] = "10000";
        QVERIFY(sw::pargen::writeParGen(parGen, f.state.files().parGen));
        auto* tools = f.window->findChild<sw::gui::ProjectTools*>(QStringLiteral("ProjectTools"));
        // Runs the check synchronously, so the panel's model is filled before it is counted.
        tools->checkProject();
        QVERIFY(tools->findingsPanel()->model()->rowCount() >= 2);
        save(tools->findingsPanel(), QStringLiteral("findings_panel.png"));
        // Hidden after its picture so that it cannot cover the map window grabbed next.
        tools->findingsPanel()->hide();
        tools->showMap();
        // The map shows the three rows written by renderTheSlaveTable, so that method must run
        // first.
        QCOMPARE(tools->mapWindow()->view()->map().connections.size(), std::size_t{3});
        save(tools->mapWindow(), QStringLiteral("exchange_map.png"));
        tools->mapWindow()->hide();
    }

private slots:
    // Read once, before any test slot runs.
    void initTestCase() { outputDir_ = qEnvironmentVariable("SW_SCREENSHOT_DIR"); }

    // Creates the installation's files before the window starts, because the window reads
    // languages, flags and the last project when it starts.
    void renderTheForms() {
        Fixture f;
        QDir().mkpath(f.path(QStringLiteral("LANGUAGE")));
        // Four language files, each holding one text entry, so the language list shows four names.
        for (const char* name : {"English", "Deutsch", "Italiano", "Francais"})
            sw::test::writeTextFile(
                f.path(QStringLiteral("LANGUAGE/%1.lng").arg(QLatin1String(name))),
                "STR0 = Begin\r\n");
        // Only Deutsch gets its own three-stripe flag; a plain grey DefaultFlag.bmp is written
        // next to it.
        writeFlag(f.path(QStringLiteral("LANGUAGE/Deutsch.bmp")),
                  {Qt::black, Qt::red, QColor(255, 204, 0)});
        writeFlag(f.path(QStringLiteral("LANGUAGE/DefaultFlag.bmp")), {QColor(200, 200, 200)});
        // The project directory's name matches the projectname in the settings file written next,
        // so the window opens with that project.
        QDir().mkpath(f.path(QStringLiteral("PROJECTS/Demo Plant")));
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")),
                                "<Conf_Settings><lastproj><projectname>Demo "
                                "Plant</projectname></lastproj></Conf_Settings>");
        // Started only after every file above exists.
        auto& window = f.start();

        save(&window, QStringLiteral("main_window.png"));
        // The main window must keep its designed size of 694 by 396.
        QCOMPARE(window.size(), QSize(694, 396));

        auto* newProject = window.findChild<QDialog*>(QStringLiteral("TFNew_Project"));
        // Shown before the text is set, so the picture shows a typed project name.
        newProject->show();
        newProject->findChild<QLineEdit*>(QStringLiteral("E_New_Proj"))
            ->setText(QStringLiteral("Line 2"));
        save(newProject, QStringLiteral("new_project.png"));
        newProject->hide();

        auto* parGen = window.findChild<QDialog*>(QStringLiteral("TFParGen"));
        // The parameters dialog is sized to 460 by 480 before its picture is taken.
        parGen->resize(460, 480);
        save(parGen, QStringLiteral("parameters.png"));
        parGen->hide();

        auto* options = window.findChild<QDialog*>(QStringLiteral("TFSoftOptions"));
        save(options, QStringLiteral("options.png"));
        options->hide();

        auto* update = window.findChild<QDialog*>(QStringLiteral("TFBoot"));
        save(update, QStringLiteral("update_dialog.png"));
        // The update dialog must keep its designed size of 449 by 230.
        QCOMPARE(update->size(), QSize(449, 230));
        update->hide();

        // The slave table runs before the project tools, since the exchange map reads the rules
        // file it writes.
        renderTheSlaveTable(f);
        renderTheProjectTools(f);
    }
};

// Creates the application object and runs each private slot in the order it is declared.
QTEST_MAIN(Screenshots)
#include "screenshots.moc"

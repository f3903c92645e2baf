// The hidden generator buttons of the main window, clicked on an open
// project: the GSDML file-name dialog, the save dialogs (answered by a
// scripted chooser), the files written and the overwrite question.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <filesystem>
#include <optional>

#include "core/generators/generation_flow.h"
#include "gui/generators/description_generators.h"
#include "gui/generators/profinet_file_name_dialog.h"
#include "gui_test_support.h"

using sw::test::Fixture;
using sw::test::readTextFile;
using sw::test::whenModal;
using sw::test::writeTextFile;

namespace {

namespace fs = std::filesystem;

// Records the name of every save dialog asked for, in call order, and answers each one with the
// front of `files`. When the queue has run dry it still records the name but hands back no file.
class ScriptedChooser final : public sw::generators::SaveFileChooser {
public:
    // One entry is used per save dialog, front first. An entry may itself be `std::nullopt`, so a
    // test can script a dialog that yields no file in the middle of a run.
    std::deque<std::optional<fs::path>> files;
    std::vector<std::string> dialogs;

    std::optional<fs::path> chooseSaveFile(
        const sw::generators::SaveFileRequest& request) override {
        // Recorded before the empty check, so a dialog the test did not script still shows up in
        // `dialogs`.
        dialogs.push_back(request.dialogName);
        if (files.empty()) return std::nullopt;
        auto file = files.front();
        files.pop_front();
        return file;
    }
};

// A started window with the project "Plant" open, its communication
// parameters written, and the save dialogs answered by `chooser`.
struct GeneratorFixture : Fixture {
    // The generators object holds only this address. The chooser must therefore stay alive as long
    // as it is installed.
    ScriptedChooser chooser;

    // `start()` must come first, because it creates the window that `setActiveProject` and
    // `generators()` rely on. The parameters file holds 100 output and 64 input values. The GSD
    // test removes it to reach the error path.
    GeneratorFixture() {
        start();
        QDir(path(QStringLiteral("PROJECTS"))).mkdir(QStringLiteral("Plant"));
        state.setActiveProject("Plant");
        writeTextFile(project(QStringLiteral("ParGen.xml")),
                      "<Par_Gen><PROFINET_NB_OUT>100</PROFINET_NB_OUT>"
                      "<PROFINET_NB_IN>64</PROFINET_NB_IN></Par_Gen>");
        generators()->setFileChooser(&chooser);
    }
    // Derived members are destroyed before the base `Fixture`, so `chooser` dies while the window
    // still lives. Resetting the pointer first keeps the generators object from holding a dangling
    // chooser.
    ~GeneratorFixture() { generators()->setFileChooser(nullptr); }

    // Looked up by object name on each call, and returns null when no child has that name.
    sw::gui::DescriptionGenerators* generators() const {
        return window->findChild<sw::gui::DescriptionGenerators*>(
            QStringLiteral("DescriptionGenerators"));
    }
    QString project(const QString& name) const {
        return path(QStringLiteral("PROJECTS/Plant/") + name);
    }
    // The generator buttons are hidden, so a mouse click would not reach them. The handler is
    // called directly instead. A failing `QVERIFY2` returns only from this helper: the failure is
    // recorded, but the calling test keeps running.
    void click(const char* button) {
        auto* widget = find<QPushButton>(QString::fromLatin1(button));
        QVERIFY2(widget != nullptr, button);
        QVERIFY2(widget->isHidden(), button);
        window->Btn_Click(widget);
    }
};

}  // namespace

class GeneratorsTest : public QObject {
    Q_OBJECT

private slots:
    // Each case builds its own fixture. That way one case's files, dialog names and messages
    // cannot leak into the next.
    void eachSaveDialogButtonWritesItsFile() {
        const struct {
            const char* button;
            const char* dialog;
            const char* typed;
            const char* written;
            const char* startsWith;
        } cases[] = {
            {"Btn_SNMP_MIB", "SaveMIB", "gateway", "gateway.mib", "GATEWAY DEFINITIONS ::= BEGIN"},
            {"Btn_BACnet_EDE_File", "SD1", "objects", "objects.csv",
             "PROJECT_NAME; Velmora--Plant;"},
            {"Btn_PROFIBUS_GSD", "SaveGSD", "slave.GSD", "slave.GSD", ";***"},
            {"Btn_CANopen_EDS", "SaveEDS", "node", "node.eds", "[FileInfo]\r\n"},
        };
        for (const auto& c : cases) {
            GeneratorFixture f;
            // For the MIB case, "gateway" is typed and "gateway.mib" is expected, so the generator
            // adds the extension. "slave.GSD" already carries one and is written unchanged.
            f.chooser.files.emplace_back(f.project(QString::fromLatin1(c.typed)).toStdString());
            f.click(c.button);
            // Exactly one save dialog, with the name that belongs to this button.
            QCOMPARE(f.chooser.dialogs, std::vector<std::string>{c.dialog});
            const QByteArray bytes = readTextFile(f.project(QString::fromLatin1(c.written)));
            // Only the head of the file is checked, not its whole content.
            QVERIFY2(bytes.startsWith(c.startsWith), c.button);
            // A fresh target gives no overwrite question and no message.
            QVERIFY2(f.prompter.shown.empty() && f.prompter.asked.empty(), c.button);
        }
    }

    void profinetButtonAsksForTheNameThenWritesTheGsdml() {
        GeneratorFixture f;
        // The form exists before the button is clicked, so its fixed labels can be read
        // beforehand.
        auto* form = f.generators()->profinetFileNameForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("PROFINET XML File Name"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("L_XML_Fix1"))->text(),
                 QStringLiteral("GSDML-V2.31-Brevix-HD47618"));
        const QString fixed2 = form->findChild<QLabel*>(QStringLiteral("L_XML_Fix2"))->text();
        // Only the shape of the second fixed part is checked. Its text is reused below to build
        // the expected file name.
        QVERIFY(fixed2.startsWith(QLatin1Char('-')) && fixed2.endsWith(QLatin1String(".xml")));

        // A name typed in the save dialog is not used; only its folder counts.
        f.chooser.files.emplace_back(f.project(QStringLiteral("typed.xml")).toStdString());
        // Armed before the click, because the file-name dialog blocks in `exec()` until the action
        // presses OK.
        whenModal([](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("TFProfinetFileName"));
            modal->findChild<QLineEdit*>(QStringLiteral("E_XML_User"))
                ->setText(QStringLiteral("Line"));
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
        });
        f.click("Btn_PROFINET_XML");
        // Expected name = first fixed part + "_" + the user part "Line" + the second fixed part,
        // which begins with '-' and ends in ".xml".
        const QString name = QStringLiteral("GSDML-V2.31-Brevix-HD47618_Line") + fixed2;
        QCOMPARE(form->Name_File_XML(), name);
        // The save dialog is still asked once, even though only its folder is used.
        QCOMPARE(f.chooser.dialogs, std::vector<std::string>{"SaveGSDML"});
        QVERIFY(readTextFile(f.project(name))
                    .startsWith("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"));
        QVERIFY(!QFile::exists(f.project(QStringLiteral("typed.xml"))));

        // Cancel in the file-name dialog ends the run before any save dialog.
        whenModal([](QWidget* modal) {
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")),
                              Qt::LeftButton);
        });
        // The chooser queue is empty now. A save dialog reached here would add a second name to
        // `dialogs`.
        f.click("Btn_PROFINET_XML");
        QCOMPARE(f.chooser.dialogs.size(), std::size_t{1});
    }

    // Replaces text entries 900 and 906 of the string table, then has the window push the texts to
    // its forms. The file-name form must show the new title and label.
    void fileNameDialogFollowsALanguageChange() {
        GeneratorFixture f;
        f.state.texts().setText(900, "GSDML-Dateiname");
        f.state.texts().setText(906, "Eigener Teil");
        f.window->Change_Language();
        auto* form = f.generators()->profinetFileNameForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("GSDML-Dateiname"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("L_User_Part"))->text(),
                 QStringLiteral("Eigener Teil"));
    }

    void refusedOverwriteKeepsTheFile() {
        GeneratorFixture f;
        const QString target = f.project(QStringLiteral("gateway.mib"));
        writeTextFile(target, "previous");
        f.chooser.files.emplace_back(target.toStdString());
        // Queued before the click. A question with no scripted answer would fail the test in
        // `ScriptedPrompter::ask`.
        f.prompter.answers.push_back(false);
        f.click("Btn_SNMP_MIB");
        // Exactly one question. Answering No leaves the earlier content byte for byte.
        QCOMPARE(f.prompter.asked.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.prompter.asked.front().text),
                 QStringLiteral("File already exists! Do you want to overwrite the file?"));
        QCOMPARE(readTextFile(target), QByteArray("previous"));
    }

    // Without the parameters file, the run stops before any save dialog and shows exactly one
    // message.
    void gsdWithoutParametersShowsMessage1104() {
        GeneratorFixture f;
        QFile::remove(f.project(QStringLiteral("ParGen.xml")));
        f.click("Btn_PROFIBUS_GSD");
        QVERIFY(f.chooser.dialogs.empty());
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(
            QString::fromStdString(f.prompter.shown.front().text),
            QStringLiteral(
                "Error! Please set the Set Communication Parameter before to create the GSD file"));
    }
};

// Creates the application object the widgets need and runs each private slot as a test. The `.moc`
// include is needed because the `Q_OBJECT` class lives in this `.cpp`.
QTEST_MAIN(GeneratorsTest)
#include "generators_test.moc"

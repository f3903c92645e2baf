// The main window driven by its controls' object names: start-up, the
// project guard of the step buttons, Step 1 with its two dialogs, the timer
// and the settings written at close.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui_test_support.h"

using sw::test::Fixture;
using sw::test::whenModal;

namespace {

// Dereferences the lookup without a check, so a wrong object name crashes the test instead of
// failing it.
QString labelText(const Fixture& f, const char* name) {
    return f.find<QLabel>(QString::fromLatin1(name))->text();
}

QByteArray settingsXml(const char* project, bool internet, bool update) {
    return QByteArray("<Conf_Settings><lastproj><projectname>") + project +
           "</projectname></lastproj><lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
           "<lastlang><language>English</language></lastlang><lastinternet><enable_internet>" +
           (internet ? "1" : "0") + "</enable_internet><enable_update>" + (update ? "1" : "0") +
           "</enable_update><enable_jump_field_tables>0</enable_jump_field_tables>"
           "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>";
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // No settings file exists beforehand. Start-up must create the three folders, open no project,
    // pick English and leave the update timer stopped.
    void firstStartInAnEmptyFolder() {
        Fixture f;
        auto& window = f.start();
        for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) {
            QVERIFY2(QDir(f.path(QString::fromLatin1(folder))).exists(), folder);
        }
        QCOMPARE(labelText(f, "L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        QCOMPARE(labelText(f, "L_Name_Conf_L2"),
                 QStringLiteral("Use Step1 to open or create new configuration"));
        QCOMPARE(f.state.language, std::string("English"));
        QVERIFY(!f.find<QTimer>(QStringLiteral("Timer_Update"))->isActive());
        QCOMPARE(window.windowTitle(),
                 QStringLiteral(
                     "Velmora - Configurator SW93172 - EtherNet/IP Master / Modbus TCP Slave "));
        QCOMPARE(labelText(f, "L_SW_Code"), QStringLiteral("SW93172"));
        // The project lines are in the form's font, as every other text.
        window.show();
        const QFont formFont = f.find<QLabel>(QStringLiteral("L_Begin"))->font();
        // The fonts are compared after `show()`, with the fonts the widgets hold once the window
        // is on screen.
        for (const char* name : {"L_Name_Conf", "L_Name_Conf_L2"}) {
            QCOMPARE(f.find<QLabel>(QString::fromLatin1(name))->font(), formFont);
        }
    }

    // `isVisible()` is true only for widgets of a shown window, so the window is shown before the
    // labels and buttons are checked.
    void windowShowsFourStepRowsInAFixedClientArea() {
        Fixture f;
        auto& window = f.start();
        window.show();
        QCOMPARE(window.size(), QSize(694, 396));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        // A fixed border with the close icon only.
        QVERIFY(!(window.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        for (int step = 1; step <= 8; ++step) {
            auto* label = f.find<QLabel>(QStringLiteral("L_Step_%1").arg(step));
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), QStringLiteral("Step %1").arg(step));
            // All eight step labels exist, but only Steps 1 to 4 are visible.
            QCOMPARE(label->isVisible(), step <= 4);
        }
        // The two buttons of the first row stand at x 80 and 258. The rows lie 44 px apart: 112,
        // 156, 200, 244. Every button is 170 by 36.
        const struct {
            const char* name;
            const char* caption;
            const char* hint;
            QPoint position;
        } steps[] = {
            {"Btn_New",
             "New Configuration",
             "Create a new configuration for the device",
             {80, 112}},
            {"Btn_Open", "Open Configuration", "Open an exists configuration", {258, 112}},
            {"Btn_Prm_Gen", "Set Communication", "Set the main parameters of Protocols", {80, 156}},
            {"Btn_EtherNetIP_Access",
             "EtherNet/IP Access",
             "Set the Network of EtherNet/IP Slave",
             {80, 200}},
            {"Btn_CreateBin",
             "Update Device UDP",
             "Update the actual Firmware and/or Configuration in the device",
             {80, 244}},
        };
        for (const auto& step : steps) {
            auto* button = f.find<QPushButton>(QString::fromLatin1(step.name));
            QVERIFY2(button != nullptr && button->isVisible(), step.name);
            QCOMPARE(button->text(), QString::fromLatin1(step.caption));
            QCOMPARE(button->toolTip(), QString::fromLatin1(step.hint));
            QCOMPARE(button->pos(), step.position);
            QCOMPARE(button->size(), QSize(170, 36));
        }
        for (const char* name : {"Btn_Info", "Btn_Opz", "Btn_Close"}) {
            auto* button = f.find<QPushButton>(QString::fromLatin1(name));
            QVERIFY(button->isVisible());
            // A null pixmap at 36 by 36 would mean the icon failed to load.
            QVERIFY(!button->icon().pixmap(36, 36).isNull());
        }
        QCOMPARE(f.find<QPushButton>(QStringLiteral("Btn_Opz"))->toolTip(),
                 QStringLiteral("Options"));
        // Buttons of features this model does not offer exist with their texts
        // but are hidden.
        auto* hidden = f.find<QPushButton>(QStringLiteral("Btn_CANopen_EDS"));
        QVERIFY(hidden != nullptr && !hidden->isVisible());
        QCOMPARE(hidden->text(), QStringLiteral("EDS File"));
        QCOMPARE(hidden->toolTip(),
                 QStringLiteral("Create the CANopen EDS for Actual Configuration"));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(248, 247, 237));
    }

    // Every step after Step 1 and every hidden button is refused with
    // message 18 while no project is active, and opens nothing.
    void stepsWithoutAProjectShowMessage18() {
        // Actions are installed on three of the buttons only so that `actionRan` can show whether
        // the guard lets any of them through. `Btn_Prm_Gen` has none installed and must still be
        // refused.
        Fixture f;
        f.start();
        bool actionRan = false;
        for (const char* name : {"Btn_EtherNetIP_Access", "Btn_CreateBin", "Btn_SNMP_Trap"}) {
            f.window->setButtonAction(QString::fromLatin1(name), [&]() { actionRan = true; });
        }
        for (const char* name :
             {"Btn_Prm_Gen", "Btn_EtherNetIP_Access", "Btn_CreateBin", "Btn_SNMP_Trap"}) {
            // Cleared on each pass, so the count belongs to the one button just clicked.
            f.prompter.shown.clear();
            f.window->Btn_Click(f.find<QPushButton>(QString::fromLatin1(name)));
            QCOMPARE(f.prompter.shown.size(), std::size_t{1});
            QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Error);
            QCOMPARE(f.prompter.shown[0].text, std::string("Error! Project not Valid"));
        }
        QVERIFY(!actionRan);
        // No dialog may be left open by a refused step.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // New creates the folder with an empty bin, shows the project, and Step 2
    // then opens the parameters dialog.
    void newProjectThenStep2OpensTheParametersDialog() {
        // `whenModal` is armed before the click, because the New dialog blocks in `exec()` until
        // the action ends it.
        Fixture f;
        f.start();
        whenModal([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("TFNew_Project"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("E_New_Proj"));
            QVERIFY(name->text().isEmpty());
            QTest::keyClicks(name, QStringLiteral("Plant A"));
            // Enter in the name field acts as OK.
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_New")), Qt::LeftButton);
        QVERIFY(f.prompter.shown.empty());
        QVERIFY(f.state.projectActive());
        QCOMPARE(f.state.projectName(), std::string("Plant A"));
        const QDir project(f.path(QStringLiteral("PROJECTS/Plant A")));
        QVERIFY(project.exists(QStringLiteral("bin")));
        // A fresh project folder holds nothing but the empty `bin` folder.
        QCOMPARE(project.entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("bin")});
        QCOMPARE(labelText(f, "L_Name_Conf"),
                 QStringLiteral("Opened Configuration of the Converter : "));
        QCOMPARE(labelText(f, "L_Name_Conf_L2"), QStringLiteral("Plant A"));

        QString opened;
        // Records which dialog Step 2 opened, then rejects it so the click returns.
        whenModal([&](QWidget* dialog) {
            opened = dialog->objectName();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Prm_Gen")), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("TFParGen"));
        QVERIFY(f.prompter.shown.empty());
    }

    void newProjectRefusesEmptyAndExistingNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QStringLiteral("Error! Name Project is not valid");
        // "plant b" is refused because "Plant B" exists, so the existence check ignores letter
        // case.
        QTest::newRow("exists in another case")
            << QStringLiteral("plant b")
            << QStringLiteral("Error! Name project is not valid because directory already exists");
    }
    void newProjectRefusesEmptyAndExistingNames() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Fixture f;
        f.start();
        QDir().mkpath(f.path(QStringLiteral("PROJECTS/Plant B")));
        bool stillOpen = false;
        // After a refused OK, the dialog must still be open with the typed text kept. The action
        // rejects it itself; otherwise `whenModal` would close it after its timeout and fail the
        // test.
        whenModal([&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("E_New_Proj"));
            QTest::keyClicks(edit, name);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
            stillOpen = dialog->isVisible();
            QCOMPARE(edit->text(), name);
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_New")), Qt::LeftButton);
        QVERIFY(stillOpen);
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.prompter.shown[0].text), message);
        QVERIFY(!f.state.projectActive());
    }

    // The Open list preselects the active project even when the stored name
    // differs in letter case from the folder.
    void openPreselectsTheActiveProjectIgnoringCase() {
        Fixture f;
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            QDir().mkpath(f.path(QStringLiteral("PROJECTS/%1").arg(QString::fromLatin1(name))));
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")),
                                settingsXml("Beta", false, false));
        f.start();
        // Set in capitals after start, so the stored name and the folder "Beta" differ only in
        // case.
        f.state.setActiveProject("BETA");
        QString preselected;
        whenModal([&](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"));
            QCOMPARE(list->count(), 3);
            preselected = list->currentItem()->text();
            // Pick another line and confirm.
            list->setCurrentRow(
                list->row(list->findItems(QStringLiteral("Gamma"), Qt::MatchExactly)[0]));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Open")), Qt::LeftButton);
        QCOMPARE(preselected, QStringLiteral("Beta"));
        QCOMPARE(f.state.projectName(), std::string("Gamma"));
        QCOMPARE(labelText(f, "L_Name_Conf_L2"), QStringLiteral("Gamma"));
    }

    // A double-click on a line of the Open list opens that project at once.
    void openDoubleClickOpensTheProject() {
        Fixture f;
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            QDir().mkpath(f.path(QStringLiteral("PROJECTS/%1").arg(QString::fromLatin1(name))));
        f.start();
        bool stayedOpen = true;
        whenModal([&](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"));
            QListWidgetItem* item = list->findItems(QStringLiteral("Gamma"), Qt::MatchExactly)[0];
            // The helper sends press, release, double-click and release. `stayedOpen` is read
            // right after these events, before `exec()` returns.
            sw::test::doubleClick(list->viewport(), list->visualItemRect(item).center());
            stayedOpen = dialog->isVisible();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Open")), Qt::LeftButton);
        QVERIFY(!stayedOpen);
        QCOMPARE(f.state.projectName(), std::string("Gamma"));
        QCOMPARE(labelText(f, "L_Name_Conf_L2"), QStringLiteral("Gamma"));
    }

    // Enter closes the About box (its OK is the default button).
    void enterClosesAbout() {
        Fixture f;
        f.start();
        int result = -1;
        auto* about = f.find<QDialog>(QStringLiteral("TFAbout"));
        whenModal([&](QWidget* dialog) {
            QCOMPARE(dialog, static_cast<QWidget*>(about));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Info")), Qt::LeftButton);
        // Read after `exec()` has returned. Accepted means Enter triggered the default OK, not a
        // rejection.
        result = about->result();
        QVERIFY(!about->isVisible());
        QCOMPARE(result, int(QDialog::Accepted));
    }

    // A plain file in PROJECTS is not listed; with no folders OK leaves no
    // project active.
    void openWithAnEmptyListLeavesNoProjectActive() {
        Fixture f;
        f.start();
        sw::test::writeTextFile(f.path(QStringLiteral("PROJECTS/readme.txt")), "x");
        QDir().mkpath(f.path(QStringLiteral("PROJECTS/Old")));
        // The project is made active and its folder is then deleted. The list is left with only a
        // plain file, which must not be shown.
        f.state.setActiveProject("Old");
        QDir(f.path(QStringLiteral("PROJECTS/Old"))).removeRecursively();
        int rows = -1;
        whenModal([&](QWidget* dialog) {
            rows = dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"))->count();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Open")), Qt::LeftButton);
        QCOMPARE(rows, 0);
        QVERIFY(!f.state.projectActive());
        QCOMPARE(labelText(f, "L_Name_Conf"), QStringLiteral("None Configuration Opened "));
    }

    // A stored project whose folder was deleted is not opened, but its name
    // is written back at close.
    void deletedLastProjectIsKeptInTheSettings() {
        // The stored project "Gone" has no folder, so start-up opens nothing. Step 2 is then
        // refused with one message. Closing must still write "Gone" and the stored address back.
        Fixture f;
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")),
                                settingsXml("Gone", false, false));
        auto& window = f.start();
        QVERIFY(!f.state.projectActive());
        QCOMPARE(labelText(f, "L_Name_Conf"), QStringLiteral("None Configuration Opened "));
        f.prompter.shown.clear();
        f.window->Btn_Click(f.find<QPushButton>(QStringLiteral("Btn_Prm_Gen")));
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        window.close();
        const QByteArray saved = sw::test::readTextFile(f.path(QStringLiteral("Tessaro.xml")));
        QVERIFY2(saved.contains("<projectname>Gone</projectname>"), saved.constData());
        QVERIFY(saved.contains("<ipaddress>10.0.0.7</ipaddress>"));
    }

    // With its folder present, the stored project is active right after start-up and named in the
    // second project line.
    void lastProjectIsRestoredWhenItsFolderExists() {
        Fixture f;
        QDir().mkpath(f.path(QStringLiteral("PROJECTS/Line 3")));
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")),
                                settingsXml("Line 3", false, false));
        f.start();
        QVERIFY(f.state.projectActive());
        QCOMPARE(labelText(f, "L_Name_Conf_L2"), QStringLiteral("Line 3"));
    }

    // The file is cut off mid-element. Start-up falls back to the default device address, and the
    // captions still load.
    void malformedSettingsStillStartWithDefaults() {
        Fixture f;
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")), "<Conf_Settings><lastproj>");
        auto& window = f.start();
        QCOMPARE(f.state.lastDeviceIp, std::string("192.168.2.205"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("Btn_New"))->text(),
                 QStringLiteral("New Configuration"));
        window.show();
        QVERIFY(window.isVisible());
        // The user hears why the settings were reset.
        QTRY_COMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Warning);
        QVERIFY(QString::fromStdString(f.prompter.shown[0].text)
                    .contains(QStringLiteral("Tessaro.xml")));
    }

    // Steps 3 and 4 and the hidden buttons run the action their editor
    // installed, only while a project is active; without one nothing opens.
    void installedButtonActionsRunBehindTheGuard() {
        // An installed action runs only while a project is active. An empty action is allowed and
        // does nothing, with no message.
        Fixture f;
        f.start();
        QDir().mkpath(f.path(QStringLiteral("PROJECTS/P")));
        f.state.setActiveProject("P");
        QStringList ran;
        f.window->setButtonAction(QStringLiteral("Btn_CreateBin"),
                                  [&]() { ran << QStringLiteral("update"); });
        // A button whose action is empty does nothing.
        f.window->setButtonAction(QStringLiteral("Btn_EtherNetIP_Access"), {});
        f.window->Btn_Click(f.find<QPushButton>(QStringLiteral("Btn_CreateBin")));
        f.window->Btn_Click(f.find<QPushButton>(QStringLiteral("Btn_EtherNetIP_Access")));
        QCOMPARE(ran, QStringList{QStringLiteral("update")});
        QVERIFY(f.prompter.shown.empty());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // All four combinations of the two flags. Only the first row arms the timer.
    void timerIsArmedExactlyWhenBothInternetFlagsAreOn_data() {
        QTest::addColumn<bool>("internet");
        QTest::addColumn<bool>("update");
        QTest::newRow("both on") << true << true;
        QTest::newRow("internet only") << true << false;
        QTest::newRow("update only") << false << true;
        QTest::newRow("both off") << false << false;
    }
    void timerIsArmedExactlyWhenBothInternetFlagsAreOn() {
        QFETCH(bool, internet);
        QFETCH(bool, update);
        Fixture f;
        sw::test::writeTextFile(f.path(QStringLiteral("Tessaro.xml")),
                                settingsXml("", internet, update));
        f.start();
        auto* timer = f.find<QTimer>(QStringLiteral("Timer_Update"));
        QCOMPARE(timer->isActive(), internet && update);
        // The interval is 60000 ms, one minute, whether or not the timer runs.
        QCOMPARE(timer->interval(), 60000);
    }

    // Confirming the options re-arms the timer and saves the settings;
    // cancelling does neither.
    void optionsOkRearmsTheTimerAndSaves() {
        // The first round ends with Cancel, so the timer stays stopped and no settings file is
        // created.
        Fixture f;
        f.start();
        auto* timer = f.find<QTimer>(QStringLiteral("Timer_Update"));
        const QString settings = f.path(QStringLiteral("Tessaro.xml"));

        whenModal([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_En_Con"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_Update"))->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QVERIFY(!timer->isActive());
        QVERIFY(!QFile::exists(settings));

        // OK with both boxes checked starts the timer and writes the settings file.
        whenModal([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_En_Con"))->setChecked(true);
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_Update"))->setChecked(true);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QVERIFY(timer->isActive());
        QVERIFY(sw::test::readTextFile(settings).contains("<enable_update>1</enable_update>"));

        // Only the update box is unchecked here. The internet box keeps the checked state saved by
        // the previous OK, so the file must show internet 1 and update 0.
        whenModal([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("CB_Update"))->setChecked(false);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QVERIFY(!timer->isActive());
        const QByteArray saved = sw::test::readTextFile(settings);
        QVERIFY(saved.contains("<enable_internet>1</enable_internet>"));
        QVERIFY(saved.contains("<enable_update>0</enable_update>"));
    }

    // A settings file that cannot be written is reported with its reason;
    // the window still closes.
    void failedSaveAtCloseIsReported() {
        Fixture f;
        auto& window = f.start();
        window.show();
        // A folder with a child at the settings file's path keeps the file from being written.
        QDir().mkpath(f.path(QStringLiteral("Tessaro.xml/blocker")));
        // `close()` still returns true. The failure comes as exactly one error message that names
        // the settings file.
        QVERIFY(window.close());
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Error);
        QVERIFY(QString::fromStdString(f.prompter.shown[0].text)
                    .contains(QStringLiteral("Tessaro.xml")));
        QVERIFY(!window.isVisible());
    }

    // The About box must show its four identity texts at a fixed size of 425 by 148. Accepting it
    // lets the click return.
    void aboutShowsTheFixedIdentity() {
        Fixture f;
        f.start();
        QStringList texts;
        whenModal([&](QWidget* dialog) {
            for (const char* name : {"Label9", "Label10", "Label12", "Label2"})
                texts << dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
            QCOMPARE(dialog->size(), QSize(425, 148));
            qobject_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Info")), Qt::LeftButton);
        QCOMPARE(texts,
                 (QStringList{
                     QStringLiteral("SW93172"), QStringLiteral("1.007"), QStringLiteral("MN93172"),
                     QStringLiteral("EtherNet/IP Master / Modbus TCP Slave - Converter")}));
    }
};

// Creates the application object and runs every private slot. Data-driven slots run once per row
// added by their `_data` function.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// Step 4 driven from the main window: the question about parameters never
// saved, the image built first, the update dialog laid out and pre-filled,
// the files to transfer checked, the device check against doubles and
// against 127.0.0.1, and the whole update run with a stand-in updater and
// its result.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/pargen/par_gen.h"
#include "core/update/device_check.h"
#include "core/update/echo_client.h"
#include "core/update/updater_file.h"
#include "gui/app/message_box_prompter.h"
#include "gui/update/boot_dialog.h"
#include "gui_test_support.h"

using namespace std::chrono_literals;
using sw::test::Fixture;
using sw::test::whenModal;
using sw::update::EchoOutcome;

namespace {

// Time of the device check that moves 400 ms with every pause, so a device
// that never answers is given up after a dozen requests at once.
class AttemptClock : public sw::update::CheckClock {
public:
    std::chrono::milliseconds now() override { return now_.load(); }
    void pause(std::chrono::milliseconds) override { now_ = now_.load() + 400ms; }

private:
    std::atomic<std::chrono::milliseconds> now_{0ms};
};

// A device that answers every request in the same way, after a short real
// delay so the window gets its turn while the check runs.
class FixedDevice : public sw::update::EchoClient {
public:
    FixedDevice(EchoOutcome outcome, std::atomic<int>& requests)
        : outcome_(std::move(outcome)), requests_(requests) {}
    EchoOutcome echo(std::string_view host, std::string_view payload,
                     std::chrono::milliseconds) override {
        ++requests_;
        if (host != payload) return EchoOutcome::failed("the echo data is not the address");
        std::this_thread::sleep_for(20ms);
        return outcome_;
    }

private:
    EchoOutcome outcome_;
    std::atomic<int>& requests_;
};

// A started program with an active project "P" whose communication
// parameters are saved, whose last device address comes from the settings
// file, and the firmware file in its place.
struct UpdateFixture : Fixture {
    explicit UpdateFixture(const char* lastAddress = "10.0.0.7") {
        QDir().mkpath(path(QStringLiteral("PROJECTS/P/bin")));
        sw::test::writeTextFile(
            path(QStringLiteral("Tessaro.xml")),
            QByteArray("<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
                       "<lastipadd><ipaddress>") +
                lastAddress + "</ipaddress></lastipadd></Conf_Settings>");
        start();
        boot = window->findChild<sw::gui::TFBoot*>(QStringLiteral("TFBoot"));
        QVERIFY(
            static_cast<bool>(sw::pargen::writeParGen(sw::pargen::ParGen(), state.files().parGen)));
        sw::test::writeTextFile(firmware(), "firmware");
    }

    // Every echo request gets `outcome`; the check runs on the attempt clock.
    void useDevice(EchoOutcome outcome) {
        boot->setEchoClientFactory(
            [this, outcome]() { return std::make_unique<FixedDevice>(outcome, requests); });
        boot->setCheckClock(std::make_unique<AttemptClock>());
    }

    // Presses Step 4 and runs `action` on the update dialog; returns whether
    // it opened.
    bool step4(const std::function<void(QDialog*)>& action) {
        bool opened = false;
        whenModal([&](QWidget* dialog) {
            opened = dialog->objectName() == QLatin1String("TFBoot");
            auto* form = qobject_cast<QDialog*>(dialog);
            if (opened) action(form);
            if (form->isVisible()) form->reject();
        });
        QTest::mouseClick(find<QPushButton>(QStringLiteral("Btn_CreateBin")), Qt::LeftButton);
        return opened;
    }

    QString updaterFile() const { return path(QStringLiteral("Ethernet_Update.xml")); }
    QString image() const { return path(QStringLiteral("PROJECTS/P/bin/bank.bin")); }
    QString firmware() const { return path(QStringLiteral("MASTER/Sim93172.sim")); }

    sw::gui::TFBoot* boot = nullptr;
    std::atomic<int> requests{0};
};

QStringList addressFields(QWidget* dialog) {
    QStringList texts;
    for (int i = 1; i <= 4; ++i)
        texts << dialog->findChild<QLineEdit*>(QStringLiteral("E_IP%1").arg(i))->text();
    return texts;
}

QComboBox* optionList(QWidget* dialog) {
    return dialog->findChild<QComboBox*>(QStringLiteral("CB_Update_Options"));
}

QCheckBox* readBackBox(QWidget* dialog) {
    return dialog->findChild<QCheckBox*>(QStringLiteral("CB_Update_Option_Read_Back"));
}

void clickUpdate(QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Update")),
                      Qt::LeftButton);
}

// Places the stand-in updater in the application folder under the updater's
// own name.
void installUpdater(const Fixture& f) {
    const QString target = QString::fromStdString(
        sw::update::updaterProgramPath(f.state.applicationFolder()).string());
    QFile::remove(target);
    QVERIFY(QFile::copy(QStringLiteral(SW_TEST_UPDATER), target));
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
}

// The texts the busy indicator showed while the update ran, and how many
// times the event loop got its turn meanwhile.
struct BusyWatch {
    QStringList texts;
    int ticks = 0;
};

// Clicks Update with the stand-in updater in place and the device answering,
// watching the busy indicator meanwhile.
BusyWatch runUpdate(QWidget* dialog) {
    BusyWatch watch;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != QLatin1String("BusyIndicator")) return;
        ++watch.ticks;
        const QString text = modal->findChild<QLabel*>(QStringLiteral("L_Busy"))->text();
        if (!watch.texts.contains(text)) watch.texts << text;
    });
    watcher.start(10);
    clickUpdate(dialog);
    return watch;
}

}  // namespace

class UpdateDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The updater's output (or a file name) that looks like markup is shown
    // as it is, not rendered.
    void messageBoxesShowPlainText() {
        sw::gui::MessageBoxPrompter prompter;
        const QString text = QStringLiteral("Failed: <b>bank.bin</b> &amp; <i>firmware</i>");
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            shown = box->text();
            format = box->textFormat();
            box->accept();
        });
        prompter.show(sw::Message{sw::MessageKind::Error, text.toStdString()});
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }

    // Step 4 writes the image first, then opens the dialog laid out in its
    // bands with the texts of the string table and the stored address.
    void step4BuildsTheImageThenOpensTheDialog() {
        UpdateFixture f;
        QVERIFY(!QFile::exists(f.image()));
        bool imageBeforeDialog = false;
        QVERIFY(f.step4([&](QDialog* dialog) {
            imageBeforeDialog = QFile::exists(f.image());
            QCOMPARE(dialog->size(), QSize(449, 230));
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            const std::pair<const char*, int> bands[] = {
                {"P_Title", 69}, {"P_IP_Address", 49}, {"P_Options", 72}, {"P_Button", 40}};
            int top = 0;
            for (const auto& [name, height] : bands) {
                auto* band = dialog->findChild<QWidget*>(QString::fromLatin1(name));
                QCOMPARE(band->geometry(), QRect(0, top, 449, height));
                top += height;
            }
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("L_SW_Code"))->text(),
                     QStringLiteral("SW93172"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("L_SW_Desc"))->text(),
                     QStringLiteral("Update Device Using the Ethernet Port"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("L_IP_Address"))->text(),
                     QStringLiteral("Insert the IP Address of Device"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("L_Update_Option"))->text(),
                     QStringLiteral("Select Update Options"));
            QCOMPARE(addressFields(dialog), (QStringList{"10", "0", "0", "7"}));
            const char* hints[] = {"first", "second", "third", "fourth"};
            for (int i = 1; i <= 4; ++i) {
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("E_IP%1").arg(i));
                QCOMPARE(field->width(), 41);
                QCOMPARE(field->toolTip(), QStringLiteral("Insert %1 byte of IP Address")
                                               .arg(QLatin1String(hints[i - 1])));
            }
            QComboBox* options = optionList(dialog);
            QVERIFY(!options->isEditable());
            QCOMPARE(options->count(), 3);
            QCOMPARE(options->itemText(0), QStringLiteral("Firmware + Configuration"));
            QCOMPARE(options->itemText(1), QStringLiteral("Firmware"));
            QCOMPARE(options->itemText(2), QStringLiteral("Configuration"));
            QCOMPARE(options->currentIndex(), 0);
            QCOMPARE(options->toolTip(), QStringLiteral("Select the operation to do in update"));
            QCOMPARE(readBackBox(dialog)->text(), QStringLiteral("Read Back"));
            QVERIFY(readBackBox(dialog)->isChecked());
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"));
            auto* update = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Update"));
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            QCOMPARE(cancel->width(), 110);
            QCOMPARE(cancel->toolTip(), QStringLiteral("Exit without to do the Update"));
            QCOMPARE(update->text(), QStringLiteral("Execute Update Firmware"));
            QCOMPARE(update->width(), 228);
            QCOMPARE(update->toolTip(), QStringLiteral("Start the update of Device"));
            QVERIFY(cancel->x() < update->x());
            // The first address field has the focus with its text selected.
            auto* first = dialog->findChild<QLineEdit*>(QStringLiteral("E_IP1"));
            QCOMPARE(dialog->focusWidget(), first);
            QCOMPARE(first->selectedText(), QStringLiteral("10"));
            QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }));
        QVERIFY(imageBeforeDialog);
        QVERIFY(f.prompter.shown.empty());
        QVERIFY(!QFile::exists(f.updaterFile()));
    }

    // A stored address is proposed only when it is an address; otherwise the
    // fields keep what they hold ("0" at the first showing).
    void storedAddressIsProposedOnlyWhenValid_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("fields");
        const QStringList zeros{"0", "0", "0", "0"};
        QTest::newRow("address") << QByteArray("192.168.2.205")
                                 << QStringList{"192", "168", "2", "205"};
        QTest::newRow("part above 255") << QByteArray("192.168.2.256") << zeros;
        QTest::newRow("three parts") << QByteArray("192.168.2") << zeros;
        QTest::newRow("empty") << QByteArray("") << zeros;
    }
    void storedAddressIsProposedOnlyWhenValid() {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, fields);
        UpdateFixture f(stored.constData());
        QStringList shown;
        QVERIFY(f.step4([&](QDialog* dialog) { shown = addressFields(dialog); }));
        QCOMPARE(shown, fields);
    }

    // A "." moves to the next address field and never enters one; in the
    // fourth field it does nothing.
    void pointKeyMovesToTheNextAddressField() {
        UpdateFixture f;
        QVERIFY(f.step4([&](QDialog* dialog) {
            for (const QChar c : QStringLiteral("127.0.0.1."))
                QTest::keyClick(dialog->focusWidget(), c.toLatin1());
            QCOMPARE(addressFields(dialog), (QStringList{"127", "0", "0", "1"}));
            QCOMPARE(dialog->focusWidget(), dialog->findChild<QLineEdit*>(QStringLiteral("E_IP4")));
        }));
    }

    // A device that never answers: warning 1036, nothing remembered, no file,
    // no updater. While the check runs the window keeps handling its events
    // and the dialog takes no input and cannot be closed.
    void deviceThatNeverAnswersIsReportedAsNotFound() {
        UpdateFixture f;
        f.useDevice(EchoOutcome::timeout());
        installUpdater(f);
        int ticksWhileChecking = 0;
        bool inputRefused = true;
        bool stayedOpen = true;
        QVERIFY(f.step4([&](QDialog* dialog) {
            optionList(dialog)->setCurrentIndex(2);
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&]() {
                if (!f.boot->checking()) return;
                ++ticksWhileChecking;
                inputRefused &=
                    !dialog->findChild<QPushButton*>(QStringLiteral("Btn_Update"))->isEnabled() &&
                    !dialog->findChild<QLineEdit*>(QStringLiteral("E_IP1"))->isEnabled();
                dialog->close();
                f.boot->reject();
                stayedOpen &= dialog->isVisible();
            });
            watcher.start(5);
            clickUpdate(dialog);
            watcher.stop();
            QVERIFY(dialog->isVisible());
            QCOMPARE(f.boot->ping_res(), 2);
        }));
        QVERIFY(ticksWhileChecking > 0);
        QVERIFY(inputRefused);
        QVERIFY(stayedOpen);
        QVERIFY(f.requests > 1);
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Warning);
        QCOMPARE(f.prompter.shown[0].text, std::string("Device Not Found!"));
        QCOMPARE(f.state.lastDeviceIp, std::string("10.0.0.7"));
        QCOMPARE(f.state.rememberedUpdateOption, 0);
        QVERIFY(!QFile::exists(f.updaterFile()));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("test_updater_run.txt"))));
    }

    // An echo client that cannot send: error 1037 with the system's reason on
    // a second line.
    void echoClientFailureShowsTheReason() {
        UpdateFixture f;
        f.useDevice(EchoOutcome::failed("Operation not permitted"));
        QVERIFY(f.step4([&](QDialog* dialog) { clickUpdate(dialog); }));
        QCOMPARE(f.requests.load(), 1);
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Error);
        QCOMPARE(f.prompter.shown[0].text,
                 std::string("Error!!! Check the Ip Address\nOperation not permitted"));
        QCOMPARE(f.state.lastDeviceIp, std::string("10.0.0.7"));
        QVERIFY(!QFile::exists(f.updaterFile()));
    }

    // An updater that cannot be started is an error that names it and says
    // why; the device had answered, so the address and the file are already
    // there.
    void updaterThatCannotBeStartedSaysWhy_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("the file does not exist");
        // Executable, but not a program the system can run.
        QTest::newRow("not a program") << QByteArray("\x01\x02 not a program")
                                       << QString::fromLocal8Bit(std::strerror(ENOEXEC));
    }
    void updaterThatCannotBeStartedSaysWhy() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        UpdateFixture f;
        f.useDevice(EchoOutcome::reply(9));
        const QString program = QString::fromStdString(
            sw::update::updaterProgramPath(f.state.applicationFolder()).string());
        if (!content.isEmpty()) {
            sw::test::writeTextFile(program, content);
            QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        }
        QVERIFY(f.step4([&](QDialog* dialog) { clickUpdate(dialog); }));
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Error);
        const QString text = QString::fromStdString(f.prompter.shown[0].text);
        QVERIFY2(text.startsWith(QStringLiteral("The updater could not be started.\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(program), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(f.requests.load(), 2);
        QVERIFY(QFile::exists(f.updaterFile()));
    }

    // Without a saved ParGen.xml the image would carry the builder's default
    // addresses: Step 4 asks first, naming them. No builds nothing and opens
    // nothing; Yes goes on as before.
    void unsavedParametersAreAskedAboutBeforeTheBuild_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void unsavedParametersAreAskedAboutBeforeTheBuild() {
        QFETCH(bool, answer);
        UpdateFixture f;
        QVERIFY(QFile::remove(f.path(QStringLiteral("PROJECTS/P/ParGen.xml"))));
        f.prompter.answers.push_back(answer);
        bool opened = false;
        QTimer::singleShot(0, [&]() {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = modal->objectName() == QLatin1String("TFBoot");
                modal->reject();
            }
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_CreateBin")), Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(f.prompter.asked.size(), std::size_t{1});
        const std::string& question = f.prompter.asked[0].text;
        QCOMPARE(f.prompter.asked[0].kind, sw::MessageKind::Question);
        for (const char* expected :
             {"never saved", "EtherNet/IP Master: IP Address 0.0.0.0",
              "Modbus TCP Slave: IP Address 192.168.2.205, SubNet Mask 255.255.255.0",
              "Port 10001"}) {
            QVERIFY2(question.find(expected) != std::string::npos, question.c_str());
        }
        QCOMPARE(opened, answer);
        QCOMPARE(QFile::exists(f.image()), answer);
        QVERIFY(f.prompter.shown.empty());
    }

    // A file the updater file would name is missing: the error names it and
    // nothing starts, neither the device check nor the updater.
    void missingFileToTransferStopsTheUpdate_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("removeFirmware");
        QTest::addColumn<bool>("removeImage");
        QTest::addColumn<QStringList>("named");
        const QString firmware = QStringLiteral("MASTER/Sim93172.sim");
        const QString image = QStringLiteral("PROJECTS/P/bin/bank.bin");
        QTest::newRow("firmware option, no firmware")
            << 1 << true << false << QStringList{firmware};
        QTest::newRow("both, no firmware") << 0 << true << false << QStringList{firmware};
        QTest::newRow("configuration option, no image") << 2 << false << true << QStringList{image};
        QTest::newRow("both, neither") << 0 << true << true << QStringList{firmware, image};
    }
    void missingFileToTransferStopsTheUpdate() {
        QFETCH(int, option);
        QFETCH(bool, removeFirmware);
        QFETCH(bool, removeImage);
        QFETCH(QStringList, named);
        UpdateFixture f;
        f.useDevice(EchoOutcome::reply(9));
        installUpdater(f);
        QVERIFY(f.step4([&](QDialog* dialog) {
            if (removeFirmware) QVERIFY(QFile::remove(f.firmware()));
            if (removeImage) QVERIFY(QFile::remove(f.image()));
            optionList(dialog)->setCurrentIndex(option);
            clickUpdate(dialog);
            QVERIFY(dialog->isVisible());
        }));
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Error);
        const QString text = QString::fromStdString(f.prompter.shown[0].text);
        QVERIFY2(
            text.startsWith(QStringLiteral("The update cannot start: this file does not exist:")),
            qPrintable(text));
        for (const QString& file : named)
            QVERIFY2(text.contains(QDir::toNativeSeparators(f.path(file))), qPrintable(text));
        QCOMPARE(text.count(QLatin1Char('\n')), named.size());
        QCOMPARE(f.requests.load(), 0);
        QCOMPARE(f.state.lastDeviceIp, std::string("10.0.0.7"));
        QVERIFY(!QFile::exists(f.updaterFile()));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("test_updater_run.txt"))));
    }

    // When the updater ends the dialog says how: done, or failed with the
    // exit code and what the updater wrote; while it runs the busy indicator
    // says in words what happens (not the updater's path) and the event loop
    // keeps running.
    void updaterResultIsShown_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("stdOut");
        QTest::addColumn<QByteArray>("stdErr");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("done") << 0 << QByteArray("transferred 4096 bytes\n") << QByteArray()
                              << int(sw::MessageKind::Information)
                              << QStringLiteral(
                                     "The update has finished: the updater reported "
                                     "success.");
        QTest::newRow("failed with output")
            << 3 << QByteArray("erasing bank 2\n") << QByteArray("no answer on port 2008\n")
            << int(sw::MessageKind::Error)
            << QStringLiteral(
                   "The update failed: the updater ended with exit code 3\n\n"
                   "Output of the updater:\nerasing bank 2\nno answer on port 2008");
        QTest::newRow("failed silently")
            << 1 << QByteArray() << QByteArray() << int(sw::MessageKind::Error)
            << QStringLiteral("The update failed: the updater ended with exit code 1");
    }
    void updaterResultIsShown() {
        QFETCH(int, exitCode);
        QFETCH(QByteArray, stdOut);
        QFETCH(QByteArray, stdErr);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        UpdateFixture f;
        f.useDevice(EchoOutcome::reply(9));
        installUpdater(f);
        sw::test::writeTextFile(f.path(QStringLiteral("test_updater_exit_code")),
                                QByteArray::number(exitCode));
        sw::test::writeTextFile(f.path(QStringLiteral("test_updater_sleep_ms")), "200");
        if (!stdOut.isEmpty())
            sw::test::writeTextFile(f.path(QStringLiteral("test_updater_stdout")), stdOut);
        if (!stdErr.isEmpty())
            sw::test::writeTextFile(f.path(QStringLiteral("test_updater_stderr")), stdErr);
        BusyWatch busy;
        QVERIFY(f.step4([&](QDialog* dialog) {
            optionList(dialog)->setCurrentIndex(2);
            busy = runUpdate(dialog);
            QVERIFY(dialog->isVisible());
        }));
        QVERIFY(QFile::exists(f.path(QStringLiteral("test_updater_run.txt"))));
        QVERIFY2(busy.ticks > 3, "the event loop must run while the updater does");
        QCOMPARE(busy.texts, QStringList{QStringLiteral("Updating the device 10.0.0.7 "
                                                        "(Configuration)\nPlease wait until the "
                                                        "updater has finished.")});
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(int(f.prompter.shown[0].kind), kind);
        QCOMPARE(QString::fromStdString(f.prompter.shown[0].text), expected);
    }

    // An updater still running at the end of the wait is reported as such
    // (it goes on by itself); the dialog does not call it done.
    void updaterStillRunningAtTheLimitIsReported() {
        UpdateFixture f;
        f.useDevice(EchoOutcome::reply(9));
        installUpdater(f);
        sw::test::writeTextFile(f.path(QStringLiteral("test_updater_sleep_ms")), "1500");
        f.boot->setUpdaterWaitLimit(1000ms);
        QVERIFY(f.step4([&](QDialog* dialog) { clickUpdate(dialog); }));
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Warning);
        QVERIFY2(
            f.prompter.shown[0].text.find("still running after 1 seconds") != std::string::npos,
            f.prompter.shown[0].text.c_str());
    }

    // A project document that cannot be read stops Step 4: the reason is
    // shown, no image is written and the dialog does not open.
    void unreadableDocumentStopsStep4() {
        UpdateFixture f;
        sw::test::writeTextFile(f.path(QStringLiteral("PROJECTS/P/ParGen.xml")), "<Par_Gen><IP");
        bool opened = false;
        // Runs inside the dialog's event loop should it open, or at the wait below.
        QTimer::singleShot(0, [&]() {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                modal->reject();
            }
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_CreateBin")), Qt::LeftButton);
        QTest::qWait(20);
        QVERIFY(!opened);
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Error);
        QVERIFY(QString::fromStdString(f.prompter.shown[0].text)
                    .contains(QStringLiteral("ParGen.xml")));
        QVERIFY(!QFile::exists(f.image()));
    }

    // What the image has to leave out is shown before the dialog opens.
    void leftOutRowsAreShownBeforeTheDialog() {
        UpdateFixture f;
        QByteArray rules = "<EtherNetIP_Master_Access>";
        for (int row = 1; row <= 11; ++row) rules += "<row Enable=\"Y\"/>";
        rules += "</EtherNetIP_Master_Access>";
        sw::test::writeTextFile(f.path(QStringLiteral("PROJECTS/P/EtherNetIP_Master_Rules.xml")),
                                rules);
        std::size_t shownBeforeOpening = 0;
        QVERIFY(f.step4([&](QDialog*) { shownBeforeOpening = f.prompter.shown.size(); }));
        QCOMPARE(shownBeforeOpening, std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Warning);
        QVERIFY2(f.prompter.shown[0].text.find("row 11") != std::string::npos,
                 f.prompter.shown[0].text.c_str());
        QVERIFY(QFile::exists(f.image()));
    }

    // The whole road against 127.0.0.1: the real device check, the updater
    // file, the updater run behind a modal busy indicator, the remembered
    // entries, and the address stored at close.
    void updateAgainstTheLoopbackAddress() {
        std::string reason;
        if (!sw::update::systemEchoPermitted(&reason))
            QSKIP(qPrintable(QStringLiteral("ICMP echo is not permitted here: ") +
                             QString::fromStdString(reason)));
        UpdateFixture f;
        installUpdater(f);
        sw::test::writeTextFile(f.path(QStringLiteral("test_updater_sleep_ms")), "300");
        QStringList modalWhileRunning;
        QVERIFY(f.step4([&](QDialog* dialog) {
            QCOMPARE(dialog->focusWidget(), dialog->findChild<QLineEdit*>(QStringLiteral("E_IP1")));
            for (const QChar c : QStringLiteral("127.0.0.1"))
                QTest::keyClick(dialog->focusWidget(), c.toLatin1());
            optionList(dialog)->setCurrentIndex(2);
            readBackBox(dialog)->setChecked(false);
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&]() {
                if (QWidget* modal = QApplication::activeModalWidget();
                    modal != nullptr && modal != dialog &&
                    !modalWhileRunning.contains(modal->objectName()))
                    modalWhileRunning << modal->objectName();
            });
            watcher.start(20);
            clickUpdate(dialog);
            watcher.stop();
            // The dialog stays open after the run.
            QVERIFY(dialog->isVisible());
        }));
        // The only message is the result.
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Information);
        QCOMPARE(modalWhileRunning, QStringList{QStringLiteral("BusyIndicator")});

        // The updater ran once, without arguments, and found the file.
        const QByteArray run =
            sw::test::readTextFile(f.path(QStringLiteral("test_updater_run.txt")));
        QVERIFY2(run.startsWith("arguments=0\n"), run.constData());
        sw::update::UpdaterFileRequest expected;
        expected.deviceAddress = "127.0.0.1";
        expected.option = sw::update::UpdateOption::Configuration;
        expected.readBack = false;
        expected.appDir = f.state.applicationFolder();
        expected.projectDir = f.state.projectFolder();
        const QByteArray seen =
            sw::test::readTextFile(f.path(QStringLiteral("Ethernet_Update.seen.xml")));
        QCOMPARE(seen, QByteArray::fromStdString(sw::update::updaterFileXml(expected)));
        QVERIFY(seen.contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
        QVERIFY(seen.contains("<Ope_Read_Back>0</Ope_Read_Back>"));
        QVERIFY(QFile::exists(f.image()));

        // Remembered for this run of the program, and the address at close.
        QCOMPARE(f.state.lastDeviceIp, std::string("127.0.0.1"));
        int option = -1;
        bool readBack = true;
        QStringList fields;
        QVERIFY(f.step4([&](QDialog* dialog) {
            option = optionList(dialog)->currentIndex();
            readBack = readBackBox(dialog)->isChecked();
            fields = addressFields(dialog);
        }));
        QCOMPARE(option, 2);
        QVERIFY(!readBack);
        QCOMPARE(fields, (QStringList{"127", "0", "0", "1"}));
        f.window->close();
        QVERIFY(sw::test::readTextFile(f.path(QStringLiteral("Tessaro.xml")))
                    .contains("<ipaddress>127.0.0.1</ipaddress>"));
    }
};

QTEST_MAIN(UpdateDialogTest)
#include "update_dialog_test.moc"

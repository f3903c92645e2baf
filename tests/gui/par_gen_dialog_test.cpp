// The communication parameters dialog driven by its field names: defaults,
// the fixed EtherNet/IP port, validation order and messages, the "." key
// moving between address bytes, OK writing and Cancel not writing.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "gui_test_support.h"

using sw::test::Fixture;
using sw::test::whenModal;

namespace {

// A started program with an active project.
struct ProjectFixture : Fixture {
    // Starts the program and creates the folder PROJECTS/P before selecting it, so the project
    // exists when it becomes active. No ParGen.xml is written, which lets the tests see the
    // defaults and check whether OK created the file.
    ProjectFixture() {
        start();
        QDir().mkpath(path(QStringLiteral("PROJECTS/P")));
        state.setActiveProject("P");
    }
    // This is the one document the dialog reads and writes; the tests check whether it exists to
    // tell whether OK saved.
    QString parGenPath() const { return path(QStringLiteral("PROJECTS/P/ParGen.xml")); }

    // Opens the dialog with Step 2 and runs `action` on it.
    void withDialog(const std::function<void(QDialog*)>& action) {
        // Stays false when no modal dialog appears, so the QVERIFY after the click fails instead
        // of the test passing without having looked at anything.
        bool ran = false;
        // The handler is set up before the click below so it is waiting when the dialog opens; ran
        // is checked only after the click returns.
        whenModal([&](QWidget* dialog) {
            ran = true;
            auto* form = qobject_cast<QDialog*>(dialog);
            action(form);
            // Closes the dialog when the action left it open, for example after OK was refused by
            // validation, so the click can return and the next test starts without the dialog.
            if (form->isVisible()) form->reject();
        });
        QTest::mouseClick(find<QPushButton>(QStringLiteral("Btn_Prm_Gen")), Qt::LeftButton);
        QVERIFY(ran);
    }
};

// Looks up a line edit of the dialog by object name. On a missing name it logs a warning naming it
// and returns null, so a renamed field shows up in the log.
QLineEdit* edit(QWidget* dialog, const QString& name) {
    auto* field = dialog->findChild<QLineEdit*>(name);
    if (field == nullptr) qWarning("no field %s", qPrintable(name));
    return field;
}

// The check-box counterpart of edit, taking a Latin-1 name so the tests can pass plain string
// literals from a list; unlike edit it gives no warning.
QCheckBox* box(QWidget* dialog, const char* name) {
    return dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
}

// Clicks OK with a real mouse event, so validation and saving run just as for a user.
void clickOk(QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
}

// Types into whichever field has the focus, key by key, as a user would.
void typeIntoFocus(QWidget* dialog, const QString& text) {
    // The focus widget is asked for again before every key, so when a key moves the focus (the "."
    // in an address byte) the following keys go to the new field. Each character goes through
    // toLatin1, so the text is expected to be plain ASCII.
    for (const QChar c : text) QTest::keyClick(dialog->focusWidget(), c.toLatin1());
}

// Reads the four byte fields named prefix plus 1 to 4, in that order. For the prefix
// "E_ModbusTCPSlave_IP" these are E_ModbusTCPSlave_IP1 to E_ModbusTCPSlave_IP4.
QStringList bytes(QWidget* dialog, const QString& prefix) {
    QStringList values;
    for (int i = 1; i <= 4; ++i) values << edit(dialog, prefix + QString::number(i))->text();
    return values;
}

}  // namespace

class ParGenDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Nothing is edited and withDialog closes the dialog by reject, so the values seen are those
    // the dialog offers for a project without a saved document.
    void newProjectShowsTheDefaults() {
        ProjectFixture f;
        f.withDialog([](QDialog* dialog) {
            const QStringList ip{"192", "168", "0", "6"}, mask{"255", "255", "255", "0"},
                gateway{"192", "168", "0", "1"};
            QCOMPARE(bytes(dialog, QStringLiteral("E_ModbusTCPSlave_IP")), ip);
            QCOMPARE(bytes(dialog, QStringLiteral("E_ModbusTCPSlave_SM")), mask);
            QCOMPARE(bytes(dialog, QStringLiteral("E_ModbusTCPSlave_GAT")), gateway);
            QCOMPARE(edit(dialog, QStringLiteral("E_ModbusTCPSlave_Port"))->text(),
                     QStringLiteral("502"));
            QCOMPARE(bytes(dialog, QStringLiteral("E_EtherNetIP_Master_IP")),
                     (QStringList{"192", "168", "0", "5"}));
            QCOMPARE(bytes(dialog, QStringLiteral("E_EtherNetIP_Master_SM")), mask);
            QCOMPARE(bytes(dialog, QStringLiteral("E_EtherNetIP_Master_GAT")), gateway);
            auto* port = edit(dialog, QStringLiteral("E_EtherNetIP_Master_Port"));
            QCOMPARE(port->text(), QStringLiteral("44818"));
            // The EtherNet/IP port is shown but cannot be edited.
            QVERIFY(!port->isEnabled());
            for (const char* name : {"CB_ModbusTCPSlave_En_GAT", "CB_ModbusTCPSlave_ReadInput",
                                     "CB_EtherNetIP_Master_GAT"})
                QVERIFY2(!box(dialog, name)->isChecked(), name);
            // Texts and hints from the string table.
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Set Communication"));
            QCOMPARE(edit(dialog, QStringLiteral("E_ModbusTCPSlave_IP1"))->toolTip(),
                     QStringLiteral("Insert First byte of IP Address"));
            QCOMPARE(box(dialog, "CB_ModbusTCPSlave_ReadInput")->text(),
                     QStringLiteral("Read with Input Register / Status Function"));
        });
        // Opening and rejecting the dialog must not create the document.
        QVERIFY(!QFile::exists(f.parGenPath()));
    }

    // The Modbus TCP Slave panel stands first, the EtherNet/IP Master panel
    // directly below it.
    void panelsInOrderAndWidthFixed() {
        // Geometry is read inside the action, while the dialog is shown and laid out.
        ProjectFixture f;
        f.withDialog([](QDialog* dialog) {
            auto* modbus = dialog->findChild<QWidget*>(QStringLiteral("CP_Modbus_TCP_Slave"));
            auto* enip = dialog->findChild<QWidget*>(QStringLiteral("CP_EtherNetIP_Master"));
            // The y values are relative to the parent. So 0 means the Modbus panel starts at the
            // top, and the EtherNet/IP panel begins exactly where the Modbus one ends.
            QCOMPARE(modbus->y(), 0);
            QCOMPARE(enip->y(), modbus->y() + modbus->height());
            // The heights, the dialog width and the button rectangles are pinned to exact pixel
            // values; any change to the layout means updating these numbers.
            QCOMPARE(modbus->height(), 177);
            QCOMPARE(enip->height(), 150);
            QCOMPARE(dialog->width(), 460);
            QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK"))->geometry(),
                     QRect(217, 6, 110, 28));
            QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->geometry(),
                     QRect(335, 6, 110, 28));
            // Asking for 700 by 400 keeps the width at 460 while the height follows, so only the
            // width is fixed.
            dialog->resize(700, 400);
            QCOMPARE(dialog->width(), 460);
            QCOMPARE(dialog->height(), 400);
        });
    }

    // Each row sets fields, ticks boxes and presses OK once. The expected message is the first
    // failure only, and an empty message means OK must succeed. The rows show that 10000 and
    // values outside 0 to 65535 are refused while 0x10 passes, and that the EtherNet/IP panel is
    // checked before the Modbus port.
    void validationStopsAtTheFirstFailure_data() {
        QTest::addColumn<QStringList>("edits");  // pairs of object name, text
        QTest::addColumn<QStringList>("ticks");  // check boxes to tick
        QTest::addColumn<QString>("message");    // empty: accepted
        const QString port = QStringLiteral("E_ModbusTCPSlave_Port");
        QTest::newRow("port 10000") << QStringList{port, "10000"} << QStringList{}
                                    << "Error Modbus TCP Slave!! Port must be between 0 and 65535, "
                                       "and different from 10000";
        QTest::newRow("port 65536") << QStringList{port, "65536"} << QStringList{}
                                    << "Error Modbus TCP Slave!! Port must be between 0 and 65535, "
                                       "and different from 10000";
        QTest::newRow("port -1") << QStringList{port, "-1"} << QStringList{}
                                 << "Error Modbus TCP Slave!! Port must be between 0 and 65535, "
                                    "and different from 10000";
        // Row names are built from the values, for example "port 9999"; each of these must save
        // without a message.
        for (const char* ok : {"9999", "10001", "0", "65535", "0x10"})
            QTest::newRow(qPrintable(QStringLiteral("port %1").arg(QLatin1String(ok))))
                << QStringList{port, QString::fromLatin1(ok)} << QStringList{} << QString();
        // An empty IP byte is refused like an out-of-range one, under its byte number 3.
        QTest::newRow("empty IP byte")
            << QStringList{"E_ModbusTCPSlave_IP3", ""} << QStringList{}
            << "Error Modbus TCP Slave!! IP Address 3 must be between 0 and 255";
        // The Modbus port 10000 is also wrong, yet the message names the EtherNet/IP IP byte, so
        // that check runs first.
        QTest::newRow("EtherNet/IP first, then the port")
            << QStringList{port, "10000", "E_EtherNetIP_Master_IP1", "256"} << QStringList{}
            << "Error EtherNet/IP Master!! IP Address 1 must be between 0 and 255";
        // An out-of-range gateway byte passes while the gateway box is unticked; the next row
        // ticks the box and gets the gateway message.
        QTest::newRow("gateway checked only when ticked")
            << QStringList{"E_ModbusTCPSlave_GAT2", "300"} << QStringList{} << QString();
        QTest::newRow("gateway ticked")
            << QStringList{"E_ModbusTCPSlave_GAT2", "300"}
            << QStringList{"CB_ModbusTCPSlave_En_GAT"}
            << "Error Modbus TCP Slave!! Gateway IP 2 must be between 0 and 255";
        // Letters are refused in a mask byte, while the port row "0x10" above passes.
        QTest::newRow("mask byte letters")
            << QStringList{"E_EtherNetIP_Master_SM4", "ff"} << QStringList{}
            << "Error EtherNet/IP Master!! SUBNET Mask 4 must be between 0 and 255";
    }
    void validationStopsAtTheFirstFailure() {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, ticks);
        QFETCH(QString, message);
        ProjectFixture f;
        bool stayedOpen = false;
        f.withDialog([&](QDialog* dialog) {
            // Consumes the edits as name and text pairs; because of the i + 1 bound, an odd last
            // entry would be skipped.
            for (int i = 0; i + 1 < edits.size(); i += 2)
                edit(dialog, edits[i])->setText(edits[i + 1]);
            for (const QString& tick : ticks) dialog->findChild<QCheckBox*>(tick)->setChecked(true);
            clickOk(dialog);
            // Read inside the action, before withDialog rejects a dialog that is still open.
            stayedOpen = dialog->isVisible();
        });
        // Success means no message, a closed dialog and a written document. Failure means exactly
        // one error message with the expected text, the dialog still open and no document.
        if (message.isEmpty()) {
            QVERIFY(f.prompter.shown.empty());
            QVERIFY(!stayedOpen);
            QVERIFY(QFile::exists(f.parGenPath()));
        } else {
            QCOMPARE(f.prompter.shown.size(), std::size_t{1});
            QCOMPARE(f.prompter.shown[0].kind, sw::MessageKind::Error);
            QCOMPARE(QString::fromStdString(f.prompter.shown[0].text), message);
            QVERIFY(stayedOpen);
            QVERIFY(!QFile::exists(f.parGenPath()));
        }
    }

    // OK writes the fields as typed; the next showing reads them back; Cancel
    // writes nothing.
    void okWritesAndCancelDoesNot() {
        ProjectFixture f;
        f.withDialog([](QDialog* dialog) {
            // The leading space and the 0x prefix are kept verbatim in the document below, so OK
            // stores the field text as typed, not a parsed number.
            edit(dialog, QStringLiteral("E_ModbusTCPSlave_IP4"))->setText(QStringLiteral(" 7"));
            edit(dialog, QStringLiteral("E_EtherNetIP_Master_GAT1"))
                ->setText(QStringLiteral("0x10"));
            box(dialog, "CB_ModbusTCPSlave_ReadInput")->setChecked(true);
            clickOk(dialog);
        });
        const QByteArray saved = sw::test::readTextFile(f.parGenPath());
        QVERIFY2(saved.startsWith("<Par_Gen>"), saved.constData());
        // The saved element names differ from the field names: E_ModbusTCPSlave_IP4 is stored as
        // Modbus_TCP_Slave_IP4, and the ticked ReadInput box as Modbus_TCP_Slave_READ_INPUT_REG
        // with the value 1.
        QVERIFY(saved.contains("<Modbus_TCP_Slave_IP4> 7</Modbus_TCP_Slave_IP4>"));
        QVERIFY(saved.contains("<EtherNetIP_Master_GAT1>0x10</EtherNetIP_Master_GAT1>"));
        QVERIFY(
            saved.contains("<Modbus_TCP_Slave_READ_INPUT_REG>1</Modbus_TCP_Slave_READ_INPUT_REG>"));

        // The second showing reads the saved document back, including the leading space.
        f.withDialog([](QDialog* dialog) {
            QCOMPARE(edit(dialog, QStringLiteral("E_ModbusTCPSlave_IP4"))->text(),
                     QStringLiteral(" 7"));
            QVERIFY(box(dialog, "CB_ModbusTCPSlave_ReadInput")->isChecked());
            edit(dialog, QStringLiteral("E_ModbusTCPSlave_IP4"))->setText(QStringLiteral("99"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")),
                              Qt::LeftButton);
        });
        // Editing the field to 99 and then pressing Cancel leaves the file byte for byte as OK
        // wrote it.
        QCOMPARE(sw::test::readTextFile(f.parGenPath()), saved);
    }

    // A stored EtherNet/IP port other than 44818 is shown and rewritten as
    // 44818; a gateway flag "true" leaves the box unticked.
    void storedValuesAreReadByTheDocumentRules() {
        ProjectFixture f;
        // Only three elements are given; fields not named here keep whatever the dialog shows for
        // them.
        sw::test::writeTextFile(f.parGenPath(),
                                "<Par_Gen><EtherNetIP_Master_Port>1234</EtherNetIP_Master_Port>"
                                "<Modbus_TCP_Slave_EN_GAT>true</Modbus_TCP_Slave_EN_GAT>"
                                "<Modbus_TCP_Slave_Port>503</Modbus_TCP_Slave_Port></Par_Gen>");
        f.withDialog([](QDialog* dialog) {
            QCOMPARE(edit(dialog, QStringLiteral("E_EtherNetIP_Master_Port"))->text(),
                     QStringLiteral("44818"));
            // The text "true" does not tick the box.
            QVERIFY(!box(dialog, "CB_ModbusTCPSlave_En_GAT")->isChecked());
            QCOMPARE(edit(dialog, QStringLiteral("E_ModbusTCPSlave_Port"))->text(),
                     QStringLiteral("503"));
            clickOk(dialog);
        });
        // OK writes back 44818, not the stored 1234.
        QVERIFY(sw::test::readTextFile(f.parGenPath())
                    .contains("<EtherNetIP_Master_Port>44818</EtherNetIP_Master_Port>"));
    }

    // A malformed document is reported and the dialog does not open, so it
    // is not overwritten.
    void malformedDocumentIsReportedAndKept() {
        ProjectFixture f;
        // The document ends inside an open element, so it does not parse.
        sw::test::writeTextFile(f.parGenPath(), "<Par_Gen><Modbus_TCP_Slave_Port>");
        // The button is clicked directly rather than through withDialog, because no dialog is
        // expected and withDialog would fail its ran check.
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Prm_Gen")), Qt::LeftButton);
        // Exactly one message is shown, and it names the file.
        QCOMPARE(f.prompter.shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(f.prompter.shown[0].text)
                    .contains(QStringLiteral("ParGen.xml")));
        // The broken file is left exactly as written.
        QCOMPARE(sw::test::readTextFile(f.parGenPath()),
                 QByteArray("<Par_Gen><Modbus_TCP_Slave_Port>"));
    }

    // Runs the same focus test on both panels, whose byte fields share their names after the
    // prefix.
    void pointKeyMovesToTheNextByteField_data() {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("Modbus TCP Slave") << QStringLiteral("E_ModbusTCPSlave_");
        QTest::newRow("EtherNet/IP Master") << QStringLiteral("E_EtherNetIP_Master_");
    }
    void pointKeyMovesToTheNextByteField() {
        QFETCH(QString, prefix);
        ProjectFixture f;
        f.withDialog([&](QDialog* dialog) {
            auto* first = edit(dialog, prefix + QStringLiteral("IP1"));
            // The field is cleared first so that the typed digits do not join its default text.
            first->clear();
            first->setFocus();
            // IP byte 4 held 6 and ends as 10, not 610, so each field reached by a point takes the
            // typed digits in place of its old text. The points themselves never appear in any
            // field.
            typeIntoFocus(dialog, QStringLiteral("192.168.0.10"));
            QCOMPARE(bytes(dialog, prefix + QStringLiteral("IP")),
                     (QStringList{"192", "168", "0", "10"}));
            // IP byte 4 leads to mask byte 1, mask byte 4 to gateway byte 1.
            typeIntoFocus(dialog, QStringLiteral(".254.253.252.0.1.2.3.4"));
            QCOMPARE(bytes(dialog, prefix + QStringLiteral("SM")),
                     (QStringList{"254", "253", "252", "0"}));
            QCOMPARE(bytes(dialog, prefix + QStringLiteral("GAT")),
                     (QStringList{"1", "2", "3", "4"}));
            // A point in gateway byte 4 goes nowhere and never enters a field.
            typeIntoFocus(dialog, QStringLiteral("."));
            // After the extra point, the focus stays on gateway byte 4 and its text is unchanged.
            QCOMPARE(dialog->focusWidget(), edit(dialog, prefix + QStringLiteral("GAT4")));
            QCOMPARE(edit(dialog, prefix + QStringLiteral("GAT4"))->text(), QStringLiteral("4"));
        });
    }

    // The panel captions are texts of the form like the others.
    void panelCaptionsFollowALanguageChange() {
        ProjectFixture f;
        // Two entries of the string table are replaced before Change_Language. The captions must
        // then show the new texts behind their "1. " and "2. " numbering.
        f.state.texts().setText(555, "Modbus-TCP-Server");
        f.state.texts().setText(406, "EtherNet/IP-Scanner");
        f.window->Change_Language();
        f.withDialog([](QDialog* dialog) {
            QCOMPARE(
                dialog->findChild<QLabel*>(QStringLiteral("CP_Modbus_TCP_Slave_Caption"))->text(),
                QStringLiteral("1. Modbus-TCP-Server"));
            QCOMPARE(
                dialog->findChild<QLabel*>(QStringLiteral("CP_EtherNetIP_Master_Caption"))->text(),
                QStringLiteral("2. EtherNet/IP-Scanner"));
        });
    }

    // The port fields take the point as any other character.
    void portFieldHasNoPointHandling() {
        ProjectFixture f;
        f.withDialog([](QDialog* dialog) {
            // The Modbus port field is cleared and typed into like a byte field, but the point
            // stays in its text and the focus does not move.
            auto* port = edit(dialog, QStringLiteral("E_ModbusTCPSlave_Port"));
            port->clear();
            port->setFocus();
            typeIntoFocus(dialog, QStringLiteral("5.2"));
            QCOMPARE(port->text(), QStringLiteral("5.2"));
        });
    }
};

QTEST_MAIN(ParGenDialogTest)
#include "par_gen_dialog_test.moc"

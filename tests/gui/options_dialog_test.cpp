// The options dialog: the language pages, a language switch that reaches
// every form at once, the difference between Cancel and OK, and the enabling
// rules of the internet options.

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "gui/options/soft_options_dialog.h"
#include "gui_test_support.h"

using sw::test::Fixture;
using sw::test::whenModal;

namespace {

// Each line ends in CR LF and the first is a ';' comment; eight of the keys supply the eight
// kGermanTexts entries, and STR302 supplies the language tab title checked as "Sprache".
constexpr const char* kGerman =
    "; test language\r\n"
    "STR0 = Anfang\r\n"
    "STR9 = Keine Konfiguration geoeffnet\r\n"
    "STR15 = Neue Konfiguration\r\n"
    "STR100 = Neue Konfiguration anlegen\r\n"
    "STR200 = Konfiguration oeffnen\r\n"
    "STR300 = Optionen\r\n"
    "STR302 = Sprache\r\n"
    "STR400 = Kommunikation\r\n"
    "STR1002 = Geraet per Ethernet aktualisieren\r\n";

// Writes LANGUAGE/<name>.lng for each name; only Deutsch gets real translations, and every other
// name gets a one-key placeholder, so those languages exist as files without changing the texts
// under test.
void addLanguages(Fixture& f, const QStringList& names) {
    for (const QString& name : names) {
        sw::test::writeTextFile(
            f.path(QStringLiteral("LANGUAGE/%1.lng").arg(name)),
            name == QLatin1String("Deutsch") ? QByteArray(kGerman) : QByteArray("STR0 = x\r\n"));
    }
}

// A solid 48×48 fill makes any sampled pixel, such as (10, 10) below, equal the given colour.
void writeBitmap(const QString& path, QColor colour) {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

// Texts of one control on each form that the German file translates.
QStringList formTexts(Fixture& f) {
    // The list order must match kEnglishTexts and kGermanTexts, because whole lists are compared;
    // the dialogs are looked up as children of the main window whether or not they are shown.
    auto* window = f.window.get();
    return {
        window->findChild<QLabel*>(QStringLiteral("L_Begin"))->text(),
        window->findChild<QPushButton*>(QStringLiteral("Btn_New"))->text(),
        window->findChild<QLabel*>(QStringLiteral("L_Name_Conf"))->text(),
        window->findChild<QDialog*>(QStringLiteral("TFNew_Project"))->windowTitle(),
        window->findChild<QDialog*>(QStringLiteral("TFOpenConf"))->windowTitle(),
        window->findChild<QDialog*>(QStringLiteral("TFSoftOptions"))->windowTitle(),
        window->findChild<QDialog*>(QStringLiteral("TFParGen"))->windowTitle(),
        window->findChild<QDialog*>(QStringLiteral("TFBoot"))->windowTitle(),
    };
}

// The trailing space in the third entry is part of the expected label text and must stay for the
// exact comparison.
const QStringList kEnglishTexts{QStringLiteral("Begin"),
                                QStringLiteral("New Configuration"),
                                QStringLiteral("None Configuration Opened "),
                                QStringLiteral("Create New Configuration"),
                                QStringLiteral("Open Configuration"),
                                QStringLiteral("Software Options"),
                                QStringLiteral("Set Communication"),
                                QStringLiteral("Update Device by Ethernet (UDP)")};
const QStringList kGermanTexts{QStringLiteral("Anfang"),
                               QStringLiteral("Neue Konfiguration"),
                               QStringLiteral("Keine Konfiguration geoeffnet"),
                               QStringLiteral("Neue Konfiguration anlegen"),
                               QStringLiteral("Konfiguration oeffnen"),
                               QStringLiteral("Optionen"),
                               QStringLiteral("Kommunikation"),
                               QStringLiteral("Geraet per Ethernet aktualisieren")};

// The page has six language slots, L_L1 to L_L6, each with a matching flag label I_L1 to I_L6.
QLabel* slotLabel(QWidget* dialog, int slot) {
    return dialog->findChild<QLabel*>(QStringLiteral("L_L%1").arg(slot));
}

// Clicks the language slot showing `name` on the shown page.
void clickLanguage(QWidget* dialog, const QString& name) {
    // Hidden slots are skipped, so a name is clicked only if the current page actually shows it.
    for (int slot = 1; slot <= 6; ++slot) {
        QLabel* label = slotLabel(dialog, slot);
        if (!label->isHidden() && label->text() == name) {
            QTest::mouseClick(label, Qt::LeftButton);
            return;
        }
    }
    // Reached only when none of the six visible slots shows the name.
    QFAIL(qPrintable(QStringLiteral("no slot shows ") + name));
}

}  // namespace

// Every test builds its own Fixture, so files, state and prompter answers never carry over between
// slots.
class OptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Answering No changes nothing; Yes switches every form at once; Cancel,
    // Escape and the close button take the switch back.
    void languageSwitchReachesEveryFormAndCancelTakesItBack() {
        Fixture f;
        f.start();
        // The file is written after start, so the dialog must find it in LANGUAGE when it opens.
        addLanguages(f, {QStringLiteral("Deutsch")});
        QCOMPARE(formTexts(f), kEnglishTexts);

        // The three ways of leaving without OK, each run as one round of the loop and each
        // expected to undo the switch.
        const QList<std::function<void(QWidget*)>> cancels{
            [](QWidget* dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")),
                                  Qt::LeftButton);
            },
            [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
            [](QWidget* dialog) { dialog->close(); },
        };
        for (const auto& cancel : cancels) {
            f.prompter.asked.clear();
            // The first click on Deutsch is answered No and the second Yes, which is why exactly
            // two questions are recorded per round.
            f.prompter.answers = {false, true};
            QString selected;
            QStringList whileOpen;
            // The handler is registered before the click on Btn_Opz; the assertions after that
            // click read only what the handler captured.
            whenModal([&](QWidget* dialog) {
                clickLanguage(dialog, QStringLiteral("Deutsch"));  // answered No
                QCOMPARE(formTexts(f), kEnglishTexts);
                clickLanguage(dialog, QStringLiteral("Deutsch"));  // answered Yes
                selected = dialog->findChild<QLabel*>(QStringLiteral("L_Sel_Lang"))->text();
                QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("L_Page_Lang"))->text(),
                         QStringLiteral("Page 1 / 1"));
                QCOMPARE(dialog->findChild<QTabWidget*>(QStringLiteral("PC_Options"))->tabText(0),
                         QStringLiteral("Sprache"));
                // Captured before cancelling, to show the switch already reached every form while
                // the dialog was still open.
                whileOpen = formTexts(f);
                cancel(dialog);
            });
            QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);

            QCOMPARE(f.prompter.asked.size(), std::size_t{2});
            QCOMPARE(f.prompter.asked[0].kind, sw::MessageKind::Question);
            QCOMPARE(f.prompter.asked[0].text,
                     std::string("Do you want to change the Language from English to Deutsch?"));
            QCOMPARE(selected, QStringLiteral("Selected Language : Deutsch"));
            QCOMPARE(whileOpen, kGermanTexts);
            // After the cancel, both the forms and the stored language are back to English, so the
            // next round starts from the same state.
            QCOMPARE(formTexts(f), kEnglishTexts);
            QCOMPARE(f.state.language, std::string("English"));
        }
        // Closing the main window writes the settings file, which must still hold English after
        // three cancelled switches.
        f.window->close();
        QVERIFY(sw::test::readTextFile(f.path(QStringLiteral("Tessaro.xml")))
                    .contains("<language>English</language>"));
    }

    // With one language file in use, English (which has no file) is still
    // offered: picking it shows the built-in texts, Escape brings the file's
    // language back, OK stores English.
    void englishIsOfferedBesideASingleLanguageFile() {
        Fixture f;
        // The language file and the settings file must exist before start, so that the stored
        // Deutsch is loaded at startup.
        QDir().mkpath(f.path(QStringLiteral("LANGUAGE")));
        addLanguages(f, {QStringLiteral("Deutsch")});
        sw::test::writeTextFile(
            f.path(QStringLiteral("Tessaro.xml")),
            "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
        f.start();
        QCOMPARE(f.state.language, std::string("Deutsch"));
        QCOMPARE(formTexts(f), kGermanTexts);

        QStringList offered;
        QStringList afterPick;
        // Round one leaves with Escape and round two with OK; each round answers the single
        // question Yes.
        for (const bool confirm : {false, true}) {
            f.prompter.answers = {true};
            whenModal([&](QWidget* dialog) {
                offered.clear();
                for (int slot = 1; slot <= 6; ++slot) {
                    if (!slotLabel(dialog, slot)->isHidden())
                        offered << slotLabel(dialog, slot)->text();
                }
                clickLanguage(dialog, QStringLiteral("English"));
                afterPick = formTexts(f);
                if (confirm) {
                    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                                      Qt::LeftButton);
                } else {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                }
            });
            QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
            // English has no file here but is still offered, after Deutsch in name order.
            QCOMPARE(offered, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English")}));
            QCOMPARE(afterPick, kEnglishTexts);
            // Escape restores the file's language (Deutsch); OK keeps the built-in English texts.
            QCOMPARE(formTexts(f), confirm ? kEnglishTexts : kGermanTexts);
            QCOMPARE(f.state.language, std::string(confirm ? "English" : "Deutsch"));
        }
        QCOMPARE(f.prompter.asked.back().text,
                 std::string("Do you want to change the Language from Deutsch to English?"));
    }

    void languageSwitchConfirmedWithOkIsStored() {
        Fixture f;
        f.start();
        // Both languages get files here, so the English file is only the placeholder.
        addLanguages(f, {QStringLiteral("Deutsch"), QStringLiteral("English")});
        f.prompter.answers = {true};
        whenModal([&](QWidget* dialog) {
            clickLanguage(dialog, QStringLiteral("Deutsch"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QCOMPARE(f.state.language, std::string("Deutsch"));
        // The settings file already holds Deutsch while the window is still open, so OK stores the
        // choice immediately.
        QVERIFY(sw::test::readTextFile(f.path(QStringLiteral("Tessaro.xml")))
                    .contains("<language>Deutsch</language>"));

        // The next start uses the stored language.
        Fixture again;
        QDir().mkpath(again.path(QStringLiteral("LANGUAGE")));
        // Copying only the settings file into a fresh fixture shows that the next start reads the
        // stored language.
        QFile::copy(f.path(QStringLiteral("Tessaro.xml")),
                    again.path(QStringLiteral("Tessaro.xml")));
        addLanguages(again, {QStringLiteral("Deutsch")});
        again.start();
        QCOMPARE(formTexts(again), kGermanTexts);
    }

    // Seven files make two pages; page 2 holds one slot; pictures come from
    // the language's own bitmap, else DefaultFlag.bmp.
    void languagePagesAndFlags() {
        Fixture f;
        f.start();
        // The names are in mixed case and unsorted; slots are filled in case-insensitive order
        // (alpha, Beta, Deutsch, English, espanol, Francais), leaving Greek alone on page 2.
        addLanguages(f, {QStringLiteral("Greek"), QStringLiteral("alpha"), QStringLiteral("Beta"),
                         QStringLiteral("Deutsch"), QStringLiteral("English"),
                         QStringLiteral("Francais"), QStringLiteral("espanol")});
        writeBitmap(f.path(QStringLiteral("LANGUAGE/alpha.bmp")), Qt::red);
        QStringList page1;
        QStringList page2;
        // Each flag starts opposite to its expected value, so the asserts fail if the handler
        // never ran.
        bool prevHidden1 = false, nextHidden1 = true, prevHidden2 = true, nextHidden2 = false;
        bool ownFlag = false, noFlag = false;
        QString pageLabel2;
        whenModal([&](QWidget* dialog) {
            for (int slot = 1; slot <= 6; ++slot) page1 << slotLabel(dialog, slot)->text();
            prevHidden1 = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Prev"))->isHidden();
            nextHidden1 = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Next"))->isHidden();
            // Slot 1 holds alpha, which has its own bitmap, so its flag label is shown.
            ownFlag = !dialog->findChild<QLabel*>(QStringLiteral("I_L1"))->isHidden();
            // Without DefaultFlag.bmp a language without a bitmap shows its label only.
            noFlag = dialog->findChild<QLabel*>(QStringLiteral("I_L2"))->isHidden();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_Next")),
                              Qt::LeftButton);
            for (int slot = 1; slot <= 6; ++slot) {
                if (!slotLabel(dialog, slot)->isHidden()) page2 << slotLabel(dialog, slot)->text();
            }
            prevHidden2 = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Prev"))->isHidden();
            nextHidden2 = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Next"))->isHidden();
            pageLabel2 = dialog->findChild<QLabel*>(QStringLiteral("L_Page_Lang"))->text();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QCOMPARE(page1, (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"),
                                     QStringLiteral("Deutsch"), QStringLiteral("English"),
                                     QStringLiteral("espanol"), QStringLiteral("Francais")}));
        QCOMPARE(page2, QStringList{QStringLiteral("Greek")});
        QVERIFY(prevHidden1);
        QVERIFY(!nextHidden1);
        QVERIFY(!prevHidden2);
        QVERIFY(nextHidden2);
        QCOMPARE(pageLabel2, QStringLiteral("Page 2 / 2"));
        QVERIFY(ownFlag);
        QVERIFY(noFlag);

        // Once DefaultFlag.bmp exists, Beta's slot shows that bitmap; if its flag stayed hidden,
        // defaultPixel would remain 0 and the comparison with blue would fail.
        writeBitmap(f.path(QStringLiteral("LANGUAGE/DefaultFlag.bmp")), Qt::blue);
        QRgb defaultPixel = 0;
        whenModal([&](QWidget* dialog) {
            auto* flag = dialog->findChild<QLabel*>(QStringLiteral("I_L2"));
            if (!flag->isHidden()) defaultPixel = flag->pixmap().toImage().pixel(10, 10);
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QCOMPARE(QColor(defaultPixel), QColor(Qt::blue));
    }

    // Without any language file the one page offers English alone, with
    // neither paging button.
    void noLanguageFilesOfferEnglish() {
        Fixture f;
        f.start();
        QString pageLabel;
        QStringList offered;
        // Both start true, so a handler that never ran fails the asserts below.
        bool prevShown = true, nextShown = true;
        whenModal([&](QWidget* dialog) {
            pageLabel = dialog->findChild<QLabel*>(QStringLiteral("L_Page_Lang"))->text();
            for (int slot = 1; slot <= 6; ++slot) {
                if (!slotLabel(dialog, slot)->isHidden())
                    offered << slotLabel(dialog, slot)->text();
            }
            prevShown = !dialog->findChild<QPushButton*>(QStringLiteral("Btn_Prev"))->isHidden();
            nextShown = !dialog->findChild<QPushButton*>(QStringLiteral("Btn_Next"))->isHidden();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QCOMPARE(pageLabel, QStringLiteral("Page 1 / 1"));
        QCOMPARE(offered, QStringList{QStringLiteral("English")});
        QVERIFY(!prevShown);
        QVERIFY(!nextShown);
    }

    // Unticking the internet box greys out the update box and the check
    // button; ticking it again enables the button only while the update box
    // is still ticked. OK stores a disabled box with its tick.
    void internetOptionsEnablingRules() {
        Fixture f;
        f.start();
        // Captures the enabled state of the update box and the check button after each change.
        struct States {
            bool updateEnabled, checkEnabled;
        };
        QList<States> seen;
        whenModal([&](QWidget* dialog) {
            auto* enCon = dialog->findChild<QCheckBox*>(QStringLiteral("CB_En_Con"));
            auto* update = dialog->findChild<QCheckBox*>(QStringLiteral("CB_Update"));
            auto* check = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Check_Update"));
            auto record = [&]() { seen << States{update->isEnabled(), check->isEnabled()}; };
            // The first start has both option boxes unticked.
            record();  // both off at first start
            enCon->setChecked(true);
            record();
            update->setChecked(true);
            record();
            // Unticking the internet box disables both controls, even though the update box is
            // still ticked.
            enCon->setChecked(false);
            record();
            enCon->setChecked(true);
            record();
            // With the internet box ticked, unticking the update box disables only the check
            // button (last expected pair: true, false).
            update->setChecked(false);
            record();
            update->setChecked(true);
            // The update box is ticked and then disabled, so OK must store its tick anyway.
            enCon->setChecked(false);  // update stays ticked while disabled
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        // Six pairs for the six record() calls; the final two changes before OK are not recorded.
        const QList<std::pair<bool, bool>> expected{{false, false}, {true, false}, {true, true},
                                                    {false, false}, {true, true},  {true, false}};
        QCOMPARE(seen.size(), expected.size());
        for (int i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].updateEnabled, expected[i].first);
            QCOMPARE(seen[i].checkEnabled, expected[i].second);
        }
        QVERIFY(!f.state.flags.internetEnabled);
        QVERIFY(f.state.flags.updateCheckAtStart);
        // With the internet box off, the update timer is not started even though the update check
        // at start is stored.
        QVERIFY(!f.find<QTimer>(QStringLiteral("Timer_Update"))->isActive());
    }

    // The dialog opens on the language tab with the stored flags every time.
    void eachShowingStartsFromTheStoredState() {
        Fixture f;
        f.start();
        // Flags are set after start but before the dialog opens, so the boxes must reflect this
        // state rather than the one from startup.
        f.state.flags = sw::app::OptionFlags{true, false, true, false};
        QList<bool> boxes;
        int tab = -1;
        whenModal([&](QWidget* dialog) {
            for (const char* name :
                 {"CB_En_Con", "CB_Update", "CB_Soft_Set_Jump_Table", "CB_DoubleClick_Auto_Size"})
                boxes << dialog->findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked();
            tab = dialog->findChild<QTabWidget*>(QStringLiteral("PC_Options"))->currentIndex();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Btn_Opz")), Qt::LeftButton);
        QCOMPARE(boxes, (QList<bool>{true, false, true, false}));
        // Index 0 is the language tab, whose title the first test sees translated to "Sprache".
        QCOMPARE(tab, 0);
    }
};

// Generates main() with the application object for this test class.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"

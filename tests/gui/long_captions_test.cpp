// With a language whose texts are twice as long as the English ones, every
// caption on the main road is shown whole: each button, label, check box,
// list and tab title is as wide as its text asks and lies inside its window, and every
// table column is as wide as its header text.

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <string>
#include <utility>

#include "core/lang/language_file.h"
#include "core/lang/string_table.h"
#include "gui_test_support.h"

using sw::test::Fixture;

namespace {

// Every text of the string table written twice, "Cancel Cancel", in UTF-8
// (texts with outer blanks stand between pilcrows).
QByteArray doubledLanguage() {
    std::string file = "\xEF\xBB\xBF";
    for (int index = 0; index < sw::lang::StringTable::kSize; ++index) {
        std::string text(sw::lang::defaultText(index));
        if (text == " ") continue;
        text += ' ';
        text += sw::lang::defaultText(index);
        file += sw::lang::languageFileLine(index, text);
        file += "\r\n";
    }
    return QByteArray::fromStdString(file);
}

// A description of each visible caption of `window` that is cut: narrower
// than its text, or reaching past the window's left or right edge. Hidden
// tabs are looked at one after the other.
QStringList cutCaptions(QWidget* window) {
    QStringList cut;
    auto look = [&]() {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window)) continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                if (label->wordWrap()) continue;
                text = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                text = button->text();
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                text = combo->currentText();
            } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
                for (int tab = 0; tab < bar->count(); ++tab) text += bar->tabText(tab);
            }
            if (text.trimmed().isEmpty()) continue;
            const QPoint left = widget->mapTo(window, QPoint(0, 0));
            const bool narrow = widget->width() < widget->sizeHint().width();
            const bool outside = left.x() < 0 || left.x() + widget->width() > window->width();
            if (narrow || outside) {
                cut << QStringLiteral("%1 in %2: \"%3\" %4 wide, needs %5 at x %6")
                           .arg(widget->objectName(), window->objectName(), text)
                           .arg(widget->width())
                           .arg(widget->sizeHint().width())
                           .arg(left.x());
            }
        }
        for (auto* view : window->findChildren<QTableView*>()) {
            if (!view->isVisibleTo(window)) continue;
            QHeaderView* header = view->horizontalHeader();
            for (int column = 0; column < header->count(); ++column) {
                if (view->isColumnHidden(column)) continue;
                if (view->columnWidth(column) < header->sectionSizeHint(column)) {
                    cut << QStringLiteral("header %1 of %2: \"%3\"")
                               .arg(column)
                               .arg(window->objectName(),
                                    view->model()->headerData(column, Qt::Horizontal).toString());
                }
            }
        }
    };
    const QList<QTabWidget*> tabWidgets = window->findChildren<QTabWidget*>();
    if (tabWidgets.isEmpty()) {
        look();
        return cut;
    }
    for (QTabWidget* tabs : tabWidgets) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            look();
        }
        tabs->setCurrentIndex(0);
    }
    cut.removeDuplicates();
    return cut;
}

QStringList cutCaptionsWhenShown(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return {QStringLiteral("not shown")};
    QStringList cut = cutCaptions(window);
    window->hide();
    return cut;
}

}  // namespace

class LongCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    // The main window and the dialogs of Steps 1 to 4 and the options: in
    // English (the designed sizes hold their texts), in the long language
    // from the start, and switched to it while the program runs.
    void longCaptionsAreShownWhole() {
        enum class Texts { English, LongAtStart, LongSwitched };
        for (const Texts texts : {Texts::English, Texts::LongAtStart, Texts::LongSwitched}) {
            Fixture f;
            QDir().mkpath(f.path(QStringLiteral("LANGUAGE")));
            sw::test::writeTextFile(f.path(QStringLiteral("LANGUAGE/Long.lng")), doubledLanguage());
            if (texts == Texts::LongAtStart) {
                sw::test::writeTextFile(
                    f.path(QStringLiteral("Tessaro.xml")),
                    "<Conf_Settings><lastlang><language>Long</language></lastlang>"
                    "</Conf_Settings>");
            }
            QDir().mkpath(f.path(QStringLiteral("PROJECTS/Plant")));
            f.start();
            f.state.setActiveProject("Plant");
            if (texts == Texts::LongSwitched) {
                // Shown once in English first, as the options dialog finds them.
                f.window->show();
                QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
                QVERIFY(f.state.previewLanguage("Long"));
            }
            // Every form takes the texts; the main window shows the project.
            f.window->Change_Language();
            QCOMPARE(
                f.find<QLabel>(QStringLiteral("L_Begin"))->text(),
                texts == Texts::English ? QStringLiteral("Begin") : QStringLiteral("Begin Begin"));

            QStringList cut = cutCaptionsWhenShown(f.window.get());
            for (const char* name : {"TFNew_Project", "TFOpenConf", "TFSoftOptions", "TFParGen",
                                     "TFBoot", "TFEtherNetIP_Master_Access", "TFEtherNEtIP_EDS"}) {
                auto* dialog = f.find<QWidget>(QString::fromLatin1(name));
                QVERIFY2(dialog != nullptr, name);
                cut << cutCaptionsWhenShown(dialog);
            }
            // Fields that stand in one line stay in line behind captions of
            // any length.
            const std::pair<const char*, const char*> inLine[] = {
                {"E_ModbusTCPSlave_IP1", "E_EtherNetIP_Master_IP1"},
                {"E_IP1", "CB_Update_Options"}};
            for (const auto& [first, second] : inLine) {
                auto* a = f.find<QWidget>(QString::fromLatin1(first));
                auto* b = f.find<QWidget>(QString::fromLatin1(second));
                QVERIFY2(a && b, first);
                const int ax = a->mapTo(a->window(), QPoint(0, 0)).x();
                const int bx = b->mapTo(b->window(), QPoint(0, 0)).x();
                if (ax != bx)
                    cut << QStringLiteral("%1 at %2, %3 at %4")
                               .arg(first)
                               .arg(ax)
                               .arg(second)
                               .arg(bx);
            }
            if (!cut.isEmpty()) cut.prepend(QStringLiteral("texts %1:").arg(int(texts)));
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(LongCaptionsTest)
#include "long_captions_test.moc"

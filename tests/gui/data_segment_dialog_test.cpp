// The data segment editor as the user types into it: a refused value puts the
// user back in its cell, and what is typed right after a click on the
// selected Value cell reaches the cell.

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/enip/data_segment_dialog.h"
#include "gui_test_support.h"

using sw::test::whenModal;

namespace {

// `count` two-byte parameters Param1.. with the range 0..500 and the value 7.
sw::enip::TTargetConfig parameters(int count) {
    sw::enip::TTargetConfig config;
    config.Size = std::to_string(2 * count);
    for (int i = 1; i <= count; ++i) {
        sw::enip::TTC_ParamObj parameter;
        parameter.ParamName = "Param" + std::to_string(i);
        parameter.Name = "Setting " + std::to_string(i);
        parameter.DataSizeByte = 2;
        parameter.DataType = 0xC7;
        parameter.Max = 500;
        parameter.Value = 7;
        config.ListParamObject.push_back(parameter);
    }
    return config;
}

struct EditorFixture : sw::test::ContextFixture {
    sw::gui::TFEtherNetIP_Data_Seg dialog{context};

    explicit EditorFixture(int count) { dialog.setTargetConfig(parameters(count)); }

    // Runs the dialog with `action` on it once it is open; the action ends it.
    int run(const std::function<void(QAbstractItemView* view)>& action) {
        whenModal([&](QWidget*) {
            auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("ASG_DataSeg"));
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            action(view);
            if (dialog.isVisible()) sw::test::cancelDiscarding(&dialog, prompter);
        });
        return dialog.exec();
    }

    void clickOk() {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
    }
};

QModelIndex valueCell(QAbstractItemView* view, int parameter) {
    return view->model()->index(parameter - 1, 3);
}

// Types `text` as the keyboard does: every key goes to the widget that has
// the focus at that moment.
void typeKeys(const QString& text) {
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

}  // namespace

class DataSegmentDialogTest : public QObject {
    Q_OBJECT

private slots:
    // A refused value far down the list is selected, scrolled into view and
    // has the keyboard focus, so the user types the correction at once.
    void aRefusedValueTakesTheUserBackToItsCell() {
        EditorFixture f(40);
        const int result = f.run([&](QAbstractItemView* view) {
            QVERIFY(view->model()->setData(valueCell(view, 35), QStringLiteral("501")));
            view->scrollToTop();
            f.clickOk();
            QVERIFY(f.dialog.isVisible());
            QCOMPARE(f.prompter.shown.back().text,
                     std::string("Param Number 35. The Value must be between 0 and 500"));
            QCOMPARE(view->currentIndex(), valueCell(view, 35));
            QVERIFY(view->selectionModel()->isSelected(valueCell(view, 35)));
            QVERIFY(view->viewport()->rect().contains(view->visualRect(valueCell(view, 35))));
            QCOMPARE(QApplication::focusWidget(), view);

            // The correction typed at once replaces the refused value.
            typeKeys(QStringLiteral("50"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(valueCell(view, 35).data().toString(), QStringLiteral("50"));
            f.clickOk();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(f.dialog.TC().ListParamObject[34].Value, std::int64_t(50));
    }

    // Qt waits for a possible double-click before it edits a clicked,
    // selected cell; keys typed meanwhile were dropped and the late editor
    // showed the old value.
    void keysTypedRightAfterAClickOnTheSelectedCellReachTheCell() {
        EditorFixture f(3);
        f.run([&](QAbstractItemView* view) {
            const QModelIndex first = valueCell(view, 1);
            QCOMPARE(view->currentIndex(), first);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(first).center());
            typeKeys(QStringLiteral("42"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Long enough for a late editor to open and overwrite the cell.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QCOMPARE(first.data().toString(), QStringLiteral("42"));
            QVERIFY(view->indexWidget(first) == nullptr);

            // A click on the selected cell alone still opens its editor.
            const QModelIndex second = valueCell(view, 2);
            view->setCurrentIndex(second);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(second).center());
            QTRY_VERIFY(qobject_cast<QLineEdit*>(view->indexWidget(second)) != nullptr);
            QCOMPARE(qobject_cast<QLineEdit*>(view->indexWidget(second))->text(),
                     QStringLiteral("7"));
            QTest::keyClick(view->indexWidget(second), Qt::Key_Escape);

            // Moving on before the editor opens leaves the next cell alone.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(second).center());
            QTest::keyClick(view, Qt::Key_Down);
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QCOMPARE(view->currentIndex(), valueCell(view, 3));
            QVERIFY(view->indexWidget(valueCell(view, 3)) == nullptr);
            QVERIFY(view->indexWidget(second) == nullptr);
        });
    }

    // Escape in a cell editor takes back that cell only; Escape, Cancel or the
    // close button on the dialog ask before changed values are thrown away.
    void changedValuesAreNotThrownAwayWithoutAsking() {
        EditorFixture f(2);
        int result = f.run([&](QAbstractItemView* view) {
            const QModelIndex first = valueCell(view, 1);
            view->setFocus();
            typeKeys(QStringLiteral("9"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(first.data().toString(), QStringLiteral("9"));
            typeKeys(QStringLiteral("8"));
            QVERIFY(view->indexWidget(first) != nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(view->indexWidget(first) == nullptr);
            QCOMPARE(first.data().toString(), QStringLiteral("9"));
            QVERIFY(f.dialog.isVisible());
            QVERIFY(f.prompter.asked.empty());

            f.prompter.answers = {false};
            QTest::keyClick(&f.dialog, Qt::Key_Escape);
            QVERIFY(f.dialog.isVisible());
            f.prompter.answers = {false};
            QTest::mouseClick(f.dialog.findChild<QPushButton*>(QStringLiteral("Btn_Cancel")),
                              Qt::LeftButton);
            QVERIFY(f.dialog.isVisible());
            f.prompter.answers = {true};
            f.dialog.close();
            QVERIFY(!f.dialog.isVisible());
            QCOMPARE(f.prompter.asked.size(), std::size_t(3));
            QCOMPARE(f.prompter.asked.back().kind, sw::MessageKind::Question);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(f.dialog.TC().ListParamObject[0].Value, std::int64_t(7));

        // Nothing changed: Escape closes without a question.
        f.prompter.asked.clear();
        result = f.run([&](QAbstractItemView*) {
            QTest::keyClick(&f.dialog, Qt::Key_Escape);
            QVERIFY(!f.dialog.isVisible());
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(f.prompter.asked.empty());
    }
};

QTEST_MAIN(DataSegmentDialogTest)
#include "data_segment_dialog_test.moc"

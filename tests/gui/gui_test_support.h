#pragma once
// Shared pieces of the GUI tests: a prompter that records messages and
// answers questions from a script, a fresh application folder, and a way to
// act on a modal dialog once it is open.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/lang/message.h"
#include "gui/app/form_registry.h"
#include "gui/app/gui_context.h"
#include "gui/app/main_window.h"

namespace sw::test {

// Records every message and answers questions from `answers`. A question the
// test did not script fails the running test (and is answered No), so a new
// or unexpected confirmation never passes unnoticed.
class ScriptedPrompter final : public Prompter {
public:
    void show(const Message& message) override { shown.push_back(message); }
    bool ask(const Message& question) override {
        asked.push_back(question);
        if (answers.empty()) {
            const QByteArray text =
                "unexpected question: " + QByteArray::fromStdString(question.text);
            QTest::qFail(text.constData(), __FILE__, __LINE__);
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Message> shown;
    std::vector<Message> asked;
    std::deque<bool> answers;  // answers to the next questions, in order
};

// Closes the dialog as Cancel does, agreeing to throw away any edits it asks
// about.
inline void cancelDiscarding(QDialog* dialog, ScriptedPrompter& prompter) {
    const std::size_t asked = prompter.asked.size();
    prompter.answers.push_back(true);
    dialog->reject();
    if (prompter.asked.size() == asked) prompter.answers.pop_back();
}

// What a form is built with, for a test that builds one without the main
// window: its own application state, the scripted prompter and a registry.
struct ContextFixture {
    app::AppState state;
    ScriptedPrompter prompter;
    gui::FormRegistry forms;
    gui::GuiContext context{state, prompter, forms};
};

inline void writeTextFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

inline QByteArray readTextFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A started application in a fresh folder with its main window. Prepare
// files in `dir` before calling start().
struct Fixture {
    QTemporaryDir dir;
    app::AppState state;
    ScriptedPrompter prompter;
    std::unique_ptr<gui::TFTessaroFirmWare> window;

    QString path(const QString& relative) const { return dir.filePath(relative); }

    gui::TFTessaroFirmWare& start() {
        state.startUp(dir.path().toStdString());
        window = std::make_unique<gui::TFTessaroFirmWare>(state, prompter);
        return *window;
    }

    template <class T>
    T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }
};

// Runs `action` on the next modal dialog as soon as it is open (the caller
// then opens it with exec()). When none opens within five seconds the test
// fails; a modal window still open after a further five seconds (the action
// left it open, or it opened late) is closed and the test fails, so a test
// never hangs.
inline void whenModal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    auto ticks = std::make_shared<int>(0);
    auto acted = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, [poll, ticks, acted, action]() {
        QWidget* modal = QApplication::activeModalWidget();
        ++*ticks;
        if (!*acted) {
            if (modal != nullptr) {
                *acted = true;
                *ticks = 0;
                action(modal);
                return;
            }
            if (*ticks < 500) return;
            QTest::qFail("no modal window opened", __FILE__, __LINE__);
        } else {
            if (QApplication::activeModalWidget() == nullptr) {
                poll->stop();
                poll->deleteLater();
                return;
            }
            if (*ticks < 500) return;
            QTest::qFail("a modal window stayed open; closing it", __FILE__, __LINE__);
            while (QWidget* open = QApplication::activeModalWidget()) {
                // done() bypasses a dialog's own Cancel handling (which may ask).
                if (auto* dialog = qobject_cast<QDialog*>(open)) {
                    dialog->done(QDialog::Rejected);
                } else {
                    open->close();
                }
                if (QApplication::activeModalWidget() == open) break;
            }
        }
        poll->stop();
        poll->deleteLater();
    });
    poll->start(10);
}

// A double-click as the user makes it: press, release, double-click,
// release. (QTest::mouseDClick alone sends only the double-click event,
// which item views treat as a press when no press came before it.)
inline void doubleClick(QWidget* widget, QPoint pos) {
    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

}  // namespace sw::test

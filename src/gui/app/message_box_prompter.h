#pragma once
// Messages and questions of the GUI as modal message boxes: an error with the
// error icon and OK, a warning and an information likewise with their icons,
// a question with Yes and No.

#include <QPointer>
#include <QWidget>

#include "core/lang/message.h"

namespace sw::gui {

class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void show(const Message& message) override;
    bool ask(const Message& question) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace sw::gui

/*
 * Runs the modal dialog that creates a new project from a typed name. Each showing clears and
 * focuses the name field; OK or Enter passes the name to the core's createProject under the
 * projects folder. A failure is shown and the dialog stays open; on success the name becomes the
 * active project and the dialog closes with OK.
 */
#include "gui/project/new_project_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/text_id.h"
#include "core/project/projects.h"

namespace sw::gui {

// The fixed-size hint and fitFixedSize in Set_Lang keep the dialog from being resized.
TFNew_Project::TFNew_Project(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFNew_Project"));
    applyFormLook(this);
    setModal(true);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("E_New_Proj"));
    name_->setFixedWidth(297);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 2, 16, 4);
    body->setSpacing(4);
    body->addWidget(label1_);
    body->addWidget(name_);
    body->addStretch(1);
    stackBands(this, title_, body, buttons_);

    // Enter in the name field acts as OK; no other key is filtered.
    connect(name_, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(buttons_.ok, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    joinLanguageRegistry(context_.forms);
    TFNew_Project::Set_Lang();
}

void TFNew_Project::Set_Lang() {
    // Six text indexes for the frame's caption, description, buttons and hints, in the order
    // applyFrameTexts expects.
    applyFrameTexts(this, title_, buttons_, context_, {100, 101, 103, 104, 109, 110});
    label1_->setText(context_.text(TextId::NewProjectNameOfTheNewConfiguration));
    name_->setToolTip(context_.text(TextId::NewProjectInsertHereTheNameOf));
    // Set again with every language change, since captions of other lengths may change the layout.
    fitFixedSize(this, QSize(331, 162));
}

// Each showing starts empty, so a name from a previous showing is never reused.
void TFNew_Project::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    name_->clear();
    name_->setFocus();
}

void TFNew_Project::Btn_OKClick() {
    const std::string name = name_->text().toStdString();
    // The name goes to the core as typed; the core does the checks and phrases the failure with
    // the current texts.
    const auto created =
        project::createProject(context_.state.projectsFolder(), name, context_.state.texts());
    if (!created) {
        context_.prompter.show(Message{MessageKind::Error, created.error().message});
        return;
    }
    // Set only after the folder was created, so a failed name never becomes active.
    context_.state.setActiveProject(name);
    accept();
}

}  // namespace sw::gui

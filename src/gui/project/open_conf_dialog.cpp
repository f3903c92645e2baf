/*
 * Runs the modal dialog that lists the project folders and remembers the chosen one in nameConf_,
 * which the caller reads through Name_Conf after the dialog closes. The list is rebuilt at every
 * showing, with the current project preselected when the core's openPreselection finds it.
 * Changing the current row, double-clicking or OK all end up with nameConf_ holding the chosen
 * folder's name; OK does not check that one is chosen.
 */
#include "gui/project/open_conf_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/text_id.h"
#include "core/project/projects.h"

namespace sw::gui {

TFOpenConf::TFOpenConf(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFOpenConf"));
    applyFormLook(this);
    setModal(true);
    resize(377, 351);

    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 2, 16, 6);
    body->setSpacing(4);
    body->addWidget(label1_);
    body->addWidget(list_, 1);
    stackBands(this, title_, body, buttons_);

    // nameConf_ follows the current row, so OK returns whatever row is current, or an empty name
    // when none is.
    connect(list_, &QListWidget::currentTextChanged, this,
            [this](const QString& text) { nameConf_ = text; });
    // A double-click on a project opens it, as OK does.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        nameConf_ = item->text();
        accept();
    });
    // OK accepts without a selection check; Name_Conf is then empty.
    connect(buttons_.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    joinLanguageRegistry(context_.forms);
    TFOpenConf::Set_Lang();
}

void TFOpenConf::Set_Lang() {
    applyFrameTexts(this, title_, buttons_, context_, {200, 201, 203, 204, 206, 207});
    label1_->setText(context_.text(TextId::OpenConfListOfAvaliableConfigurations));
    list_->setToolTip(context_.text(TextId::OpenConfSelectFromThisListThe));
}

void TFOpenConf::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const app::AppState& state = context_.state;
    // The folder names are read again at each showing, so projects created since the last one
    // appear.
    const std::vector<std::string> folders = project::listProjects(state.projectsFolder());
    list_->clear();
    for (const std::string& folder : folders) list_->addItem(QString::fromStdString(folder));
    // Cleared after refilling, so the name comes only from the row made current below or from the
    // user.
    nameConf_.clear();
    // The current project is named by its folder; none is active when empty.
    const int row =
        project::openPreselection(folders, project::projectNameOf(state.projectFolder()));
    // setCurrentRow updates nameConf_ through the currentTextChanged connection; a negative row
    // leaves no selection and an empty name.
    if (row >= 0) list_->setCurrentRow(row);
    list_->setFocus();
}

}  // namespace sw::gui

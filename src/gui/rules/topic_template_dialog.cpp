/*
 * Builds the modal topic template editor: a plain-text box above a two-column keyword list.
 * editTopic stores the page, template flag and working mode in the public fields, loads the text
 * and runs FormShow before exec. FormShow chooses the caption and description for a template or
 * topic cell and refills the keywords for that page and flag. On OK the whole plain text is
 * returned.
 */
#include "gui/rules/topic_template_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/rules/mqtt_set_topic.h"
#include "gui/app/qt_text.h"
#include "gui/app/table_grid.h"

namespace sw::gui {

namespace {

using Texts = rules::TopicTemplateTexts;

// Start size of the window and the widths of the keyword and description columns, in pixels.
constexpr int kClientWidth = 635;
constexpr int kClientHeight = 396;
constexpr int kKeywordWidth = 200;
constexpr int kDescriptionWidth = 380;

}  // namespace

TFTopicTemplate::TFTopicTemplate(GuiContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("TFTopicTemplate"));
    applyFormLook(this);
    setModal(true);
    resize(kClientWidth, kClientHeight);
    title_ = makeTitleBand(this);
    buttons_ = makeButtonBand(this);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 4, 16, 4);
    template_ = new QTextEdit(body);
    template_->setObjectName(QStringLiteral("RE_TopicTemplate"));
    // Only plain text is accepted, so toPlainText returns what was typed or pasted without
    // formatting.
    template_->setAcceptRichText(false);
    keywordsLabel_ = new QLabel(body);
    keywordsLabel_->setObjectName(QStringLiteral("L_Keywords"));
    // Starts with no rows; column 0 holds keywords and column 1 their descriptions, filled at each
    // showing.
    keywords_ = new QStandardItemModel(0, 2, this);
    keywordGrid_ = new GridView(body);
    keywordGrid_->setObjectName(QStringLiteral("ASG_Keywords"));
    keywordGrid_->hideNumberColumn();
    keywordGrid_->setModel(keywords_);
    keywordGrid_->setColumnWidth(0, kKeywordWidth);
    keywordGrid_->setColumnWidth(1, kDescriptionWidth);
    bodyLayout->addWidget(template_, 1);
    bodyLayout->addWidget(keywordsLabel_);
    bodyLayout->addWidget(keywordGrid_, 1);

    stackBands(this, title_, body, buttons_);

    // OK only closes the dialog; editTopic reads the text after exec returns.
    connect(buttons_.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    joinLanguageRegistry(context_.forms);
    TFTopicTemplate::Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
    // The editor's buttons have no hints.
    applyFrameTexts(
        this, title_, buttons_, context_,
        {Texts::kCaptionTopic, Texts::kDescriptionTopic, Texts::kOk, Texts::kCancel, -1, -1});
    keywordsLabel_->setText(context_.text(Texts::kKeywordsLabel));
    keywords_->setHorizontalHeaderLabels(
        {context_.text(Texts::kKeywordHeader), context_.text(Texts::kDescriptionHeader)});
}

std::optional<std::string> TFTopicTemplate::editTopic(int page, bool templateCell, int workingMode,
                                                      const std::string& text) {
    TopicTemplate = templateCell;
    Working_Mode = workingMode;
    Pub_Sub = page;
    // The previous showing's text is replaced before the dialog opens.
    template_->setPlainText(toQString(text));
    FormShow();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // toStdString encodes the text as UTF-8.
    return template_->toPlainText().toStdString();
}

void TFTopicTemplate::FormShow() {
    // Chosen at every showing, because Set_Lang always sets the topic caption and description.
    setWindowTitle(context_.text(TopicTemplate ? Texts::kCaptionTemplate : Texts::kCaptionTopic));
    setLabelText(title_.description, context_.text(TopicTemplate ? Texts::kDescriptionTemplate
                                                                 : Texts::kDescriptionTopic));
    Laod_Keywords();
    template_->setFocus();
}

void TFTopicTemplate::Laod_Keywords() {
    // Rows from the previous showing are removed first.
    keywords_->setRowCount(0);
    for (const rules::TopicKeyword& keyword : rules::Laod_Keywords(Pub_Sub, TopicTemplate)) {
        auto* name = new QStandardItem(toQString(keyword.keyword));
        // Descriptions are looked up in the current language at every showing and cannot be
        // edited; keyword names stay editable.
        auto* description = new QStandardItem(context_.text(keyword.descriptionIndex));
        description->setEditable(false);
        keywords_->appendRow({name, description});
    }
    // Without keywords the grid keeps one empty row.
    if (keywords_->rowCount() == 0) {
        auto* description = new QStandardItem;
        description->setEditable(false);
        keywords_->appendRow({new QStandardItem, description});
    }
}

}  // namespace sw::gui

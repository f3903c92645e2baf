#pragma once
// TFTopicTemplate: edits the text of one MQTT topic cell and lists the
// keywords its table offers.

#include <QDialog>
#include <optional>
#include <string>

#include "gui/app/form_registry.h"
#include "gui/app/form_style.h"
#include "gui/app/gui_context.h"

class QLabel;
class QStandardItemModel;
class QTextEdit;

namespace sw::gui {

class GridView;

class TFTopicTemplate : public QDialog, public LanguageForm {
    Q_OBJECT
public:
    explicit TFTopicTemplate(GuiContext& context, QWidget* parent = nullptr);

    void Set_Lang() override;

    // Opens the editor on `text`, the cell of a Template column when
    // `templateCell`, on the publish (page 0) or subscribe (page 1) table.
    // The whole edited text on OK; nothing on Cancel.
    std::optional<std::string> editTopic(int page, bool templateCell, int workingMode,
                                         const std::string& text);

    QStandardItemModel* keywordModel() const { return keywords_; }

    // Form state the topic editor sets before showing.
    bool TopicTemplate = false;
    int Working_Mode = 1;
    int Pub_Sub = 0;

private:
    void FormShow();
    void Laod_Keywords();

    GuiContext& context_;
    TitleBand title_;
    ButtonBand buttons_;
    QTextEdit* template_ = nullptr;
    QLabel* keywordsLabel_ = nullptr;
    GridView* keywordGrid_ = nullptr;
    QStandardItemModel* keywords_ = nullptr;
};

}  // namespace sw::gui

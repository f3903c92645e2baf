#pragma once
// TFMQTT_Set_Topic: the MQTT topic editor. A double-click on a Template cell
// opens the topic template editor on that cell.

#include "gui/rules/rule_table_dialog.h"

namespace sw::gui {

class TFTopicTemplate;

class TFMQTT_Set_Topic : public RuleTableDialog {
    Q_OBJECT
public:
    explicit TFMQTT_Set_Topic(GuiContext& context, QWidget* parent = nullptr);

    // The template editor is created after this form; it must outlive it.
    void setTemplateEditor(TFTopicTemplate* editor) { templateEditor_ = editor; }

    // Opens the template editor on the cell and takes its text on OK.
    void Show_Form_Topic(int page, int row, int column);

    // Selects the columns shown and the cells that open the template editor;
    // 1 at every showing.
    int Working_Mode = 1;

protected:
    void afterShow() override;

private:
    TFTopicTemplate* templateEditor_ = nullptr;
};

}  // namespace sw::gui

/*
 * Builds the MQTT topic editor on the shared rule-table dialog and sends a double-click on each
 * page's template column to the topic template editor. The cell's text is replaced only when that
 * editor returns a text.
 */
#include "gui/rules/mqtt_set_topic_dialog.h"

#include "core/rules/mqtt_set_topic.h"
#include "gui/app/text_table_model.h"
#include "gui/rules/topic_template_dialog.h"

namespace sw::gui {

TFMQTT_Set_Topic::TFMQTT_Set_Topic(GuiContext& context, QWidget* parent)
    : RuleTableDialog(context, rules::mqttSetTopicSpec(), parent) {
    for (int p = 0; p < pageCount(); ++p) {
        // p is captured by value, so each page's handler compares against that page's own template
        // column.
        grid(p)->setCellDoubleClick([this, p](int row, int column) {
            if (column != rules::mqttTemplateColumn(p) || templateEditor_ == nullptr) return false;
            Show_Form_Topic(p, row, column);
            return true;
        });
    }
}

// Reset at every showing, after the tables are read; Show_Form_Topic passes it on to the template
// editor.
void TFMQTT_Set_Topic::afterShow() { Working_Mode = 1; }

void TFMQTT_Set_Topic::Show_Form_Topic(int page, int row, int column) {
    if (templateEditor_ == nullptr) return;
    TextTableModel* model = grid(page)->tableModel();
    // Any column may be handed in; templateCell tells the editor whether it is the page's template
    // column.
    const bool templateCell = column == rules::mqttTemplateColumn(page);
    const auto edited = templateEditor_->editTopic(page, templateCell, Working_Mode,
                                                   model->table()->cell(row, column));
    if (edited) model->setCell(row, column, *edited);
}

}  // namespace sw::gui

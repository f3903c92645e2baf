/*
 * Creates the rule-table editors as children of the main window and wires each one to a window
 * button and to the opener for findings in its document. The BACnet editor is given the
 * engineering-unit picker made just before it. The MQTT editor gets its topic template editor
 * right after it is constructed.
 */
#include "gui/rules/rule_editors.h"

#include "core/rules/can_frames.h"
#include "core/rules/canopen_tables.h"
#include "core/rules/knx_access.h"
#include "gui/app/main_window.h"
#include "gui/rules/bacnet_set_access_dialog.h"
#include "gui/rules/eng_unit_dialog.h"
#include "gui/rules/mqtt_set_topic_dialog.h"
#include "gui/rules/rule_table_dialog.h"
#include "gui/rules/snmp_trap_dialog.h"
#include "gui/rules/topic_template_dialog.h"

namespace sw::gui {

void installRuleEditors(TFTessaroFirmWare& window) {
    GuiContext& context = window.context();
    auto* snmp = new TFSNMP_Trap_Access(context, &window);
    auto* receive = new RuleTableDialog(context, rules::canReceiveSpec(), &window);
    auto* transmit = new RuleTableDialog(context, rules::canTransmitSpec(), &window);
    auto* picker = new TFBACnet_Eng_Unit(context, &window);
    // The picker is passed by reference, so it must exist first; both have the window as parent
    // and live as long as it does.
    auto* bacnet = new TFBACnetSlaveSetAccess(context, *picker, &window);
    auto* knx = new RuleTableDialog(context, rules::knxAccessSpec(), &window);
    auto* mqtt = new TFMQTT_Set_Topic(context, &window);
    mqtt->setTemplateEditor(new TFTopicTemplate(context, &window));
    auto* pdo = new RuleTableDialog(context, rules::pdoAccessSpec(), &window);
    auto* sdoClient = new RuleTableDialog(context, rules::sdoClientAccessSpec(), &window);
    auto* sdoServer = new RuleTableDialog(context, rules::sdoServerAccessSpec(), &window);

    // The button runs the editor; a finding of its document opens it at the
    // finding's cell.
    const auto opens = [&window](const char* button, RuleTableDialog* form) {
        window.setButtonAction(QString::fromLatin1(button), [form]() { form->exec(); });
        // The opener is registered under the document file name from the editor's spec, so a
        // finding in that file opens the editor at its cell.
        window.setDocumentOpener(QString::fromStdString(form->tables().editorSpec().fileName),
                                 [form](const Finding& finding) { form->openAt(finding); });
    };
    opens("Btn_SNMP_Trap", snmp);
    opens("Btn_MQTT_Set_Topic", mqtt);
    opens("Btn_CAN_Rec_Frame", receive);
    opens("Btn_CAN_Send_Frame", transmit);
    opens("Btn_KNX_Access", knx);
    opens("Btn_BACnet_SetAccess", bacnet);
    opens("Btn_SDO_Server_CANopen", sdoServer);
    opens("Btn_SDO_Client_CANopen", sdoClient);
    opens("Btn_PDO_CANopen", pdo);
}

}  // namespace sw::gui

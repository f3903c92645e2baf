#pragma once
// The editors of the further protocol tables, reached from hidden buttons of
// the main window.

namespace sw::gui {

class TFTessaroFirmWare;

// Creates TFSNMP_Trap_Access, TFReceiveCAN, TFTransmitCAN, TFBACnet_Eng_Unit,
// TFBACnetSlaveSetAccess, TFKNXAccess, TFMQTT_Set_Topic, TFTopicTemplate,
// TFSet_PDO_Access, TFSet_SDO_Client_Access and TFSet_SDO_Server_Access in
// this order, owned by the window, and installs what their buttons open.
void installRuleEditors(TFTessaroFirmWare& window);

}  // namespace sw::gui

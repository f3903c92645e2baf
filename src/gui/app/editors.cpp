#include "gui/app/editors.h"

#include "core/project/projects.h"
#include "gui/app/main_window.h"
#include "gui/check/project_tools.h"
#include "gui/enip/data_segment_dialog.h"
#include "gui/enip/eds_connection_dialog.h"
#include "gui/enip/slave_table_dialog.h"
#include "gui/generators/description_generators.h"
#include "gui/rules/rule_editors.h"
#include "gui/update/update_device.h"

namespace sw::gui {

void installEditors(TFTessaroFirmWare& window) {
    // One line per editor family, in the order the forms are created: the
    // slave table editor, the PROFINET file-name dialog, then the update
    // dialog and the editors of the hidden buttons; the connection selection
    // and the data segment editor of the slave table last of all.
    GuiContext& context = window.context();
    auto* slaveTable = new TFEtherNetIP_Master_Access(context, &window);
    window.setButtonAction(QStringLiteral("Btn_EtherNetIP_Access"),
                           [slaveTable]() { slaveTable->exec(); });
    window.setDocumentOpener(
        QString::fromLatin1(project::kEtherNetIpRulesFile.data(),
                            static_cast<qsizetype>(project::kEtherNetIpRulesFile.size())),
        [slaveTable](const Finding& finding) { slaveTable->openAt(finding); });
    new DescriptionGenerators(window);  // TFProfinetFileName; owned by the window
    installUpdateDevice(window);        // TFBoot, Step 4
    installRuleEditors(window);         // the editors of the further protocol tables

    auto* edsSelection = new TFEtherNEtIP_EDS(context, &window);
    auto* dataSegment = new TFEtherNetIP_Data_Seg(context, &window);
    slaveTable->setEdsDialog(edsSelection);
    slaveTable->setDataSegmentEditor(dataSegment);
    new ProjectTools(window);  // the project check, the map and the report; owned by the window
}

}  // namespace sw::gui

/*
 * Defines the MQTT topic editor with a publish page and a subscribe page, the checks for their
 * rows, and the helpers for template cells. check walks every stored row of both pages and runs
 * rowFailure with the MqttPageChecks entry at that page's index. kPageChecks must therefore keep
 * the order of the pages that makeSpec installs, publish first. rowFailure returns the message of
 * the first failing field and reports its column through an out-parameter.
 * Error_In_Topic_Template, Laod_Keywords and mqttTemplateColumn serve the template cells.
 */
#include "core/rules/mqtt_set_topic.h"

#include <algorithm>
#include <array>

#include "core/lang/text_id.h"
#include "core/project/projects.h"
#include "core/text/text_util.h"

namespace sw::rules {

namespace {

using app::EditorKind;

constexpr int kMsgErrorRow = 1851;

constexpr auto kText = EditorKind::Text;
constexpr auto kCheck = EditorKind::CheckBox;
constexpr auto kFixed = EditorKind::FixedList;
constexpr auto kEditable = EditorKind::EditableList;

// The columns a page checks and the messages of its checks.
struct MqttPageChecks {
    int dataType;
    int dimension;
    int position;
    int templateColumn;
    int msgDataType;
    int msgIntDimension;
    int msgFloatDimension;
    int msgOtherDimension;
    int msgPosition;
    int msgTemplate;
};

constexpr std::array<MqttPageChecks, 2> kPageChecks{{
    {kPubDataType, kPubDimension, kPubPosition, kPubTemplate, 1852, 1853, 1854, 1855, 1856, 1878},
    {kSubDataType, kSubDimension, kSubPosition, kSubTemplate, 1857, 1858, 1859, 1860, 1861, 1880},
}};

// column is set before each test, so on a failure it names the failing cell; on success it is left
// at the template column.
std::optional<int> rowFailure(const app::TextTable& table, int row, const MqttPageChecks& c,
                              int& column) {
    column = c.dataType;
    const std::string type = text::upperAscii(text::trimView(table.cell(row, c.dataType)));
    if (type.empty()) return c.msgDataType;
    column = c.dimension;
    const std::int64_t dimension = cellNumber(table.cell(row, c.dimension));
    // The data type picks the dimension rule: Int needs 1, 2, 4 or 8, Float needs 4 or 8, and any
    // other non-empty type, such as String or Base64, needs 1 or more. The compare uses trimmed,
    // upper-cased text, so " int " counts as Int.
    if (type == "INT") {
        if (dimension != 1 && dimension != 2 && dimension != 4 && dimension != 8) {
            return c.msgIntDimension;
        }
    } else if (type == "FLOAT") {
        if (dimension != 4 && dimension != 8) return c.msgFloatDimension;
    } else if (dimension < 1) {
        return c.msgOtherDimension;
    }
    column = c.position;
    const std::int64_t position = cellNumber(table.cell(row, c.position));
    if (position < 0 || position > kMqttPositionMax) return c.msgPosition;
    column = c.templateColumn;
    if (Error_In_Topic_Template(text::trimView(table.cell(row, c.templateColumn)))) {
        return c.msgTemplate;
    }
    return std::nullopt;
}

// There is no Enable column: every stored row of both pages is checked, and the first failure ends
// the scan.
std::optional<RuleFinding> check(const RuleTables& tables, const lang::StringTable& texts) {
    for (int p = 0; p < tables.pageCount(); ++p) {
        const app::TextTable& table = tables.page(p);
        for (const int row : tables.storedRows(p)) {
            int column = 0;
            if (const auto failure =
                    rowFailure(table, row, kPageChecks[static_cast<std::size_t>(p)], column)) {
                return rowFinding(texts, kMsgErrorRow, p, row, column, *failure);
            }
        }
    }
    return std::nullopt;
}

// Both pages get kMqttRows rows.
std::shared_ptr<const app::TableSchema> schema(std::vector<app::ColumnSpec> columns) {
    auto result = std::make_shared<app::TableSchema>();
    result->rowCount = kMqttRows;
    result->columns = std::move(columns);
    return result;
}

std::shared_ptr<const RuleEditorSpec> makeSpec() {
    const auto qos = app::makeListItems({"0", "1", "2"});
    const auto types = app::makeListItems({"Int", "Float", "String", "Base64"});
    const auto keyword = app::makeListItems({"$VALUE$"});
    const auto ethTypes = app::makeListItems({"TCP", "UDP"});

    std::vector<app::ColumnSpec> publish = {
        app::makeColumn(TextId::MqttTopic, kText, "Topic", TextId::MqttTopicHint, 300),
        app::makeColumn(TextId::MqttRetained, kCheck, "Retained", TextId::MqttRetainedHint, 60),
        app::makeColumn(TextId::MqttQos, kFixed, "QoS", TextId::MqttQosHint, 80, {}, qos),
        app::makeColumn(TextId::MqttDataType, kFixed, "DataType", TextId::MqttDataTypeHint, 80, {},
                        types),
        app::makeColumn(TextId::MqttDimension, kText, "Dimension", TextId::MqttDimensionHint, 80),
        app::makeColumn(TextId::MqttPosition, kText, "Position", TextId::MqttPositionHint, 80),
        app::makeColumn(TextId::MqttIpAddress, kText, "IPAddress", TextId::MqttIpAddressHint, 100),
        app::makeColumn(TextId::MqttInputTemplate, kText, "InputTemplate",
                        TextId::MqttInputTemplateHint, 120),
        app::makeColumn(TextId::MqttTemplate, kEditable, "Template", TextId::MqttTemplateHint, 130,
                        {}, keyword),
        app::makeColumn(TextId::MqttOnchange, kCheck, "OnChange", TextId::MqttOnchangeHint, 75,
                        app::kUnchecked),
        app::makeColumn(TextId::MqttMnemonic, kText, "Mnemonic", TextId::MqttMnemonicHint, 220),
    };
    std::vector<app::ColumnSpec> subscribe = {
        app::makeColumn(TextId::MqttTopic1825, kText, "Topic", TextId::MqttTopic1825Hint, 300),
        app::makeColumn(TextId::MqttRetained1826, kCheck, "Retained", TextId::MqttRetained1826Hint,
                        60),
        app::makeColumn(TextId::MqttQos1827, kFixed, "QoS", TextId::MqttQos1827Hint, 80, {}, qos),
        app::makeColumn(TextId::MqttDataType1843, kFixed, "DataType", TextId::MqttDataType1843Hint,
                        80, {}, types),
        app::makeColumn(TextId::MqttDimension1844, kText, "Dimension",
                        TextId::MqttDimension1844Hint, 80),
        app::makeColumn(TextId::MqttPosition1845, kText, "Position", TextId::MqttPosition1845Hint,
                        80),
        app::makeColumn(TextId::MqttIpAddress1866, kText, "IPAddress",
                        TextId::MqttIpAddress1866Hint, 100),
        app::makeColumn(TextId::MqttPort, kText, "Port", TextId::MqttPortHint, 50),
        app::makeColumn(TextId::MqttType, kFixed, "EthType", TextId::MqttTypeHint, 64, {},
                        ethTypes),
        app::makeColumn(TextId::MqttInputTemplate1869, kText, "InputTemplate",
                        TextId::MqttInputTemplate1869Hint, 130),
        app::makeColumn(TextId::MqttTemplate1846, kEditable, "Template",
                        TextId::MqttTemplate1846Hint, 130, {}, keyword),
        app::makeColumn(TextId::MqttMnemonic1828, kText, "Mnemonic", TextId::MqttMnemonic1828Hint,
                        220),
    };
    for (const int c : {kPubIPAddress, kPubInputTemplate, kPubOnChange}) {
        // Columns are 1-based and vector indexes 0-based; hidden columns keep their place, so the
        // enum numbers still match the vector positions.
        publish[static_cast<std::size_t>(c - 1)].hidden = true;
    }
    for (const int c : {kSubRetained, kSubIPAddress, kSubPort, kSubEthType, kSubInputTemplate}) {
        subscribe[static_cast<std::size_t>(c - 1)].hidden = true;
    }
    // A stored row without these stops the load.
    for (auto* columns : {&publish, &subscribe}) {
        // Topic, Retained and QoS (columns 1 to 3) and the last column, Mnemonic, are required on
        // both pages.
        for (const int c : {1, 2, 3}) (*columns)[static_cast<std::size_t>(c - 1)].required = true;
        columns->back().required = true;
    }

    auto editorSpec =
        newEditorSpec("TFMQTT_Set_Topic", project::kMqttSetTopicFile, "MQTT_Set_Topic", "1.000",
                      {.caption = TextId::MqttSetMqttTopics,
                       .description = TextId::MqttSetMqttTopics1801,
                       .firstButton = TextId::MqttOk,
                       .firstButtonHint = TextId::MqttConfirmAndSaveTheMqtt,
                       .deleteQuestion = TextId::MqttAreYouSureToDelete},
                      1100);
    RulePage pub;
    pub.gridName = "ACG_Pub";
    pub.captionIndex = TextId::MqttMqttPublish;
    pub.numberHeaderIndex = TextId::MqttN;
    pub.container = "MQTT_Publish";
    pub.schema = schema(std::move(publish));
    // Topic is the stop column of each page.
    pub.stopColumn = kPubTopic;
    RulePage sub;
    sub.gridName = "ACG_Sub";
    sub.captionIndex = TextId::MqttMqttSubscribe;
    sub.numberHeaderIndex = TextId::MqttN1824;
    sub.container = "MQTT_Subscribe";
    sub.schema = schema(std::move(subscribe));
    sub.stopColumn = kSubTopic;
    editorSpec->pages = {std::move(pub), std::move(sub)};
    editorSpec->errorRowIndex = kMsgErrorRow;
    editorSpec->check = &check;
    return editorSpec;
}

// Keywords for a publish template, each with its text index; the subscribe page offers only
// $VALUE$.
constexpr std::array<TopicKeyword, 3> kPublishKeywords{{
    {"$VALUE$", 1919},
    {"$DESC$", 1921},
    {"$TIME$", 1922},
}};
constexpr std::array<TopicKeyword, 1> kSubscribeKeywords{{{"$VALUE$", 1919}}};

}  // namespace

std::shared_ptr<const RuleEditorSpec> mqttSetTopicSpec() {
    static const std::shared_ptr<const RuleEditorSpec> editorSpec = makeSpec();
    return editorSpec;
}

// Any page other than kMqttPublishPage is treated as the subscribe page.
int mqttTemplateColumn(int page) {
    return page == kMqttPublishPage ? static_cast<int>(kPubTemplate)
                                    : static_cast<int>(kSubTemplate);
}

// Checks only that dollar signs pair up. "$VALUE$ at $TIME$" has four and passes, while "$VALUE"
// has one and fails; an unknown name between a pair is not detected.
bool Error_In_Topic_Template(std::string_view text) {
    return std::count(text.begin(), text.end(), '$') % 2 != 0;
}

// Returns no keywords for a cell that is not a template cell. The spans point at static arrays, so
// they stay valid after the call.
std::span<const TopicKeyword> Laod_Keywords(int page, bool templateCell) {
    if (!templateCell) return {};
    if (page == kMqttPublishPage) return kPublishKeywords;
    return kSubscribeKeywords;
}

}  // namespace sw::rules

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

// Reports the failing checks of a row as (column, message), in order;
// `fail` returns false to stop. The dimension depends on the data type and is
// not checked without one.
template <class Fail>
void rowFailures(const app::TextTable& table, int row, const MqttPageChecks& c, Fail fail) {
    const std::string type = text::upperAscii(text::trimView(table.cell(row, c.dataType)));
    if (type.empty()) {
        if (!fail(c.dataType, c.msgDataType)) return;
    } else {
        const std::int64_t dimension = cellNumber(table.cell(row, c.dimension));
        int message = 0;
        if (type == "INT") {
            if (dimension != 1 && dimension != 2 && dimension != 4 && dimension != 8) {
                message = c.msgIntDimension;
            }
        } else if (type == "FLOAT") {
            if (dimension != 4 && dimension != 8) message = c.msgFloatDimension;
        } else if (dimension < 1) {
            message = c.msgOtherDimension;
        }
        if (message != 0 && !fail(c.dimension, message)) return;
    }
    const std::int64_t position = cellNumber(table.cell(row, c.position));
    if (position < 0 || position > kMqttPositionMax) {
        if (!fail(c.position, c.msgPosition)) return;
    }
    if (Error_In_Topic_Template(text::trimView(table.cell(row, c.templateColumn)))) {
        fail(c.templateColumn, c.msgTemplate);
    }
}

void check(const RuleTables& tables, const lang::StringTable& texts, FindingSink& sink) {
    for (int p = 0; p < tables.pageCount(); ++p) {
        const app::TextTable& table = tables.page(p);
        for (const int row : tables.storedRows(p)) {
            bool goOn = true;
            rowFailures(
                table, row, kPageChecks[static_cast<std::size_t>(p)], [&](int column, int message) {
                    goOn = sink.add(rowFinding(texts, kMsgErrorRow, p, row, column, message));
                    return goOn;
                });
            if (!goOn) return;
        }
    }
}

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
        app::makeColumn({.header = TextId::MqttTopic, .hint = TextId::MqttTopicHint}, kText,
                        "Topic", 300),
        app::makeColumn({.header = TextId::MqttRetained, .hint = TextId::MqttRetainedHint}, kCheck,
                        "Retained", 60),
        app::makeColumn({.header = TextId::MqttQos, .hint = TextId::MqttQosHint}, kFixed, "QoS", 80,
                        {}, qos),
        app::makeColumn({.header = TextId::MqttDataType, .hint = TextId::MqttDataTypeHint}, kFixed,
                        "DataType", 80, {}, types),
        app::makeColumn({.header = TextId::MqttDimension, .hint = TextId::MqttDimensionHint}, kText,
                        "Dimension", 80),
        app::makeColumn({.header = TextId::MqttPosition, .hint = TextId::MqttPositionHint}, kText,
                        "Position", 80),
        app::makeColumn({.header = TextId::MqttIpAddress, .hint = TextId::MqttIpAddressHint}, kText,
                        "IPAddress", 100),
        app::makeColumn(
            {.header = TextId::MqttInputTemplate, .hint = TextId::MqttInputTemplateHint}, kText,
            "InputTemplate", 120),
        app::makeColumn({.header = TextId::MqttTemplate, .hint = TextId::MqttTemplateHint},
                        kEditable, "Template", 130, {}, keyword),
        app::makeColumn({.header = TextId::MqttOnchange, .hint = TextId::MqttOnchangeHint}, kCheck,
                        "OnChange", 75, app::kUnchecked),
        app::makeColumn({.header = TextId::MqttMnemonic, .hint = TextId::MqttMnemonicHint}, kText,
                        "Mnemonic", 220),
    };
    std::vector<app::ColumnSpec> subscribe = {
        app::makeColumn({.header = TextId::MqttTopic1825, .hint = TextId::MqttTopic1825Hint}, kText,
                        "Topic", 300),
        app::makeColumn({.header = TextId::MqttRetained1826, .hint = TextId::MqttRetained1826Hint},
                        kCheck, "Retained", 60),
        app::makeColumn({.header = TextId::MqttQos1827, .hint = TextId::MqttQos1827Hint}, kFixed,
                        "QoS", 80, {}, qos),
        app::makeColumn({.header = TextId::MqttDataType1843, .hint = TextId::MqttDataType1843Hint},
                        kFixed, "DataType", 80, {}, types),
        app::makeColumn(
            {.header = TextId::MqttDimension1844, .hint = TextId::MqttDimension1844Hint}, kText,
            "Dimension", 80),
        app::makeColumn({.header = TextId::MqttPosition1845, .hint = TextId::MqttPosition1845Hint},
                        kText, "Position", 80),
        app::makeColumn(
            {.header = TextId::MqttIpAddress1866, .hint = TextId::MqttIpAddress1866Hint}, kText,
            "IPAddress", 100),
        app::makeColumn({.header = TextId::MqttPort, .hint = TextId::MqttPortHint}, kText, "Port",
                        50),
        app::makeColumn({.header = TextId::MqttType, .hint = TextId::MqttTypeHint}, kFixed,
                        "EthType", 64, {}, ethTypes),
        app::makeColumn(
            {.header = TextId::MqttInputTemplate1869, .hint = TextId::MqttInputTemplate1869Hint},
            kText, "InputTemplate", 130),
        app::makeColumn({.header = TextId::MqttTemplate1846, .hint = TextId::MqttTemplate1846Hint},
                        kEditable, "Template", 130, {}, keyword),
        app::makeColumn({.header = TextId::MqttMnemonic1828, .hint = TextId::MqttMnemonic1828Hint},
                        kText, "Mnemonic", 220),
    };
    for (const int c : {kPubIPAddress, kPubInputTemplate, kPubOnChange}) {
        publish[static_cast<std::size_t>(c - 1)].hidden = true;
    }
    for (const int c : {kSubRetained, kSubIPAddress, kSubPort, kSubEthType, kSubInputTemplate}) {
        subscribe[static_cast<std::size_t>(c - 1)].hidden = true;
    }
    // A stored row without these stops the load.
    for (auto* columns : {&publish, &subscribe}) {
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

int mqttTemplateColumn(int page) {
    return page == kMqttPublishPage ? static_cast<int>(kPubTemplate)
                                    : static_cast<int>(kSubTemplate);
}

bool Error_In_Topic_Template(std::string_view text) {
    return std::count(text.begin(), text.end(), '$') % 2 != 0;
}

std::span<const TopicKeyword> Laod_Keywords(int page, bool templateCell) {
    if (!templateCell) return {};
    if (page == kMqttPublishPage) return kPublishKeywords;
    return kSubscribeKeywords;
}

}  // namespace sw::rules

#pragma once
// The MQTT topic editor's tables: the topics the gateway publishes and the
// topics it subscribes to, stored in "MQTT_Set_Topic.xml", and the keywords
// of the topic template editor.

#include <memory>
#include <span>
#include <string_view>

#include "core/rules/rule_table.h"

namespace sw::rules {

inline constexpr int kMqttRows = 1024;
inline constexpr int kMqttPublishPage = 0;
inline constexpr int kMqttSubscribePage = 1;

// Data columns of the publish table.
enum MqttPublishColumn : int {
    kPubTopic = 1,
    kPubRetained,
    kPubQoS,
    kPubDataType,
    kPubDimension,
    kPubPosition,
    kPubIPAddress,
    kPubInputTemplate,
    kPubTemplate,
    kPubOnChange,
    kPubMnemonic,
};

// Data columns of the subscribe table.
enum MqttSubscribeColumn : int {
    kSubTopic = 1,
    kSubRetained,
    kSubQoS,
    kSubDataType,
    kSubDimension,
    kSubPosition,
    kSubIPAddress,
    kSubPort,
    kSubEthType,
    kSubInputTemplate,
    kSubTemplate,
    kSubMnemonic,
};

// Highest Position the check accepts. The messages quote 1439, but the
// gateway has always been given positions up to here, so stored projects that
// use them stay valid.
inline constexpr int kMqttPositionMax = 1569;

std::shared_ptr<const RuleEditorSpec> mqttSetTopicSpec();

// The Template column of a page (publish 9, subscribe 11): a double-click
// there opens the template editor.
int mqttTemplateColumn(int page);

// True when the template is wrong: it holds an odd number of "$". Keyword
// names are not checked.
bool Error_In_Topic_Template(std::string_view text);

// A keyword the template editor lists, with the index of its description.
struct TopicKeyword {
    std::string_view keyword;
    int descriptionIndex;
};

// The keywords for a cell of the page: the publish Template offers $VALUE$,
// $DESC$ and $TIME$, the subscribe Template $VALUE$; other cells none.
std::span<const TopicKeyword> Laod_Keywords(int page, bool templateCell);

// String-table indexes of the template editor.
struct TopicTemplateTexts {
    static constexpr int kCaptionTopic = 1900;
    static constexpr int kCaptionTemplate = 1901;
    static constexpr int kDescriptionTopic = 1902;
    static constexpr int kDescriptionTemplate = 1903;
    static constexpr int kKeywordsLabel = 1904;
    static constexpr int kKeywordHeader = 1905;
    static constexpr int kDescriptionHeader = 1906;
    static constexpr int kOk = 1907;
    static constexpr int kCancel = 1908;
};

}  // namespace sw::rules

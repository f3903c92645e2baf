/*
 * Writes a target configuration into an XML tree with pugixml and reads it back.
 * appendTargetConfig adds the configuration element under a row, with its text fields as
 * attributes, an element per member and an enumeration list under each member. readTargetConfig
 * walks the same element names from rules_document. Numbers are written as decimal text and read
 * back as 0 when missing or unparsable. EnumString is not stored but is rebuilt from the
 * descriptions.
 */
#include "core/enip/target_config_document.h"

#include <string>
#include <string_view>

#include "core/enip/rules_document.h"
#include "core/enip/target_config_data.h"
#include "core/text/int_conv.h"

namespace sw::enip {

namespace {

// append_attribute adds an attribute even when one of that name exists, so each name is set once
// on a fresh node.
void setAttribute(pugi::xml_node node, std::string_view name, std::string_view value) {
    node.append_attribute(std::string(name).c_str()).set_value(std::string(value).c_str());
}

template <class Int>
void setNumber(pugi::xml_node node, std::string_view name, Int value) {
    setAttribute(node, name, std::to_string(value));
}

// pugixml gives "" for a missing attribute, so a missing attribute reads as empty text.
std::string textOf(pugi::xml_node node, std::string_view name) {
    return node.attribute(std::string(name).c_str()).value();
}

std::int32_t int32Of(pugi::xml_node node, std::string_view name) {
    return text::toInt32Or(textOf(node, name), 0);
}

std::int64_t int64Of(pugi::xml_node node, std::string_view name) {
    return text::toInt64Or(textOf(node, name), 0);
}

// A missing child gives an empty node whose children() range is empty, so the loops below just
// read nothing.
pugi::xml_node childNamed(pugi::xml_node parent, std::string_view name) {
    return parent.child(std::string(name).c_str());
}

}  // namespace

void appendTargetConfig(pugi::xml_node row, const TTargetConfig& config) {
    pugi::xml_node tc = row.append_child(std::string(rules::kTargetConfigElement).c_str());
    setAttribute(tc, "FileName", config.FileName);
    setAttribute(tc, "Size", config.Size);
    setAttribute(tc, "Format", config.Format);
    setAttribute(tc, "AO_Name", config.AO_Name);
    setAttribute(tc, "AO_SizeBit", config.AO_SizeBit);
    pugi::xml_node params = tc.append_child(std::string(rules::kParamObjectsElement).c_str());
    for (const TTC_ParamObj& p : config.ListParamObject) {
        pugi::xml_node node = params.append_child(std::string(rules::kParamObjectElement).c_str());
        setAttribute(node, "BitSize", p.BitSize);
        setAttribute(node, "ParamName", p.ParamName);
        setAttribute(node, "Name", p.Name);
        setNumber(node, "DataSizeByte", p.DataSizeByte);
        setNumber(node, "DataType", p.DataType);
        setNumber(node, "Min", p.Min);
        setNumber(node, "Max", p.Max);
        setNumber(node, "Default", p.Default);
        setNumber(node, "Value", p.Value);
        setAttribute(node, "Enum", p.Enum ? "1" : "0");
        // Written only for string members, so documents without them stay
        // as they were.
        if (memberKind(p) == MemberKind::String) setAttribute(node, "Text", p.Text);
        pugi::xml_node list = node.append_child(std::string(rules::kEnumListElement).c_str());
        for (const TTC_EnumObj& e : p.ListEnum) {
            pugi::xml_node entry = list.append_child(std::string(rules::kEnumElement).c_str());
            setNumber(entry, "Value", e.Value);
            setAttribute(entry, "Description", e.Description);
        }
    }
}

TTargetConfig readTargetConfig(pugi::xml_node tc) {
    TTargetConfig config;
    config.FileName = textOf(tc, "FileName");
    config.Size = textOf(tc, "Size");
    config.Format = textOf(tc, "Format");
    config.AO_Name = textOf(tc, "AO_Name");
    config.AO_SizeBit = textOf(tc, "AO_SizeBit");
    for (pugi::xml_node node : childNamed(tc, rules::kParamObjectsElement).children()) {
        // Text and comment nodes are skipped; every element child counts as a member whatever its
        // name.
        if (node.type() != pugi::node_element) continue;
        TTC_ParamObj& p = config.ListParamObject.emplace_back();
        p.BitSize = textOf(node, "BitSize");
        p.ParamName = textOf(node, "ParamName");
        p.Name = textOf(node, "Name");
        p.DataSizeByte = int32Of(node, "DataSizeByte");
        p.DataType = int32Of(node, "DataType");
        p.Min = int64Of(node, "Min");
        p.Max = int64Of(node, "Max");
        p.Default = int64Of(node, "Default");
        p.Value = int64Of(node, "Value");
        // Only the exact text "1" means true.
        p.Enum = textOf(node, "Enum") == "1";
        // Read for every member; without the attribute Text is empty.
        p.Text = textOf(node, "Text");
        for (pugi::xml_node entry : childNamed(node, rules::kEnumListElement).children()) {
            if (entry.type() != pugi::node_element) continue;
            TTC_EnumObj& e = p.ListEnum.emplace_back();
            e.Value = int32Of(entry, "Value");
            e.Description = textOf(entry, "Description");
            // EnumString is rebuilt alongside ListEnum, as decoding does.
            p.EnumString.push_back(e.Description);
        }
    }
    return config;
}

}  // namespace sw::enip

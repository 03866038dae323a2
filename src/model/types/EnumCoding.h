#pragma once

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <array>
#include <optional>
#include <string_view>

namespace vido {

// Every stored enumeration lists its cases, in order, with the exact string
// it is stored as, in a specialisation of EnumStrings:
//   template <> struct EnumStrings<E> { static constexpr std::array<EnumCase<E>, N> cases{...}; };
template <class E> struct EnumCase {
    E value;
    std::string_view raw;
};
template <class E> struct EnumStrings;

template <class E> constexpr std::string_view rawValue(E value)
{
    for (const auto& c : EnumStrings<E>::cases) {
        if (c.value == value)
            return c.raw;
    }
    return {};
}

// Exactly the stored strings, case included; anything else is no value.
template <class E> constexpr std::optional<E> enumFromRaw(std::string_view raw)
{
    for (const auto& c : EnumStrings<E>::cases) {
        if (c.raw == raw)
            return c.value;
    }
    return std::nullopt;
}

template <class E> constexpr auto allCases()
{
    constexpr auto& cases = EnumStrings<E>::cases;
    std::array<E, cases.size()> values{};
    for (size_t i = 0; i < cases.size(); ++i)
        values[i] = cases[i].value;
    return values;
}

namespace json {

[[noreturn]] void failUnknownEnumValue(const Node& node);

template <class E> E readEnum(const Node& node)
{
    const auto value = enumFromRaw<E>(node.toUtf8());
    if (!value)
        failUnknownEnumValue(node);
    return *value;
}

template <class E> std::optional<E> readOptionalEnum(const Node& object, std::string_view key)
{
    const auto node = object.find(key);
    return node ? std::optional<E>(readEnum<E>(*node)) : std::nullopt;
}

template <class E> void writeEnum(Writer& writer, std::string_view key, E value) { writer.field(key, rawValue(value)); }

template <class E> void writeEnum(Writer& writer, std::string_view key, const std::optional<E>& value)
{
    if (value)
        writeEnum(writer, key, *value);
}

} // namespace json
} // namespace vido

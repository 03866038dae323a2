#pragma once

#include "model/types/EnumCoding.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace vido {

// The bounds a stored number is held to where it is used. NaN becomes
// `undefined`, the minimum unless a field says otherwise.
struct FieldRange {
    double minimum;
    double maximum;
    std::optional<double> undefined = {};

    constexpr double bounded(double value) const
    {
        return std::isnan(value) ? undefined.value_or(minimum) : std::clamp(value, minimum, maximum);
    }

    // Finite and within the bounds: what a file from outside must hold.
    constexpr bool contains(double value) const { return std::isfinite(value) && value >= minimum && value <= maximum; }
};

// One stored member of a value type: its JSON key, where it lives, the range
// its users hold it to and, for an editor, its untranslated label, unit,
// titles of its values in value order (false before true) and the switch
// that greys it out. Its default is the record's own member initialiser.
template <class Record, class Value> struct Field {
    std::string_view key;
    Value Record::*member;
    std::optional<FieldRange> range = {};
    const char* label = nullptr;
    const char* unit = nullptr;
    std::span<const char* const> choices = {};
    bool Record::*disabledWhile = nullptr;

    Value defaultValue() const { return Record().*member; }

    Value bounded(Value value) const
        requires std::is_arithmetic_v<Value>
    {
        if (!range)
            return value;
        if constexpr (std::is_floating_point_v<Value>)
            return Value(range->bounded(value));
        else
            return std::clamp(value, Value(range->minimum), Value(range->maximum));
    }

    void read(Record& record, const json::Node& object) const
    {
        if constexpr (std::is_enum_v<Value>)
            record.*member = json::readEnum<Value>(object[key]);
        else
            record.*member = object.get<Value>(key);
    }

    void write(json::Writer& writer, const Record& record) const
    {
        if constexpr (std::is_enum_v<Value>)
            json::writeEnum(writer, key, record.*member);
        else
            writer.field(key, record.*member);
    }
};

// Deduces a field's types from its member pointer; clang before 17 has no
// deduction for aggregates.
template <class Record, class Value>
Field(std::string_view, Value Record::*, std::optional<FieldRange> = {}, const char* = nullptr, const char* = nullptr,
      std::span<const char* const> = {}, bool Record::* = nullptr) -> Field<Record, Value>;

// Calls `visit` with each field of a table (a tuple of Fields), in order.
template <class Table, class Visit> constexpr void forEachField(const Table& table, Visit&& visit)
{
    std::apply([&visit](const auto&... field) { (visit(field), ...); }, table);
}

// The field of `member` in its record's table, `Record::fields()`.
template <class Record, class Value> Field<Record, Value> fieldOf(Value Record::*member)
{
    std::optional<Field<Record, Value>> found;
    forEachField(Record::fields(), [&](const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Field<Record, Value>>) {
            if (field.member == member)
                found = field;
        }
    });
    return found.value();
}

// A record's member held to its field's range.
template <class Record, class Value> Value boundedMember(const Record& record, Value Record::*member)
{
    return fieldOf(member).bounded(record.*member);
}

// Every member read in the table's order: a missing or mistyped one fails
// with its path, as a hand-written reader would.
template <class Record, class Table> Record readFields(const json::Node& object, const Table& table)
{
    Record record;
    forEachField(table, [&](const auto& field) { field.read(record, object); });
    return record;
}

template <class Record, class Table> void writeFields(json::Writer& writer, const Record& record, const Table& table)
{
    writer.beginObject();
    forEachField(table, [&](const auto& field) { field.write(writer, record); });
    writer.endObject();
}

} // namespace vido

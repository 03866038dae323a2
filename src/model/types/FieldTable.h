#pragma once

#include "model/types/EnumCoding.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
};

// One stored member of a value type: its JSON key, where it lives, the range
// its users hold it to and, for an editor, its untranslated label and unit.
// Its default is the record's own member initialiser.
template <class Record, class Value> struct Field {
    std::string_view key;
    Value Record::*member;
    std::optional<FieldRange> range = {};
    const char* label = nullptr;
    const char* unit = nullptr;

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

// Calls `visit` with each field of a table (a tuple of Fields), in order.
template <class Table, class Visit> constexpr void forEachField(const Table& table, Visit&& visit)
{
    std::apply([&visit](const auto&... field) { (visit(field), ...); }, table);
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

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

    // NaN stays NaN, for callers that skip what is not a number.
    constexpr double clamped(double value) const { return std::clamp(value, minimum, maximum); }

    // Finite and within the bounds: what a file from outside must hold.
    constexpr bool contains(double value) const { return std::isfinite(value) && value >= minimum && value <= maximum; }
};

namespace json {

template <class T> struct IsOptionalEnum : std::false_type { };
template <class E> struct IsOptionalEnum<std::optional<E>> : std::is_enum<E> { };

// Whether the codec reads and writes a T by its type alone.
template <class T> constexpr bool codedByType()
{
    if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T> || std::is_same_v<T, QString>)
        return true;
    else if constexpr (detail::IsOptional<T>::value || detail::IsList<T>::value)
        return codedByType<typename T::value_type>();
    else
        return requires(const Node& node) { T::fromJson(node); };
}

// A member as our files hold it: enumerations by name, an optional absent
// when its key is missing or null.
template <class T> T readMember(const Node& object, std::string_view key)
{
    if constexpr (std::is_enum_v<T>)
        return readEnum<T>(object[key]);
    else if constexpr (IsOptionalEnum<T>::value)
        return readOptionalEnum<typename T::value_type>(object, key);
    else if constexpr (detail::IsOptional<T>::value)
        return object.getOptional<typename T::value_type>(key);
    else
        return object.get<T>(key);
}

// An absent optional is left out.
template <class T> void writeMember(Writer& writer, std::string_view key, const T& value)
{
    if constexpr (std::is_enum_v<T> || IsOptionalEnum<T>::value)
        writeEnum(writer, key, value);
    else
        writer.field(key, value);
}

} // namespace json

// One stored member of a value type: its JSON key, where it lives, the range
// its users hold it to and, for an editor, its untranslated label, unit,
// titles of its values in value order (false before true) and the switch
// that greys it out. Its default is the record's own member initialiser,
// which is also what a file without the key (or with null there) reads: a
// file saved before the field existed opens.
template <class Record, class Value> struct Field {
    std::string_view key;
    Value Record::*member;
    std::optional<FieldRange> range = {};
    const char* label = nullptr;
    const char* unit = nullptr;
    std::span<const char* const> choices = {};
    bool Record::*disabledWhile = nullptr;
    // Files must hold the key: reading one without it fails with its path.
    bool mustBePresent = false;
    // What a file without the key reads where that is not the initial value.
    // A function rather than a value, so that a table of any member type
    // stays a constant.
    Value (*whenMissing)() = nullptr;
    // How a member is coded whose type alone does not say (a picture kept whole).
    Value (*readValue)(const json::Node& object, std::string_view key) = nullptr;
    void (*writeValue)(json::Writer& writer, std::string_view key, const Value& value) = nullptr;

    // This field, failing the read of a file that lacks its key (or holds null
    // there). An optional is never required: such files hold it absent.
    constexpr Field required() const
        requires(!json::detail::IsOptional<Value>::value)
    {
        Field field = *this;
        field.mustBePresent = true;
        return field;
    }

    // This field, reading `value()` from files that lack its key (or hold
    // null there), for files saved before it that meant another value.
    constexpr Field orWhenMissing(Value (*value)()) const
    {
        Field field = *this;
        field.whenMissing = value;
        return field;
    }

    constexpr Field codedWith(Value (*read)(const json::Node&, std::string_view),
                              void (*write)(json::Writer&, std::string_view, const Value&)) const
    {
        Field field = *this;
        field.readValue = read;
        field.writeValue = write;
        return field;
    }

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

    // Reads into a record made as `Record()`, so a missing key leaves the
    // initial value in place.
    void read(Record& record, const json::Node& object) const
    {
        if (!mustBePresent && !object.contains(key)) {
            if (whenMissing)
                record.*member = whenMissing();
        } else if constexpr (json::codedByType<Value>()) {
            if (!readValue)
                record.*member = json::readMember<Value>(object, key);
            else
                record.*member = readValue(object, key);
        } else
            record.*member = readValue(object, key);
    }

    void write(json::Writer& writer, const Record& record) const
    {
        if constexpr (json::codedByType<Value>()) {
            if (!writeValue)
                return json::writeMember(writer, key, record.*member);
        }
        writeValue(writer, key, record.*member);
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

template <class Record> bool withinRanges(const Record& record);

// A stored value within `range`: an absent optional is, and a record held as
// a value is when all its numbers are.
template <class Value> bool withinRange(const std::optional<FieldRange>& range, const Value& value)
{
    if constexpr (json::detail::IsOptional<Value>::value)
        return !value || withinRange(range, *value);
    else if constexpr (std::is_arithmetic_v<Value>)
        return !range || range->contains(double(value));
    else if constexpr (requires { Value::fields(); })
        return withinRanges(value);
    else
        return true;
}

// Whether every number of `record` lies within its field's range: what a file
// from outside must keep to.
template <class Record> bool withinRanges(const Record& record)
{
    bool within = true;
    forEachField(Record::fields(),
                 [&](const auto& field) { within = within && withinRange(field.range, record.*field.member); });
    return within;
}

// Every member read in the table's order: a mistyped one, or a required one
// that is missing, fails with its path, as a hand-written reader would.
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

#include "model/types/JSONValue.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/types/MapCoding.h"

#include <cmath>

namespace vido {

namespace {

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// Member keys match exactly or, failing that, by canonical equivalence.
const JSONValue* member(const JSONValue::Object& object, const QString& key)
{
    const auto exact = object.constFind(key);
    if (exact != object.cend())
        return &exact.value();
    for (auto it = object.cbegin(); it != object.cend(); ++it) {
        if (canonicallyEqual(it.key(), key))
            return &it.value();
    }
    return nullptr;
}

} // namespace

JSONValue::JSONValue(bool value)
    : value_(value)
{
}
JSONValue::JSONValue(QString value)
    : value_(std::move(value))
{
}
JSONValue::JSONValue(int64_t value)
    : value_(value)
{
}
JSONValue::JSONValue(double value)
    : value_(value)
{
}
JSONValue::JSONValue(Array elements)
    : value_(std::make_shared<const Array>(std::move(elements)))
{
}
JSONValue::JSONValue(Object members)
    : value_(std::make_shared<const Object>(std::move(members)))
{
}

JSONValue::Kind JSONValue::kind() const { return static_cast<Kind>(value_.index()); }

bool JSONValue::toBool() const
{
    const bool* value = std::get_if<bool>(&value_);
    return value && *value;
}

QString JSONValue::toString() const
{
    const QString* value = std::get_if<QString>(&value_);
    return value ? *value : QString();
}

int64_t JSONValue::toInteger() const
{
    const int64_t* value = std::get_if<int64_t>(&value_);
    return value ? *value : 0;
}

double JSONValue::toNumber() const
{
    const double* value = std::get_if<double>(&value_);
    return value ? *value : 0;
}

JSONValue::Array JSONValue::array() const
{
    const auto* value = std::get_if<std::shared_ptr<const Array>>(&value_);
    return value ? **value : Array();
}

JSONValue::Object JSONValue::object() const
{
    const auto* value = std::get_if<std::shared_ptr<const Object>>(&value_);
    return value ? **value : Object();
}

bool JSONValue::operator==(const JSONValue& other) const
{
    if (value_.index() != other.value_.index())
        return false;
    switch (kind()) {
    case Kind::boolean:
        return std::get<bool>(value_) == std::get<bool>(other.value_);
    case Kind::string:
        return canonicallyEqual(std::get<QString>(value_), std::get<QString>(other.value_));
    case Kind::integer:
        return std::get<int64_t>(value_) == std::get<int64_t>(other.value_);
    case Kind::number:
        return std::get<double>(value_) == std::get<double>(other.value_);
    case Kind::array: {
        const Array& a = *std::get<std::shared_ptr<const Array>>(value_);
        const Array& b = *std::get<std::shared_ptr<const Array>>(other.value_);
        return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
    }
    case Kind::object: {
        const Object& a = *std::get<std::shared_ptr<const Object>>(value_);
        const Object& b = *std::get<std::shared_ptr<const Object>>(other.value_);
        if (a.size() != b.size())
            return false;
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            const JSONValue* match = member(b, it.key());
            if (!match || !(*match == it.value()))
                return false;
        }
        return true;
    }
    case Kind::null:
        return true;
    }
    return false;
}

JSONValue JSONValue::fromJson(const json::Node& node)
{
    if (node.isNull())
        return {};
    if (node.isBool())
        return node.toBool();
    // Integers beyond the signed 64-bit range are numbers.
    if (const std::optional<int64_t> integer = node.integerLiteral())
        return *integer;
    if (node.isNumber())
        return node.toDouble();
    if (node.isString())
        return node.toString();
    if (node.isArray()) {
        Array elements;
        const qsizetype count = node.size();
        elements.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            elements.append(fromJson(node.at(i)));
        return elements;
    }
    return json::readMap<JSONValue>(node);
}

void JSONValue::toJson(json::Writer& writer) const
{
    switch (kind()) {
    case Kind::boolean:
        writer.value(std::get<bool>(value_));
        break;
    case Kind::string:
        writer.value(std::get<QString>(value_));
        break;
    case Kind::integer:
        writer.value(std::get<int64_t>(value_));
        break;
    case Kind::number: {
        if (!std::isfinite(std::get<double>(value_))) {
            writer.value(std::get<double>(value_)); // fails with the coding path
            break;
        }
        json::Writer text;
        text.value(std::get<double>(value_));
        QByteArray number = text.takeBytes();
        if (!number.contains('.') && !number.contains('e'))
            number += ".0"; // "2" would read back as an integer
        writer.raw(number);
        break;
    }
    case Kind::array:
        writer.write(*std::get<std::shared_ptr<const Array>>(value_));
        break;
    case Kind::object:
        json::writeMap(writer, *std::get<std::shared_ptr<const Object>>(value_));
        break;
    case Kind::null:
        writer.null();
        break;
    }
}

} // namespace vido

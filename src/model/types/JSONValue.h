#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>

namespace vido {

namespace json {
class Node;
class Writer;
}

// Whatever JSON stands at one place of a document, kept as data so that it
// can be written back without being understood (the parameters of effects
// this version does not process).
class JSONValue {
public:
    enum class Kind { boolean, string, integer, number, array, object, null };
    using Array = QList<JSONValue>;
    // Keys are unique; their order is not kept.
    using Object = QMap<QString, JSONValue>;

    JSONValue() = default; // null
    JSONValue(bool value);
    JSONValue(QString value);
    JSONValue(const char* value) = delete; // would silently become a Boolean
    JSONValue(int64_t value);
    JSONValue(int value)
        : JSONValue(static_cast<int64_t>(value))
    {
    }
    JSONValue(double value);
    JSONValue(Array elements);
    JSONValue(Object members);

    Kind kind() const;
    bool toBool() const;
    QString toString() const;
    int64_t toInteger() const;
    double toNumber() const;
    // Empty for values of another kind.
    Array array() const;
    Object object() const;

    // Same kind and equal payload: texts by canonical equivalence, numbers as
    // doubles (NaN equals nothing), an integer never equals a number.
    bool operator==(const JSONValue& other) const;

    // Never fails: null, Boolean, 64-bit integer, number, string, array, object.
    static JSONValue fromJson(const json::Node& node);
    // A number keeps a fraction or exponent in its text, so it reads back as a number.
    void toJson(json::Writer& writer) const;

private:
    // In the order of Kind; null last.
    std::variant<bool, QString, int64_t, double, std::shared_ptr<const Array>, std::shared_ptr<const Object>,
                 std::monostate>
        value_{std::monostate()};
};

} // namespace vido

#pragma once

#include "base/JsonError.h"
#include "base/JsonTraits.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vido::json {

class Document;

// A read-only handle to one value of a parsed Document (two pointers, cheap
// to copy). Every failing read throws DecodingError with the value's coding
// path; the path is only worked out when a read fails.
//
// A type T is read with T::fromJson(const Node&); numbers, Booleans, strings,
// std::optional, QList and std::vector of such types are read directly.
class Node {
public:
    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isBool() const;
    bool isNumber() const;
    // The value of a number written without fraction or exponent ("2", not
    // "2.0") that fits a signed 64-bit integer; decided from the text alone.
    std::optional<int64_t> integerLiteral() const;

    double toDouble() const;
    float toFloat() const;
    // Whole numbers however written (1, 1.0, 1e0); a fraction is a type mismatch.
    int64_t toInt64() const;
    uint64_t toUint64() const;
    int toInt() const;
    bool toBool() const;
    QString toString() const;
    std::string_view toUtf8() const;

    // Object members. A missing key is KeyNotFound, null is ValueNotFound.
    Node operator[](std::string_view key) const;
    // Absent for a missing key or null.
    std::optional<Node> find(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::vector<std::pair<std::string_view, Node>> members() const;

    // Array elements.
    qsizetype size() const;
    Node at(qsizetype index) const;

    template <class T> T as() const;
    template <class T> T get(std::string_view key) const { return (*this)[key].as<T>(); }
    template <class T> std::optional<T> getOptional(std::string_view key) const
    {
        const auto node = find(key);
        return node ? std::optional<T>(node->as<T>()) : std::nullopt;
    }

    // The value written again as compact JSON (for members kept opaque).
    QByteArray toJson() const;

    // The coding path of this value, e.g. "zooms[3].easing".
    QString path() const;
    [[noreturn]] void fail(DecodingError::Kind kind, const QString& detail = {}) const;
    [[noreturn]] void failCorrupted(const QString& detail) const { fail(DecodingError::Kind::DataCorrupted, detail); }

private:
    friend class Document;
    Node(const void* value, const Document* document)
        : value_(value)
        , document_(document)
    {
    }
    [[noreturn]] void failMember(DecodingError::Kind kind, std::string_view key) const;

    const void* value_;
    const Document* document_;
};

// A parsed JSON text. Numbers are read at full precision; nesting deeper than
// maxDepth is refused before parsing so hostile input cannot exhaust the stack,
// and a text longer than maxBytes so it cannot ask for several times its size.
class Document {
public:
    static constexpr int defaultMaxDepth = 512;
    // Hours of pointer samples stay far below this.
    static constexpr qsizetype defaultMaxBytes = qsizetype(512) << 20;

    // Throws DecodingError (DataCorrupted) when the text is not JSON or
    // exceeds a limit.
    static Document parse(const QByteArray& json, int maxDepth = defaultMaxDepth,
                          qsizetype maxBytes = defaultMaxBytes);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    Node root() const;

private:
    friend class Node;
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

template <class T> T Node::as() const
{
    if constexpr (std::is_same_v<T, double>)
        return toDouble();
    else if constexpr (std::is_same_v<T, float>)
        return toFloat();
    else if constexpr (std::is_same_v<T, bool>)
        return toBool();
    else if constexpr (std::is_same_v<T, int>)
        return toInt();
    else if constexpr (std::is_same_v<T, int64_t>)
        return toInt64();
    else if constexpr (std::is_same_v<T, uint64_t>)
        return toUint64();
    else if constexpr (std::is_same_v<T, QString>)
        return toString();
    else if constexpr (detail::IsOptional<T>::value)
        return isNull() ? T() : T(as<typename T::value_type>());
    else if constexpr (detail::IsList<T>::value) {
        T list;
        const qsizetype count = size();
        list.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            list.push_back(at(i).template as<typename T::value_type>());
        return list;
    } else
        return T::fromJson(*this);
}

} // namespace vido::json

#pragma once

#include "base/JsonError.h"
#include "base/JsonTraits.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vido::json {

// Compact JSON in the order the caller emits it. Doubles are printed as the
// shortest text that reads back to the same bits, floats through the float
// overload; NaN and infinity throw EncodingError with the coding path.
//
// A type T is written with t.toJson(Writer&); numbers, Booleans, strings,
// std::optional (left out when empty, as a member) and lists are written directly.
class Writer {
public:
    Writer();
    // Hands the text to `sink` in order, as it is done: a long list part by
    // part while the later parts are still being encoded, which saves joining
    // them. `flush()` hands over the rest. The sink may run on a pool thread.
    explicit Writer(std::function<void(std::string_view text)> sink);
    // A writer that formats nothing: writing through it only throws
    // EncodingError, with the path, for a number that is not finite.
    static Writer checkingNumbers();

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);

    void value(double number);
    void value(float number);
    void value(int64_t number);
    void value(uint64_t number);
    void value(int number) { value(static_cast<int64_t>(number)); }
    void value(bool flag);
    void value(const QString& text);
    void value(std::string_view utf8);
    void value(const char* utf8) { value(std::string_view(utf8)); }
    void null();
    // An already encoded JSON value, inserted as it is.
    void raw(const QByteArray& json);

    template <class T> void write(const T& v);
    // A member; an empty optional leaves the member out.
    template <class T> void field(std::string_view name, const T& v)
    {
        if constexpr (detail::IsOptional<T>::value) {
            if (!v)
                return;
        }
        key(name);
        write(v);
    }

    QByteArray takeBytes();
    void flush();

    // From this many elements on, a list is encoded in parts side by side.
    static constexpr qsizetype sideBySideElements = 1 << 14;

private:
    // Writes `count` elements as one array, `elements(part, begin, end)`
    // writing [begin, end) into a writer of their own on the shared pool.
    // False, with nothing written, when a part fails to encode: the caller
    // then writes the list in turn and fails with the exact coding path.
    bool writeSideBySide(qsizetype count,
                         const std::function<void(Writer& part, qsizetype begin, qsizetype end)>& elements);
    void separate();
    void string(std::string_view utf8);
    void number(double number, bool isFloat);
    template <class Integer> void integer(Integer number);
    [[noreturn]] void failNonFinite() const;

    struct Level {
        bool isObject;
        bool empty;
        std::string key;
        qsizetype index;
    };
    // Text written before `out_`, in order: parts of long lists.
    std::vector<std::string> pieces_;
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
    bool checkingOnly_ = false;
    std::function<void(std::string_view)> sink_;
};

template <class T> void Writer::write(const T& v)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, float>
                  || std::is_same_v<T, QString> || std::is_convertible_v<T, std::string_view>)
        value(v);
    else if constexpr (std::is_same_v<T, uint64_t>)
        value(v);
    else if constexpr (std::is_integral_v<T>)
        value(static_cast<int64_t>(v));
    else if constexpr (detail::IsOptional<T>::value) {
        if (v)
            write(*v);
        else
            null();
    } else if constexpr (detail::IsList<T>::value) {
        const auto count = static_cast<qsizetype>(v.size());
        if (count >= sideBySideElements && writeSideBySide(count, [&](Writer& part, qsizetype begin, qsizetype end) {
                for (qsizetype i = begin; i < end; ++i)
                    part.write(v[static_cast<size_t>(i)]);
            }))
            return;
        beginArray();
        for (const auto& element : v)
            write(element);
        endArray();
    } else
        v.toJson(*this);
}

// The same JSON with every object's keys sorted by their UTF-8 bytes: the
// stable form that cache keys hash.
QByteArray sortedKeys(const QByteArray& json);

// The same JSON with sorted keys, one member or element per line indented by
// two spaces a level, numbers in their shortest form: files people read and
// diff. Throws DecodingError when `json` is not JSON.
QByteArray writeSortedPretty(const QByteArray& json);

} // namespace vido::json

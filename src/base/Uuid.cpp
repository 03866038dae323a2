#include "base/Uuid.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QCoreApplication>
#include <QUuid>
#include <array>
#include <cstdint>
#include <cstring>

namespace vido {

namespace {

// The value of each hexadecimal digit; -1 for every other byte.
constexpr std::array<int8_t, 256> hexValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit)
        values[static_cast<size_t>('0' + digit)] = static_cast<int8_t>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values[static_cast<size_t>('a' + digit)] = static_cast<int8_t>(10 + digit);
        values[static_cast<size_t>('A' + digit)] = static_cast<int8_t>(10 + digit);
    }
    return values;
}();

// Read by table for every event and word of a long recording's files.
std::optional<Uuid> parse(std::string_view text)
{
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    // Where the two digits of each byte start.
    static constexpr std::array<uint8_t, 16> starts{0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    Uuid::Bytes bytes{};
    int invalid = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = hexValues[static_cast<uint8_t>(text[starts[i]])];
        const int low = hexValues[static_cast<uint8_t>(text[starts[i] + 1u])];
        invalid |= high | low; // negative once any is -1
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    if (invalid < 0)
        return std::nullopt;
    return Uuid(bytes);
}

} // namespace

Uuid Uuid::create()
{
    const QByteArray raw = QUuid::createUuid().toRfc4122();
    Bytes bytes;
    std::memcpy(bytes.data(), raw.constData(), bytes.size());
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::fromString(QStringView text)
{
    // Any non-Latin-1 character becomes '?', which no hexadecimal digit matches.
    const QByteArray latin1 = text.toLatin1();
    return parse(std::string_view(latin1.constData(), static_cast<size_t>(latin1.size())));
}

std::optional<Uuid> Uuid::fromString(std::string_view text) { return parse(text); }

QString Uuid::toString() const
{
    static constexpr char hex[] = "0123456789ABCDEF";
    QString text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += QLatin1Char('-');
        text += QLatin1Char(hex[bytes_[i] >> 4]);
        text += QLatin1Char(hex[bytes_[i] & 15]);
    }
    return text;
}

Uuid Uuid::fromJson(const json::Node& node)
{
    const auto uuid = fromString(node.toUtf8());
    if (!uuid)
        node.failCorrupted(QCoreApplication::translate("Json", "Keine gültige Kennung."));
    return *uuid;
}

void Uuid::toJson(json::Writer& writer) const { writer.value(toString()); }

size_t qHash(const Uuid& uuid, size_t seed) noexcept
{
    return qHashBits(uuid.bytes().data(), uuid.bytes().size(), seed);
}

} // namespace vido

#include "base/Uuid.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QCoreApplication>
#include <QUuid>
#include <cstring>

namespace vido {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

std::optional<Uuid> parse(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    Uuid::Bytes bytes{};
    int nibble = 0;
    for (int i = 0; i < 36; ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        bytes[nibble / 2] = static_cast<uint8_t>(bytes[nibble / 2] | (digit << (nibble % 2 ? 0 : 4)));
        ++nibble;
    }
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

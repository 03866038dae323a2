#include "looks/ImageHeader.h"

#include <cstring>

namespace vido {

namespace {

qint64 bigEndian(const QByteArray& bytes, qint64 at, int count)
{
    qint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<ImageHeader> readPng(const QByteArray& bytes)
{
    // Signature, then IHDR: length 13, "IHDR", width, height.
    if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.constData() + 12, "IHDR", 4) != 0
        || bigEndian(bytes, 8, 4) != 13)
        return std::nullopt;
    ImageHeader header{.type = ImageHeader::Type::png,
                       .width = bigEndian(bytes, 16, 4),
                       .height = bigEndian(bytes, 20, 4)};
    // Later chunks up to the image data: an acTL makes it an animation.
    qint64 at = 8 + 8 + 13 + 4;
    while (at + 8 <= bytes.size()) {
        const qint64 length = bigEndian(bytes, at, 4);
        const char* type = bytes.constData() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0)
            break;
        if (std::memcmp(type, "acTL", 4) == 0) {
            if (length < 8 || at + 8 + 4 > bytes.size())
                return std::nullopt;
            header.images = bigEndian(bytes, at + 8, 4);
            break;
        }
        at += 8 + length + 4;
    }
    return header;
}

std::optional<ImageHeader> readJpeg(const QByteArray& bytes)
{
    qint64 at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF)
            return std::nullopt;
        const int marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // Start of scan or end of image before any frame header.
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const qint64 length = bigEndian(bytes, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 2 + 7 > bytes.size())
                return std::nullopt;
            return ImageHeader{.type = ImageHeader::Type::jpeg,
                               .width = bigEndian(bytes, at + 7, 2),
                               .height = bigEndian(bytes, at + 5, 2)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> readImageHeader(const QByteArray& bytes)
{
    static constexpr char pngSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() >= 8 && std::memcmp(bytes.constData(), pngSignature, 8) == 0)
        return readPng(bytes);
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return readJpeg(bytes);
    return std::nullopt;
}

} // namespace vido

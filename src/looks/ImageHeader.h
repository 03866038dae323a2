#pragma once

#include <QByteArray>
#include <optional>

namespace vido {

// What the header of a picture file says, read without decoding a pixel.
struct ImageHeader {
    enum class Type { png, jpeg };
    Type type = Type::png;
    qint64 width = 0;
    qint64 height = 0;
    // An animated PNG counts each of its frames.
    qint64 images = 1;

    bool operator==(const ImageHeader&) const = default;
};

// PNG (signature, IHDR, an acTL before the image data) or JPEG (SOI, then
// the segments up to the first SOFn); none for any other or broken header.
std::optional<ImageHeader> readImageHeader(const QByteArray& bytes);

} // namespace vido

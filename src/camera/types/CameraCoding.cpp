#include "camera/types/CameraCoding.h"

#include <QCoreApplication>

namespace vido::json {

QByteArray readPicture(const Node& node)
{
    const std::string_view text = node.toUtf8();
    auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        node.failCorrupted(QCoreApplication::translate("CameraCoding", "Das Bild ist nicht in Base64 geschrieben."));
    return std::move(*decoded);
}

std::optional<QByteArray> readOptionalPicture(const Node& object, std::string_view key)
{
    const auto node = object.find(key);
    return node ? std::optional(readPicture(*node)) : std::nullopt;
}

void writePicture(Writer& writer, std::string_view key, const std::optional<QByteArray>& picture)
{
    if (picture)
        writer.field(key, std::string_view(picture->toBase64()));
}

uint32_t readColor(const Node& node)
{
    const int64_t value = node.toInt64();
    if (value < 0 || value > int64_t(UINT32_MAX))
        node.failCorrupted(QCoreApplication::translate("CameraCoding", "Die Farbe liegt außerhalb des Wertebereichs."));
    return static_cast<uint32_t>(value);
}

} // namespace vido::json

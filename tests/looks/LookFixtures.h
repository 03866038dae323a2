#pragma once

#include "looks/LookPreset.h"

#include <QByteArray>
#include <QJsonObject>
#include <functional>

namespace vido::test {

// PNG bytes whose header says `width` × `height`; with `frames` an acTL
// chunk marks it animated. Nothing after the header is a real picture.
QByteArray pngHeader(quint32 width, quint32 height, std::optional<quint32> frames = std::nullopt);
// JPEG bytes up to a baseline frame header of the given size.
QByteArray jpegHeader(quint16 width, quint16 height);
// A real picture in `format` ("png", "apng", "gif", "webp", "mjpeg"), made by ffmpeg.
QByteArray ffmpegPicture(const QString& name, const QStringList& outputArguments, int frames = 1);

// A look with all seven areas, as capture makes it of an empty project.
LookPreset fullLook(const QString& name = QStringLiteral("Firmenlook"));
// The look's file as a JSON object, changed by `change`, as bytes again.
QByteArray changedFile(const LookPreset& look, const std::function<void(QJsonObject&)>& change);

} // namespace vido::test

#include "camera/matte/CameraMaskRequestKey.h"

#include "base/Sha256.h"
#include "model/ProjectPackage.h"
#include "model/types/EnumCoding.h"

#include <QFileInfo>

#include <charconv>

namespace vido {

namespace {

constexpr int schema = 2;
constexpr double referenceDate = 978307200; // 2001-01-01 UTC in Unix seconds

QStringList cameraFiles(const CameraPlacement& camera, const QString& source)
{
    if (!camera.parts)
        return {ProjectPackage::cameraURL(source)};
    const QString folder = QFileInfo(source).path();
    QStringList files;
    for (const CameraPlacement::Part& part : *camera.parts)
        files.append(folder + u'/' + part.filename);
    return files;
}

} // namespace

QString keyNumber(double value)
{
    char text[64];
    const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
    if (error != std::errc())
        return QStringLiteral("-1.0");
    QString result = QString::fromLatin1(text, int(end - text));
    if (!result.contains(u'.') && !result.contains(u'e') && !result.contains(u'n') && !result.contains(u'i'))
        result += QStringLiteral(".0");
    return result;
}

QString cameraMatteDirectory(const QString& source)
{
    const QString document = ProjectPackage::documentURL(source);
    if (ProjectPackage::isPackage(document))
        return document + u'/' + QLatin1String(cameraMatteFolderName);
    return source + u'.' + QLatin1String(cameraMatteFolderName);
}

QString cameraMaskKeyText(const CameraPlacement& camera, const QString& source, FileSystem& fs)
{
    const CameraMatte matte = camera.matte.value_or(CameraMatte());
    QString text = QStringLiteral("schema=%1|").arg(schema) + keyNumber(camera.offset) + u'|'
        + QString::fromLatin1(rawValue(matte.quality).data(), qsizetype(rawValue(matte.quality).size())) + u'|' + keyNumber(matte.trim) + u'|' + keyNumber(matte.feather);
    for (const CameraPlacement::Part& part : camera.parts.value_or(QList<CameraPlacement::Part>{}))
        text += u'|' + part.filename + u'|' + keyNumber(part.at) + u'|' + keyNumber(part.offset) + u'|'
            + keyNumber(part.duration);
    for (const QString& file : QStringList{source} + cameraFiles(camera, source)) {
        FileSystem::Status status;
        const bool known = fs.fileStatus(file, status) == 0 && status.modifiedSeconds;
        const QString size = known ? QString::number(status.size) : QStringLiteral("-1");
        const QString date = known ? keyNumber(double(*status.modifiedSeconds) - referenceDate
                                               + double(status.modifiedNanoseconds) / 1e9)
                                   : QStringLiteral("-1.0");
        text += u'|' + QFileInfo(file).fileName() + u'|' + size + u'|' + date;
    }
    return text;
}

std::optional<CameraMaskRequest> cameraMaskRequest(const std::optional<CameraPlacement>& camera, const QString& source,
                                                   bool force, FileSystem& fs)
{
    if (!camera)
        return std::nullopt;
    if (!force) {
        if (!camera->visible)
            return std::nullopt;
        const CameraPlacement::Background background = camera->background.value_or(CameraPlacement::Background::original);
        if (background == CameraPlacement::Background::original && !camera->usesCutout())
            return std::nullopt;
    }
    return CameraMaskRequest{sha256Hex(cameraMaskKeyText(*camera, source, fs).toUtf8()), cameraMatteDirectory(source),
                             camera->matte.value_or(CameraMatte())};
}

} // namespace vido

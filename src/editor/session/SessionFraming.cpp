#include "editor/session/EditorSession.h"

#include "base/UtilityPool.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

namespace vido {

namespace {

constexpr int logoEdge = 1024;
constexpr int backgroundEdge = 3840;
constexpr int cameraBackdropEdge = 1920;

struct ImageRead {
    bool unreadable = false;
    std::optional<QByteArray> data{};
};

// Megabytes one picture may take while it is read: formats read whole before
// scaling (PNG) hold 64 megapixels at 16 bits a channel; anything larger, a
// decompression bomb among it, is refused.
constexpr int readingLimit = 512;

// Read oriented and decoded straight to the stored size where the format can,
// which keeps a large photo small in memory.
ImageRead readImage(const QString& path, bool png, int maxPixelSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(readingLimit);
    const QSize full = reader.size();
    if (full.isValid() && std::max(full.width(), full.height()) > maxPixelSize)
        reader.setScaledSize(full.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {.unreadable = true};
    if (std::max(image.width(), image.height()) > maxPixelSize)
        image = image.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!png && image.hasAlphaChannel()) {
        // JPEG keeps no alpha: transparent parts show the black drawn behind them.
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QPainter(&opaque).drawImage(0, 0, image);
        image = opaque;
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    writer.setQuality(86);
    if (!writer.write(png ? image : image.convertToFormat(QImage::Format_RGB32)))
        return {};
    return {.data = std::move(data)};
}

} // namespace

QCoro::Task<std::optional<ChosenImage>> EditorSession::chooseImageFile(bool png, int maxPixelSize)
{
    const std::optional<QString> picked = co_await services_.openImagePanel();
    if (!picked || picked->isEmpty())
        co_return std::nullopt;
    const QString file = *picked;
    auto reading = inUtilityPool([file, png, maxPixelSize](std::stop_token) { return readImage(file, png, maxPixelSize); },
                                 {});
    const ImageRead read = co_await reading;
    if (read.unreadable) {
        setStatus(QCoreApplication::translate("EditorSession", "Das Bild konnte nicht geöffnet werden."));
        co_return std::nullopt;
    }
    if (!read.data)
        co_return std::nullopt;
    co_return ChosenImage{*read.data, QFileInfo(file).fileName()};
}

QCoro::Task<> EditorSession::chooseFramingImage(bool logo)
{
    const quint64 generation = documentGeneration_;
    const std::optional<ChosenImage> chosen = co_await chooseImageFile(logo, logo ? logoEdge : backgroundEdge);
    if (!chosen || documentGeneration_ != generation)
        co_return;
    changeFraming([&](VideoFraming& framing) {
        if (logo) {
            framing.logo = chosen->data;
            return;
        }
        framing.backdrop = VideoFraming::Backdrop::image;
        framing.image = chosen->data;
        if (framing.padding == 0)
            framing.padding = 0.06;
    });
}

QCoro::Task<> EditorSession::chooseCameraBackdropImage()
{
    const quint64 generation = documentGeneration_;
    const std::optional<ChosenImage> chosen = co_await chooseImageFile(false, cameraBackdropEdge);
    if (!chosen || documentGeneration_ != generation)
        co_return;
    updateVirtualBackdrop([&](VirtualCameraBackdrop& backdrop) {
        backdrop.style = VirtualCameraBackdrop::Style::image;
        backdrop.image = chosen->data;
        backdrop.imageName = chosen->fileName;
    });
}

void EditorSession::changeFraming(const std::function<void(VideoFraming&)>& change)
{
    EditingProject edited = EditorSessionState::project();
    VideoFraming framing = edited.framing.value_or(VideoFraming());
    change(framing);
    edited.framing = std::move(framing);
    setProject(std::move(edited));
    refreshPreview();
}

void EditorSession::setFramingDevice(std::optional<VideoFraming::Device> device)
{
    using Device = VideoFraming::Device;
    const bool hadFraming = EditorSessionState::project().framing.has_value();
    changeFraming([&](VideoFraming& framing) {
        const bool switchedOn = device && *device != Device::none && framing.device.value_or(Device::none) == Device::none;
        if (switchedOn) {
            if (framing.aspect == VideoFraming::Aspect::original)
                framing.aspect = VideoFraming::Aspect::wide;
            if (framing.padding == 0)
                framing.padding = 0.09;
            if (framing.shadow == 0)
                framing.shadow = 0.42;
            if (!hadFraming)
                framing.backdrop = VideoFraming::Backdrop::slate;
        }
        framing.device = device;
    });
}

} // namespace vido

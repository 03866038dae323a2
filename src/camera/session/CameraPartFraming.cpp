#include "camera/session/CameraPart.h"

#include "base/Background.h"
#include "editor/session/EditorSessionServices.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vido {

namespace {

constexpr int logoEdge = 1024;
constexpr int backgroundEdge = 3840;
constexpr int cameraBackdropEdge = 1920;

} // namespace

QCoro::Task<std::optional<ChosenImage>> CameraPart::chooseImageFile(bool png, int maxPixelSize)
{
    const std::optional<QString> picked = co_await services_.openImagePanel();
    if (!picked || picked->isEmpty())
        co_return std::nullopt;
    const QString file = *picked;
    auto reading = inBackground(
        [file, png, maxPixelSize]() -> std::optional<QByteArray> {
            const QImage image = readPictureFile(file, maxPixelSize);
            if (image.isNull())
                return std::nullopt;
            return encodePicture(image, png);
        },
        BackgroundPriority::utility);
    const std::optional<QByteArray> data = co_await reading;
    if (!data) {
        host_.setStatus(QCoreApplication::translate("EditorSession", "Das Bild konnte nicht geöffnet werden."));
        co_return std::nullopt;
    }
    if (data->isEmpty())
        co_return std::nullopt;
    co_return ChosenImage{*data, QFileInfo(file).fileName()};
}

QCoro::Task<> CameraPart::chooseFramingImage(bool logo)
{
    const quint64 generation = host_.documentGeneration();
    const std::optional<ChosenImage> chosen = co_await chooseImageFile(logo, logo ? logoEdge : backgroundEdge);
    if (!chosen || host_.documentGeneration() != generation)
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

QCoro::Task<> CameraPart::chooseCameraBackdropImage()
{
    const quint64 generation = host_.documentGeneration();
    const std::optional<ChosenImage> chosen = co_await chooseImageFile(false, cameraBackdropEdge);
    if (!chosen || host_.documentGeneration() != generation)
        co_return;
    updateVirtualBackdrop([&](VirtualCameraBackdrop& backdrop) {
        backdrop.style = VirtualCameraBackdrop::Style::image;
        backdrop.image = chosen->data;
        backdrop.imageName = chosen->fileName;
    });
}

void CameraPart::changeFraming(const std::function<void(VideoFraming&)>& change)
{
    EditingProject edited = host_.project();
    VideoFraming framing = edited.framing.value_or(VideoFraming());
    change(framing);
    edited.framing = std::move(framing);
    host_.setProject(std::move(edited));
    host_.refreshPreview();
}

void CameraPart::setFramingDevice(std::optional<VideoFraming::Device> device)
{
    using Device = VideoFraming::Device;
    const bool hadFraming = host_.project().framing.has_value();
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

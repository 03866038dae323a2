#include "composition/CameraMatting.h"

#include "composition/CameraFrameInstruction.h"
#include "composition/CameraMaskCache.h"
#include "composition/CameraMatteSequence.h"
#include "composition/MediaServices.h"
#include "composition/PersonMask.h"
#include "composition/RenderTiming.h"
#include "render/raster/GaussianBlur.h"

#include <algorithm>

namespace vido::CameraMatting {

namespace {

struct DecodedMatte {
    QString key;
    int64_t offset = -1;
    std::shared_ptr<const Image> image;
};

} // namespace

std::shared_ptr<const Image> cachedMatte(const CameraMaskCache& cache, double sourceTime)
{
    const std::optional<CameraMaskEntry> entry = cache.entry(sourceTime);
    if (!entry)
        return nullptr;
    thread_local DecodedMatte decoded;
    const QString key = cache.key();
    if (decoded.image && decoded.key == key && decoded.offset == entry->offset)
        return decoded.image;
    std::optional<Image> mask = cache.maskImage(*entry);
    if (!mask)
        return nullptr; // the last decoded one stays
    decoded = {key, entry->offset, std::make_shared<const Image>(std::move(*mask))};
    return decoded.image;
}

std::shared_ptr<const Image> matteBackground(std::shared_ptr<const Image> camera,
                                             const CameraFrameInstruction& instruction, double compositionTime,
                                             double sourceTime, const CanvasLayers& layers,
                                             CameraMatteSequence* live)
{
    using Background = CameraPlacement::Background;
    if (!camera || camera->isNull() || !instruction.camera || !instruction.camera->background
        || *instruction.camera->background == Background::original)
        return camera;
    const CameraPlacement& placement = *instruction.camera;
    Image background;
    if (*placement.background == Background::blur) {
        background = Image(camera->width(), camera->height());
        gaussianBlur(camera->view(), background.view(),
                     0.045 * std::min(camera->width(), camera->height()));
    } else {
        background = layers.virtualBackdrop(instruction, camera->rect().size());
    }

    const CameraMatte settings = placement.matte.value_or(CameraMatte());
    const std::shared_ptr<const Image> mask = RenderTiming::measure(RenderTiming::Stage::vision, [&] {
        std::shared_ptr<const Image> found;
        if (instruction.maskCache) {
            if (const auto cached = cachedMatte(*instruction.maskCache, sourceTime))
                found = std::make_shared<const Image>(
                    PersonMask::refine(*cached, *camera, settings.trim, settings.feather));
        } else if (!instruction.exportOnly && live) {
            found = live->frame(*camera, settings, &instruction, compositionTime, sourceTime,
                                instruction.frameDuration);
        }
        return found;
    });
    if (!mask)
        return std::make_shared<const Image>(std::move(background));
    return std::make_shared<const Image>(PersonMask::blendThroughMask(*camera, std::move(background), *mask));
}

std::shared_ptr<const Image> cameraPicture(std::shared_ptr<const Image> camera,
                                           const CameraFrameInstruction& instruction,
                                           std::optional<double> bubbleSide, double compositionTime,
                                           double sourceTime, const CanvasLayers& layers, CameraMatteSequence* live)
{
    const std::optional<CameraPlacement>& placement = instruction.camera;
    if (!camera || camera->isNull() || !placement || !placement->background
        || *placement->background == CameraPlacement::Background::original)
        return camera;
    if (bubbleSide)
        camera = std::make_shared<const Image>(PersonMask::downscaleForBubble(*camera, *bubbleSide));
    return matteBackground(std::move(camera), instruction, compositionTime, sourceTime, layers, live);
}

std::optional<CameraSubject> subject(const Image& camera, const CameraFrameInstruction& instruction,
                                     std::optional<double> bubbleSide, double sourceTime, const QRectF& personBox)
{
    if (!instruction.maskCache || camera.isNull())
        return std::nullopt;
    return RenderTiming::measure(RenderTiming::Stage::vision, [&]() -> std::optional<CameraSubject> {
        const auto cached = cachedMatte(*instruction.maskCache, sourceTime);
        if (!cached)
            return std::nullopt;
        Image small = bubbleSide ? PersonMask::downscaleForBubble(camera, *bubbleSide) : camera.clone();
        const CameraMatte settings = instruction.camera ? instruction.camera->matte.value_or(CameraMatte())
                                                        : CameraMatte();
        Image mask = PersonMask::refine(*cached, small, settings.trim, settings.feather);
        const double w = small.width(), h = small.height();
        QRectF bounds(personBox.x() * w, personBox.y() * h, personBox.width() * w, personBox.height() * h);
        if (instruction.camera && instruction.camera->mirrored.value_or(false)) {
            bounds.moveLeft(w - bounds.right());
            return CameraSubject{PersonMask::orientCameraImage(small, true), PersonMask::orientCameraImage(mask, true),
                                 bounds};
        }
        return CameraSubject{std::move(small), std::move(mask), bounds};
    });
}

} // namespace vido::CameraMatting

#include "camera/render/CameraMatting.h"

#include "camera/render/PersonMask.h"
#include "camera/render/VideoCanvasLayers.h"
#include "camera/types/CameraMaskCache.h"
#include "camera/types/CameraMatteSequence.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/RenderTiming.h"
#include "render/raster/GaussianBlur.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace vido::CameraMatting {

namespace {

struct DecodedMatte {
    QString key;
    int64_t offset = -1;
    std::shared_ptr<const Image> image;
};

// A person cut out of one camera picture, by what it was made of: the
// picture held weakly (while it lives, no other picture has its control
// block), the matte entry and the settings.
struct MadeSubject {
    std::weak_ptr<const Image> camera;
    QString key;
    int64_t offset = -1;
    std::optional<double> bubbleSide;
    CameraMatte settings;
    bool mirrored = false;
    std::shared_ptr<const CameraSubject> subject; // bounds unset
};

bool samePicture(const std::weak_ptr<const Image>& held, const std::shared_ptr<const Image>& picture)
{
    return !held.expired() && !held.owner_before(picture) && !picture.owner_before(held);
}

// Frames compose on several threads, and two frames of one camera picture
// need not meet on the same one: a few subjects shared by all.
class MadeSubjects {
public:
    std::shared_ptr<const CameraSubject> find(const MadeSubject& wanted, const std::shared_ptr<const Image>& camera)
    {
        const std::lock_guard lock(mutex_);
        for (const MadeSubject& made : made_)
            if (samePicture(made.camera, camera) && made.key == wanted.key && made.offset == wanted.offset
                && made.bubbleSide == wanted.bubbleSide && made.settings == wanted.settings
                && made.mirrored == wanted.mirrored)
                return made.subject;
        return nullptr;
    }

    void add(MadeSubject made)
    {
        const std::lock_guard lock(mutex_);
        made_.push_front(std::move(made));
        if (made_.size() > 4)
            made_.pop_back();
    }

private:
    std::mutex mutex_;
    std::deque<MadeSubject> made_;
};

MadeSubjects& madeSubjects()
{
    static MadeSubjects instance;
    return instance;
}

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
                                             double sourceTime, const VideoCanvasLayers& layers,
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
    return RenderTiming::measure(RenderTiming::Stage::vision, [&]() -> std::shared_ptr<const Image> {
        if (instruction.maskCache) {
            if (const auto cached = cachedMatte(*instruction.maskCache, sourceTime))
                return std::make_shared<const Image>(PersonMask::blendRefined(
                    *cached, *camera, std::move(background), settings.trim, settings.feather));
        } else if (!instruction.exportOnly && live) {
            if (const auto mask = live->frame(*camera, settings, &instruction, compositionTime, sourceTime,
                                              instruction.frameDuration))
                return std::make_shared<const Image>(
                    PersonMask::blendThroughMask(*camera, std::move(background), *mask));
        }
        return std::make_shared<const Image>(std::move(background));
    });
}

std::shared_ptr<const Image> cameraPicture(std::shared_ptr<const Image> camera,
                                           const CameraFrameInstruction& instruction,
                                           std::optional<double> bubbleSide, double compositionTime,
                                           double sourceTime, const VideoCanvasLayers& layers, CameraMatteSequence* live)
{
    const std::optional<CameraPlacement>& placement = instruction.camera;
    if (!camera || camera->isNull() || !placement || !placement->background
        || *placement->background == CameraPlacement::Background::original)
        return camera;
    if (bubbleSide)
        camera = std::make_shared<const Image>(PersonMask::downscaleForBubble(*camera, *bubbleSide));
    return matteBackground(std::move(camera), instruction, compositionTime, sourceTime, layers, live);
}

std::optional<CameraSubject> subject(const std::shared_ptr<const Image>& camera,
                                     const CameraFrameInstruction& instruction, std::optional<double> bubbleSide,
                                     double sourceTime, const QRectF& personBox)
{
    if (!instruction.maskCache || !camera || camera->isNull())
        return std::nullopt;
    return RenderTiming::measure(RenderTiming::Stage::vision, [&]() -> std::optional<CameraSubject> {
        const CameraMaskCache& cache = *instruction.maskCache;
        const std::optional<CameraMaskEntry> entry = cache.entry(sourceTime);
        if (!entry)
            return std::nullopt;
        const bool mirrored = instruction.camera && instruction.camera->mirrored.value_or(false);
        MadeSubject wanted{camera, cache.key(), entry->offset, bubbleSide,
                           instruction.camera ? instruction.camera->matte.value_or(CameraMatte()) : CameraMatte(),
                           mirrored, nullptr};
        std::shared_ptr<const CameraSubject> made = madeSubjects().find(wanted, camera);
        if (!made) {
            const auto cached = cachedMatte(cache, sourceTime);
            if (!cached)
                return std::nullopt;
            // Unreduced and unmirrored, the subject shares the camera picture itself.
            const std::shared_ptr<const Image> picture =
                bubbleSide ? std::make_shared<const Image>(PersonMask::downscaleForBubble(*camera, *bubbleSide))
                           : camera;
            auto mask = std::make_shared<const Image>(
                PersonMask::refine(*cached, *picture, wanted.settings.trim, wanted.settings.feather));
            static std::atomic<uint64_t> serials{0};
            const auto oriented = [mirrored](std::shared_ptr<const Image> image) {
                return mirrored ? std::make_shared<const Image>(PersonMask::orientCameraImage(*image, true)) : image;
            };
            made = std::make_shared<const CameraSubject>(
                CameraSubject{oriented(picture), oriented(std::move(mask)), {}, ++serials});
            wanted.subject = made;
            madeSubjects().add(std::move(wanted));
        }
        const double w = made->image->width(), h = made->image->height();
        QRectF bounds(personBox.x() * w, personBox.y() * h, personBox.width() * w, personBox.height() * h);
        if (mirrored)
            bounds.moveLeft(w - bounds.right());
        return CameraSubject{made->image, made->mask, bounds, made->serial};
    });
}

} // namespace vido::CameraMatting

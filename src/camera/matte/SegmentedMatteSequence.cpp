#include "camera/matte/SegmentedMatteSequence.h"

#include "camera/matte/CameraMaskEncoder.h"
#include "camera/render/PersonMask.h"
#include "camera/types/CameraMaskCache.h"

namespace vido {

namespace {

// Output rates from 55 frames a second on segment every other frame.
constexpr double fastFrame = 1.0 / 55.0;

} // namespace

SegmentedMatteSequence::SegmentedMatteSequence(PersonSegmenterFactory segmenters) : segmenters_(std::move(segmenters)) { }

bool SegmentedMatteSequence::continues(const Image& camera, const CameraFrameInstruction* instruction,
                                       double outputTime, double sourceTime, double frameDuration) const
{
    return previousInstruction_ && previousInstruction_ == instruction && previousSize_
        && *previousSize_ == QSize(camera.width(), camera.height()) && previousTime_ && outputTime > *previousTime_
        && outputTime - *previousTime_ <= 1.6 * frameDuration && previousSource_ && sourceTime >= *previousSource_
        && sourceTime - *previousSource_ <= 4.5 * frameDuration + 0.003;
}

std::shared_ptr<const Image> SegmentedMatteSequence::frame(const Image& camera, const CameraMatte& settings,
                                                           const CameraFrameInstruction* instruction,
                                                           double outputTime, double sourceTime, double frameDuration)
{
    std::lock_guard lock(mutex_);
    const SegmentationLevel level = segmentationLevel(settings.quality);
    if (!continues(camera, instruction, outputTime, sourceTime, frameDuration)) {
        for (auto& [each, segmenter] : levels_)
            segmenter->restart();
        mask_.reset();
        reuseNext_ = false;
    }
    previousTime_ = outputTime;
    previousSource_ = sourceTime;
    previousInstruction_ = instruction;
    previousSize_ = QSize(camera.width(), camera.height());
    const bool fast = frameDuration <= fastFrame;
    if (fast && reuseNext_ && mask_) {
        reuseNext_ = false;
        return mask_;
    }
    std::unique_ptr<PersonSegmenter>& segmenter = levels_[level];
    if (!segmenter) {
        if (unavailable_.contains(level))
            return nullptr;
        try {
            segmenter = segmenters_(level);
        } catch (const std::exception&) {
            unavailable_.insert(level); // asked once, not on every frame
            return nullptr;
        }
    }
    PersonMaskRaster raster;
    try {
        raster = segmenter->segment(camera);
    } catch (const std::exception&) {
        // A frame without a mask shows without it.
        mask_.reset();
        reuseNext_ = false;
        return nullptr;
    }
    if (raster.width <= 0 || raster.height <= 0 || raster.bytes.size() != qsizetype(raster.width) * raster.height) {
        mask_.reset();
        return nullptr;
    }
    const Image mask = maskImageFromRaster(raster.bytes, raster.width, raster.height);
    mask_ = std::make_shared<const Image>(PersonMask::refine(mask, camera, settings.trim, settings.feather));
    reuseNext_ = fast;
    return mask_;
}

} // namespace vido

#pragma once

#include "camera/types/CameraMatteSequence.h"
#include "platform/segmentation/PersonSegmenter.h"

#include <QSize>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace vido {

// The preview's person matte worked out frame by frame while no cache is
// loaded. Frames that follow closely continue one segmentation sequence; at
// 55 frames a second and more every other frame reuses the previous mask.
class SegmentedMatteSequence final : public CameraMatteSequence {
public:
    explicit SegmentedMatteSequence(PersonSegmenterFactory segmenters = openPersonSegmenter);

    std::shared_ptr<const Image> frame(const Image& camera, const CameraMatte& settings,
                                       const CameraFrameInstruction* instruction, double outputTime,
                                       double sourceTime, double frameDuration) override;

private:
    bool continues(const Image& camera, const CameraFrameInstruction* instruction, double outputTime,
                   double sourceTime, double frameDuration) const;

    std::mutex mutex_;
    PersonSegmenterFactory segmenters_;
    std::map<SegmentationLevel, std::unique_ptr<PersonSegmenter>> levels_;
    std::set<SegmentationLevel> unavailable_;
    std::optional<double> previousTime_;
    std::optional<double> previousSource_;
    const CameraFrameInstruction* previousInstruction_ = nullptr;
    std::optional<QSize> previousSize_;
    std::shared_ptr<const Image> mask_;
    bool reuseNext_ = false;
};

} // namespace vido

#pragma once

#include "base/Image.h"
#include "camera/types/CameraMatte.h"
#include "platform/segmentation/PersonSegmenter.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace vido {

// One compressed person mask and the time of its camera frame.
struct MaskRaster {
    double time = 0;
    int width = 0;
    int height = 0;
    QByteArray compressed; // one zstd frame of width × height bytes
};

SegmentationLevel segmentationLevel(CameraMatte::Quality quality);

// Masks of consecutive camera frames of one worker: the segmentation runs as
// a sequence, restarted after a gap of more than 0.15 s. One thread at a time.
class CameraMaskEncoder {
public:
    // Throws the German error when no segmenter can be made.
    CameraMaskEncoder(CameraMatte::Quality quality, const PersonSegmenterFactory& segmenters);

    // The frame's mask, compressed. Throws the segmenter's error.
    MaskRaster encode(const Image& picture, double time);
    // `precomputed` when given, else `encode`.
    MaskRaster raster(const Image& picture, double time, const std::optional<MaskRaster>& precomputed);
    // The next frame starts a new sequence, as a new encoder's would.
    void startSequence();

private:
    std::unique_ptr<PersonSegmenter> segmenter_;
    std::optional<double> previous_;
};

} // namespace vido

#include "camera/matte/CameraMaskEncoder.h"

#include "base/Error.h"
#include "platform/compression/RasterCompression.h"

#include <QCoreApplication>

namespace vido {

namespace {

constexpr double longestStep = 0.15;

} // namespace

SegmentationLevel segmentationLevel(CameraMatte::Quality quality)
{
    return quality == CameraMatte::Quality::detailed ? SegmentationLevel::detailed : SegmentationLevel::balanced;
}

CameraMaskEncoder::CameraMaskEncoder(CameraMatte::Quality quality, const PersonSegmenterFactory& segmenters)
    : segmenter_(segmenters(segmentationLevel(quality)))
{
}

MaskRaster CameraMaskEncoder::encode(const Image& picture, double time)
{
    // An earlier frame does not restart the sequence; only a gap does.
    if (previous_ && time - *previous_ > longestStep)
        segmenter_->restart();
    previous_ = time;
    const PersonMaskRaster mask = segmenter_->segment(picture);
    if (mask.width <= 0 || mask.height <= 0 || mask.bytes.size() != qsizetype(mask.width) * mask.height)
        throw Error(QCoreApplication::translate("CameraMaskEncoder", "Die Personenerkennung lieferte keine Maske."));
    QByteArray compressed = compressRaster(mask.bytes.constData(), mask.bytes.size());
    if (compressed.isEmpty())
        throw Error(QCoreApplication::translate("CameraMaskEncoder", "Die Maske ließ sich nicht verdichten."));
    return {time, mask.width, mask.height, std::move(compressed)};
}

MaskRaster CameraMaskEncoder::raster(const Image& picture, double time, const std::optional<MaskRaster>& precomputed)
{
    return precomputed ? *precomputed : encode(picture, time);
}

void CameraMaskEncoder::startSequence()
{
    segmenter_->restart();
    previous_.reset();
}

} // namespace vido

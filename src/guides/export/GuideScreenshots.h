#pragma once

#include "base/Image.h"
#include "guides/GuideImagePlan.h"
#include "guides/export/GuideHotspot.h"
#include "model/types/CoverRegion.h"
#include "platform/media/FrameGrabber.h"
#include "render/types/SourceCrop.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stop_token>

namespace vido {

// The picture of one numbered step.
struct GuideScreenshot {
    QByteArray png;
    int width = 0;
    int height = 0;
    // Absent when there is nothing to point at.
    std::optional<GuideHotspot> hotspot;
};

namespace GuideScreenshots {

// Covers, crop, close-up and, when `marked`, ring or frame and the numbered
// badge, on one upright frame; `time` places the covers. Throws
// GuideExportError::image when the picture cannot be encoded.
GuideScreenshot render(Image frame, const GuideImagePlan& plan, const std::optional<SourceCrop>& crop,
                       const QList<CoverRegion>& covers, bool marked, double time);

// The exact frame at the image's time from the movie, rendered with the
// covers of the time the decoder reports for that frame. Read errors
// of the grabber pass unchanged.
GuideScreenshot image(const GuideImagePlan& plan, const media::FrameGrabber& grabber, const QString& movie,
                      const std::optional<SourceCrop>& crop, const QList<CoverRegion>& covers, bool marked,
                      std::stop_token stop = {});
// The same from a movie kept open for several steps.
GuideScreenshot image(const GuideImagePlan& plan, media::FrameGrabber::Session& movie,
                      const std::optional<SourceCrop>& crop, const QList<CoverRegion>& covers, bool marked);

} // namespace GuideScreenshots

} // namespace vido

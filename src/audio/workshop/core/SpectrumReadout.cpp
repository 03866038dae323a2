#include "audio/workshop/core/SpectrumReadout.h"

#include "ui/theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace vido {

SpectrumRasterKey::SpectrumRasterKey(QString file_, const AudioWorkshopTiming& timing, double lower_, double upper_,
                                     double viewWidth)
    : file(std::move(file_))
    , lower(lower_)
    , upper(upper_)
    , width(std::isfinite(viewWidth) ? int(std::clamp(std::floor(viewWidth), 1.0, double(maximumWidth))) : 1)
    , offset(timing.offset)
    , materialStart(timing.materialStart)
    , length(timing.length)
    , repeats(timing.repeats)
{
    for (const CursorTiming::Stretch& stretch : timing.timeline.stretches())
        mapping << stretch.sourceStart << stretch.sourceEnd << stretch.rate;
}

std::optional<SpectrumReadout> spectrumReadout(const AudioSpectrogram& spectrogram, const AudioWorkshopTiming& timing,
                                               double lower, double upper, QPointF point, QSizeF size,
                                               const QLocale& locale)
{
    const double w = size.width();
    const double h = size.height();
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    const std::optional<double> material = timing.materialTime(lower + point.x() / w * (upper - lower));
    if (!material)
        return std::nullopt;
    const std::optional<AudioSpectrogram::Probe> probe = spectrogram.probe(*material, point.y() / h);
    if (!probe)
        return std::nullopt;
    const QString text = locale.toString(probe->frequency, 'f', 0) + QStringLiteral(" Hz · ")
                         + locale.toString(probe->level, 'f', 1) + QStringLiteral(" dB");
    const double x = std::max(0.0, std::min(w - Theme::Workshop::labelColumnWidth, point.x()));
    const double y = std::max(0.0, std::min(h - Theme::Space::eighteen, point.y()));
    return SpectrumReadout{text, {x, y}};
}

} // namespace vido

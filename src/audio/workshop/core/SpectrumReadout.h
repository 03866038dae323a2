#pragma once

#include "audio/engine/dsp/AudioSpectrogram.h"
#include "render/timing/AudioWorkshopTiming.h"

#include <QLocale>
#include <QPointF>
#include <QSizeF>
#include <optional>

namespace vido {

// What a lane's spectrogram raster depends on: the file, the window, the
// raster's width and the whole placement of the material, so a sync or a
// clip move paints again while a hover does not.
struct SpectrumRasterKey {
    static constexpr int maximumWidth = 1600;

    QString file;
    double lower = 0;
    double upper = 0;
    int width = 1;
    // Source start, source end and rate of every stretch of the timeline.
    QList<double> mapping;
    double offset = 0;
    double materialStart = 0;
    double length = 0;
    bool repeats = false;

    SpectrumRasterKey(QString file, const AudioWorkshopTiming& timing, double lower, double upper, double viewWidth);
    bool operator==(const SpectrumRasterKey&) const = default;
};

// The frequency and level under the pointer and where the text goes.
struct SpectrumReadout {
    QString text;
    QPointF at;
};

// None outside the material or the spectrogram, or for an empty view. The
// text keeps 144 points from the right edge and 18 from the bottom.
std::optional<SpectrumReadout> spectrumReadout(const AudioSpectrogram& spectrogram, const AudioWorkshopTiming& timing,
                                               double lower, double upper, QPointF point, QSizeF size,
                                               const QLocale& locale = QLocale());

} // namespace vido

#include "audio/effects/core/EQGeometry.h"

#include "audio/engine/analysis/AudioEffectAnalysis.h"
#include "audio/engine/dsp/AudioBiquad.h"

#include <algorithm>
#include <cmath>

namespace vido::EQGeometry {

using Band = AudioEffect::Equalizer::Band;

double x(double frequency, double width)
{
    return width * std::clamp(std::log10(std::max(frequency, lowest) / lowest) / 3, 0.0, 1.0);
}

double y(double gain, double height) { return height * (0.5 - gain / (2 * gainSpan)); }

double spectrumY(double level, double height) { return height * std::clamp(-level / 90, 0.0, 1.0); }

std::vector<QPointF> curve(const QList<Band>& bands, double rate, QSizeF size, int points)
{
    const QList<AudioBiquad> sections = AudioBiquad::design(bands, rate);
    std::vector<QPointF> path;
    path.reserve(size_t(points));
    const double last = std::max(points - 1, 1);
    for (int i = 0; i < points; ++i) {
        const double t = i / last;
        const double frequency = lowest * std::pow(1000.0, t);
        const double gain = AudioBiquad::chainMagnitude(sections, frequency, rate);
        path.emplace_back(size.width() * t, size.height() * std::clamp(0.5 - gain / (2 * gainSpan), 0.0, 1.0));
    }
    return path;
}

std::vector<QPointF> spectrum(const std::vector<float>& levels, double rate, QSizeF size)
{
    std::vector<QPointF> path{QPointF(0, size.height())};
    for (size_t k = 1; k < levels.size(); ++k) {
        const double frequency = rate * double(k) / AudioEffectAnalysis::size;
        if (frequency > highest)
            break;
        path.emplace_back(x(frequency, size.width()), spectrumY(levels[k], size.height()));
    }
    return path;
}

QPointF handleCentre(const Band& band, QSizeF size)
{
    return {x(band.frequency, size.width()), y(band.gain, size.height())};
}

QRectF handleRect(const Band& band, QSizeF size)
{
    constexpr double side = 24;
    const QPointF centre = handleCentre(band, size);
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

std::optional<Uuid> bandAt(const QList<Band>& bands, QPointF point, QSizeF size)
{
    for (qsizetype i = std::min(bands.size(), maximumBands) - 1; i >= 0; --i) {
        if (handleRect(bands[i], size).contains(point))
            return bands[i].id;
    }
    return std::nullopt;
}

namespace {

qsizetype firstIndex(const QList<Band>& bands, const Uuid& id)
{
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (bands[i].id == id)
            return i;
    }
    return -1;
}

std::optional<QList<Band>> changed(const QList<Band>& before, QList<Band> after)
{
    if (after == before)
        return std::nullopt;
    return after;
}

} // namespace

std::optional<QList<Band>> dragged(QList<Band> bands, const Uuid& id, QPointF location, QSizeF size)
{
    const qsizetype at = firstIndex(bands, id);
    if (at < 0 || size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    const QList<Band> before = bands;
    bands[at].frequency = lowest * std::pow(1000.0, std::clamp(location.x() / size.width(), 0.0, 1.0));
    bands[at].gain = std::clamp((0.5 - location.y() / size.height()) * 2 * gainSpan, -gainSpan, gainSpan);
    return changed(before, std::move(bands));
}

std::optional<QList<Band>> scrolled(QList<Band> bands, const Uuid& id, double delta)
{
    const qsizetype at = firstIndex(bands, id);
    if (at < 0)
        return std::nullopt;
    const QList<Band> before = bands;
    bands[at].q = std::clamp(bands[at].q * std::exp(0.035 * delta), minimumQ, maximumQ);
    return changed(before, std::move(bands));
}

std::optional<QList<Band>> reset(QList<Band> bands, const Uuid& id)
{
    const qsizetype at = firstIndex(bands, id);
    if (at < 0)
        return std::nullopt;
    const QList<Band> before = bands;
    Band fresh;
    fresh.id = bands[at].id;
    fresh.type = bands[at].type;
    bands[at] = fresh;
    return changed(before, std::move(bands));
}

std::optional<QList<Band>> added(QList<Band> bands)
{
    if (bands.size() >= maximumBands)
        return std::nullopt;
    bands.push_back(Band());
    return bands;
}

std::optional<Uuid> scrollTarget(const QList<Band>& bands, const std::optional<Uuid>& selected)
{
    if (selected)
        return selected;
    if (bands.isEmpty())
        return std::nullopt;
    return bands.front().id;
}

const Band* shownBand(const QList<Band>& bands, const Uuid& id)
{
    const qsizetype at = firstIndex(bands, id);
    return at >= 0 && at < maximumBands ? &bands[at] : nullptr;
}

} // namespace vido::EQGeometry

#include "platform/capture/CameraMode.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double fullRate = 29.97; // NTSC's 30 counts as 30

bool withinBounds(QSize size)
{
    return size.width() <= 1920 && size.height() <= 1080;
}

int64_t area(QSize size)
{
    return int64_t(size.width()) * size.height();
}

double bestRate(const QList<double>& rates)
{
    return rates.isEmpty() ? 0 : *std::max_element(rates.cbegin(), rates.cend());
}

} // namespace

std::optional<CameraMode> chooseCameraMode(const QList<CameraFormat>& formats)
{
    struct Candidate {
        const CameraFormat* format;
        const CameraFormat::Size* size;
    };
    // Ordered best first: within bounds, reaching 30 fps, larger, raw, faster.
    auto better = [](const Candidate& a, const Candidate& b) {
        const bool boundsA = withinBounds(a.size->size), boundsB = withinBounds(b.size->size);
        if (boundsA != boundsB)
            return boundsA;
        if (!boundsA) // nothing fits: the smallest
            return area(a.size->size) < area(b.size->size);
        const bool fullA = bestRate(a.size->rates) >= fullRate, fullB = bestRate(b.size->rates) >= fullRate;
        if (fullA != fullB)
            return fullA;
        if (area(a.size->size) != area(b.size->size))
            return area(a.size->size) > area(b.size->size);
        if (a.format->compressed != b.format->compressed)
            return !a.format->compressed;
        return bestRate(a.size->rates) > bestRate(b.size->rates);
    };
    std::optional<Candidate> best;
    for (const CameraFormat& format : formats)
        for (const CameraFormat::Size& size : format.sizes)
            if (!size.size.isEmpty() && !size.rates.isEmpty() && (!best || better({&format, &size}, *best)))
                best = Candidate{&format, &size};
    if (!best)
        return std::nullopt;
    // 30 where it is reached (more frames only cost), else the best rate.
    const double top = bestRate(best->size->rates);
    const int rate = top >= fullRate ? 30 : std::max(1, int(std::lround(top)));
    return CameraMode{best->format->inputFormat, best->size->size, rate};
}

} // namespace vido

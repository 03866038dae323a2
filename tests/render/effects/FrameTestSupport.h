#pragma once

#include "model/EditingProject.h"
#include "render/timing/CursorTiming.h"
#include "render/effects/FrameEffects.h"
#include "render/raster/Compositing.h"
#include "render/raster/QImageConversion.h"

#include <QImage>
#include <QList>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

namespace vido::test {

// One frame of the 30 fps recordings the tests render.
inline constexpr double frameDuration = 1.0 / 30;
inline constexpr Rgba8 grey{120, 120, 120, 255};

// A picture in plain grey, as the recorded screen under an effect.
inline Image greyFrame(int w = 100, int h = 50)
{
    Image image(w, h);
    fill(image.view(), grey);
    return image;
}

// Stretches of source seconds laid end to end from output 0 at rate 1.
inline CursorTiming timingOf(const QList<std::pair<double, double>>& stretches)
{
    QList<EditorVideo::Segment> segments;
    double at = 0;
    for (const auto& [start, end] : stretches) {
        segments.append({MediaTime::fromSeconds(at), MediaTimeRange::fromSeconds(start, end), 1});
        at += end - start;
    }
    const double first = stretches.isEmpty() ? 0 : stretches.first().first;
    return CursorTiming(segments, MediaTimeRange::fromSeconds(first, first + at));
}

inline ZoomSegment manualZoomAt(double start, double duration, double x = 0.5, double y = 0.5)
{
    ZoomSegment zoom;
    zoom.start = start;
    zoom.duration = duration;
    zoom.x = x;
    zoom.y = y;
    zoom.magnification = 2;
    zoom.enabled = true;
    zoom.source = QStringLiteral("manual");
    return zoom;
}

inline ZoomSegment loupeAt(double start, double duration, double x = 0.5, double y = 0.5)
{
    ZoomSegment zoom = manualZoomAt(start, duration, x, y);
    zoom.style = ZoomSegment::Style::loupe;
    LoupeOptions options;
    options.followsCursor = false;
    zoom.loupe = options;
    return zoom;
}

inline PointerSample sampleAt(double seconds, double x, double y)
{
    PointerSample sample;
    sample.seconds = seconds;
    sample.x = x;
    sample.y = y;
    return sample;
}

// A pointer resting at (x, y) from `from` to `to`, sampled every 0.1 s.
inline QList<PointerSample> restingPointer(double from, double to, double x, double y)
{
    QList<PointerSample> samples;
    for (double t = from; t <= to + 1e-9; t += 0.1)
        samples.append(sampleAt(t, x, y));
    return samples;
}

inline RecordedInputEvent keyDown(double seconds, int64_t code, uint64_t modifiers)
{
    RecordedInputEvent event;
    event.seconds = seconds;
    event.kind = RecordedInputEvent::Kind::keyDown;
    event.code = code;
    event.modifiers = modifiers;
    return event;
}

inline PointerStyle plainStyle()
{
    PointerStyle style;
    style.smooth = false;
    style.smoothing = 0;
    style.size = 1;
    return style;
}

inline FrameEffects effectsOf(const EditingProject& project, const std::optional<CursorTiming>& timing = {})
{
    return FrameEffects(project, timing, {});
}

// Channels may differ by a few levels (rounding of another build); a
// handful of pixels (font edges) by more.
inline ::testing::AssertionResult closeTo(const Image& actual, const QImage& golden)
{
    if (golden.isNull())
        return ::testing::AssertionFailure() << "golden missing";
    const Image expected = imageFromQImage(golden);
    if (expected.width() != actual.width() || expected.height() != actual.height())
        return ::testing::AssertionFailure() << "size differs";
    int far = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const Rgba8 a = actual.pixel(x, y), e = expected.pixel(x, y);
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            if (d > 3)
                ++far;
        }
    if (far > actual.width() * actual.height() / 500)
        return ::testing::AssertionFailure() << far << " pixels differ by more than 3";
    return ::testing::AssertionSuccess();
}

} // namespace vido::test

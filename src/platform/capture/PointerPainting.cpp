#include "platform/capture/PointerPainting.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace vido {

namespace {

void blendPixel(uint8_t* p, uint32_t argb)
{
    const uint32_t a = argb >> 24;
    if (a == 0)
        return;
    const uint32_t keep = 255 - a;
    // BGRA in memory; the source is premultiplied.
    p[0] = uint8_t(std::min<uint32_t>(255, (argb & 0xff) + (p[0] * keep + 127) / 255));
    p[1] = uint8_t(std::min<uint32_t>(255, ((argb >> 8) & 0xff) + (p[1] * keep + 127) / 255));
    p[2] = uint8_t(std::min<uint32_t>(255, ((argb >> 16) & 0xff) + (p[2] * keep + 127) / 255));
}

} // namespace

void blendCursor(CapturedFrame& frame, const uint32_t* argb, int width, int height, int x, int y)
{
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(frame.width, x + width), y1 = std::min(frame.height, y + height);
    for (int row = y0; row < y1; ++row) {
        uint8_t* line = frame.pixels.data() + size_t(row) * size_t(frame.stride);
        const uint32_t* source = argb + size_t(row - y) * size_t(width);
        for (int column = x0; column < x1; ++column)
            blendPixel(line + column * 4, source[column - x]);
    }
}

void drawClickRing(CapturedFrame& frame, double x, double y, double age)
{
    if (!(age >= 0 && age < clickRingSeconds))
        return;
    constexpr double radius = 18, halfWidth = 2;
    const double opacity = 0.8 * (1 - age / clickRingSeconds);
    const int reach = int(radius + halfWidth + 2);
    const int x0 = std::max(0, int(x) - reach), x1 = std::min(frame.width, int(x) + reach + 1);
    const int y0 = std::max(0, int(y) - reach), y1 = std::min(frame.height, int(y) + reach + 1);
    for (int row = y0; row < y1; ++row) {
        uint8_t* line = frame.pixels.data() + size_t(row) * size_t(frame.stride);
        for (int column = x0; column < x1; ++column) {
            const double distance = std::hypot(column + 0.5 - x, row + 0.5 - y);
            const double coverage = std::clamp(halfWidth + 0.5 - std::abs(distance - radius), 0.0, 1.0);
            const uint32_t a = uint32_t(std::lround(255 * opacity * coverage));
            const uint32_t grey = (160 * a + 127) / 255;
            blendPixel(line + column * 4, (a << 24) | (grey << 16) | (grey << 8) | grey);
        }
    }
}

namespace {
std::atomic<bool> ringsPaused{false};
}

void setClickRingsPaused(bool paused) { ringsPaused = paused; }

bool clickRingsPaused() { return ringsPaused; }

} // namespace vido

#include "privacy/ObjectTracker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vido {

namespace {

// Matching runs on a smaller copy: text lines stay recognisable at half size.
constexpr int shrink = 2;
// How far the content may move between two frames, in box sizes (and at
// least in pixels of the smaller copy).
constexpr double reachAcross = 0.6;
constexpr double reachDown = 3.0;
constexpr int leastReach = 24;

struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;
    float at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Plane shrunk(const ocr::LumaView& picture)
{
    Plane plane;
    plane.width = std::max(1, picture.width / shrink);
    plane.height = std::max(1, picture.height / shrink);
    plane.pixels.resize(size_t(plane.width) * size_t(plane.height));
    for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x) {
            int sum = 0, count = 0;
            for (int dy = 0; dy < shrink; ++dy) {
                const int sy = std::min(y * shrink + dy, picture.height - 1);
                for (int dx = 0; dx < shrink; ++dx) {
                    sum += picture.row(sy)[std::min(x * shrink + dx, picture.width - 1)];
                    ++count;
                }
            }
            plane.pixels[size_t(y) * size_t(plane.width) + size_t(x)] = float(sum) / float(count);
        }
    }
    return plane;
}

class TemplateTracker final : public ObjectTracker {
public:
    void seed(const ocr::LumaView& picture, const QRectF& box) override
    {
        const Plane plane = shrunk(picture);
        const QRect cells = QRectF(box.x() * plane.width, box.y() * plane.height, box.width() * plane.width,
                                   box.height() * plane.height)
                                .toAlignedRect()
                                .intersected(QRect(0, 0, plane.width, plane.height));
        templ_ = {};
        place_ = cells;
        if (cells.width() < 2 || cells.height() < 2)
            return;
        templ_.width = cells.width();
        templ_.height = cells.height();
        for (int y = 0; y < cells.height(); ++y) {
            for (int x = 0; x < cells.width(); ++x)
                templ_.pixels.push_back(plane.at(cells.x() + x, cells.y() + y));
        }
        double mean = 0;
        for (const float v : templ_.pixels)
            mean += v;
        mean /= double(templ_.pixels.size());
        double energy = 0;
        for (float& v : templ_.pixels) {
            v = float(v - mean);
            energy += double(v) * v;
        }
        energy_ = energy;
    }

    std::optional<Observation> track(const ocr::LumaView& picture) override
    {
        if (templ_.pixels.empty())
            return std::nullopt;
        const Plane plane = shrunk(picture);
        if (plane.width != planeWidth_ && planeWidth_ != 0)
            return std::nullopt;
        planeWidth_ = plane.width;
        const int reachX = std::max(leastReach, int(reachAcross * templ_.width));
        const int reachY = std::max(leastReach, int(reachDown * templ_.height));
        const int tw = templ_.width;
        const int th = templ_.height;
        double best = -2;
        QPoint bestAt = place_.topLeft();
        const double area = double(tw) * th;
        for (int y = std::max(0, place_.y() - reachY); y <= std::min(plane.height - th, place_.y() + reachY); ++y) {
            for (int x = std::max(0, place_.x() - reachX); x <= std::min(plane.width - tw, place_.x() + reachX); ++x) {
                double sum = 0, sumSquares = 0, cross = 0;
                for (int ty = 0; ty < th; ++ty) {
                    const float* row = &plane.pixels[size_t(y + ty) * size_t(plane.width) + size_t(x)];
                    const float* t = &templ_.pixels[size_t(ty) * size_t(tw)];
                    for (int tx = 0; tx < tw; ++tx) {
                        const double v = row[tx];
                        sum += v;
                        sumSquares += v * v;
                        cross += v * t[tx];
                    }
                }
                const double variance = sumSquares - sum * sum / area;
                const double denominator = std::sqrt(std::max(variance, 0.0) * energy_);
                const double score = denominator > 1e-6 ? cross / denominator : 0;
                if (score > best) {
                    best = score;
                    bestAt = QPoint(x, y);
                }
            }
        }
        if (best < -1)
            return std::nullopt;
        place_.moveTopLeft(bestAt);
        return Observation{QRectF(double(bestAt.x()) / plane.width, double(bestAt.y()) / plane.height,
                                  double(tw) / plane.width, double(th) / plane.height),
                           std::clamp(best, 0.0, 1.0)};
    }

private:
    Plane templ_;
    double energy_ = 0;
    QRect place_;
    int planeWidth_ = 0;
};

} // namespace

std::unique_ptr<ObjectTracker> makeTemplateTracker()
{
    return std::make_unique<TemplateTracker>();
}

} // namespace vido

#include "privacy/ObjectTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
// The first, near search (pixels of the smaller copy) and the score that
// ends the search there.
constexpr int nearReach = 3;
constexpr double sureScore = 0.8;

// Rows of the smaller copy of a picture: `rows` of them from `top`.
struct Plane {
    int width = 0;
    int height = 0; // of the whole smaller copy
    int top = 0;
    int rows = 0;
    std::vector<float> pixels;
    const float* row(int y) const { return &pixels[size_t(y - top) * size_t(width)]; }
    float at(int x, int y) const { return row(y)[x]; }
};

// The smaller copy's rows from `first` up to `last` (all without), clipped
// to the picture: a search needs only those around the last place.
Plane shrunk(const ocr::LumaView& picture, int first = 0, int last = std::numeric_limits<int>::max())
{
    Plane plane;
    plane.width = std::max(1, picture.width / shrink);
    plane.height = std::max(1, picture.height / shrink);
    plane.top = std::clamp(first, 0, plane.height);
    plane.rows = std::clamp(last, plane.top, plane.height) - plane.top;
    plane.pixels.resize(size_t(plane.width) * size_t(plane.rows));
    for (int y = plane.top; y < plane.top + plane.rows; ++y) {
        float* out = &plane.pixels[size_t(y - plane.top) * size_t(plane.width)];
        for (int x = 0; x < plane.width; ++x) {
            int sum = 0, count = 0;
            for (int dy = 0; dy < shrink; ++dy) {
                const int sy = std::min(y * shrink + dy, picture.height - 1);
                for (int dx = 0; dx < shrink; ++dx) {
                    sum += picture.row(sy)[std::min(x * shrink + dx, picture.width - 1)];
                    ++count;
                }
            }
            out[x] = float(sum) / float(count);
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
        const auto rowsWithin = [&](int reach) {
            return shrunk(picture, place_.y() - reach, place_.y() + reach + templ_.height);
        };
        Plane plane = rowsWithin(nearReach);
        if (plane.width != planeWidth_ && planeWidth_ != 0)
            return std::nullopt;
        planeWidth_ = plane.width;
        const int reachX = std::max(leastReach, int(reachAcross * templ_.width));
        const int reachY = std::max(leastReach, int(reachDown * templ_.height));
        // Content mostly stands or moves a little: a sure match close to the
        // last place ends the search before the whole reach is tried.
        Match match = bestMatch(plane, QRect(place_.topLeft() - QPoint(nearReach, nearReach),
                                             QSize(2 * nearReach + 1, 2 * nearReach + 1)));
        if (match.score < sureScore) {
            plane = rowsWithin(reachY);
            match = bestMatch(plane, QRect(place_.topLeft() - QPoint(reachX, reachY),
                                           QSize(2 * reachX + 1, 2 * reachY + 1)));
        }
        const double best = match.score;
        const QPoint bestAt = match.at;
        const int tw = templ_.width;
        const int th = templ_.height;
        if (best < -1)
            return std::nullopt;
        place_.moveTopLeft(bestAt);
        return Observation{QRectF(double(bestAt.x()) / plane.width, double(bestAt.y()) / plane.height,
                                  double(tw) / plane.width, double(th) / plane.height),
                           std::clamp(best, 0.0, 1.0)};
    }

private:
    struct Match {
        double score = -2;
        QPoint at;
    };

    // The best normalised cross-correlation of the template placed with its
    // corner in `corners` (clipped to the plane).
    Match bestMatch(const Plane& plane, const QRect& corners) const
    {
        const int tw = templ_.width;
        const int th = templ_.height;
        const double area = double(tw) * th;
        Match best{-2, place_.topLeft()};
        const int lastTop = std::min(plane.top + plane.rows - th, corners.bottom());
        for (int y = std::max(plane.top, corners.top()); y <= lastTop; ++y) {
            for (int x = std::max(0, corners.left()); x <= std::min(plane.width - tw, corners.right()); ++x) {
                double sum = 0, sumSquares = 0, cross = 0;
                for (int ty = 0; ty < th; ++ty) {
                    const float* row = plane.row(y + ty) + x;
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
                if (score > best.score)
                    best = {score, QPoint(x, y)};
            }
        }
        return best;
    }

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

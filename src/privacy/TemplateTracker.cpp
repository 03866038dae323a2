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
// least in pixels of the smaller copy). A wheel notch moves a page about
// three lines, and a box of capitals and digits (an IBAN, a term) is only
// three quarters of its line's height, an e-mail address's with descenders
// all of it.
constexpr double reachAcross = 0.6;
constexpr double reachDown = 5.0;
constexpr int leastReach = 24;
// The first, near search (pixels of the smaller copy) and the score that
// ends the search there.
constexpr int nearReach = 3;
constexpr double sureScore = 0.8;
// How much of the template must lie inside the picture to be matched there.
constexpr double leastVisibleShare = 0.2;
constexpr int leastVisibleRows = 2;
// Rows of a box varying less than this (grey levels of standard deviation)
// hold no text.
constexpr double evenRow = 6;

// Rows of the smaller copy of a picture: `rows` of them from `top`.
struct Plane {
    int width = 0;
    int height = 0; // of the whole smaller copy
    int top = 0;
    int rows = 0;
    // The rows content shows through, the picture's or fewer.
    int openTop = 0;
    int openBottom = 0;
    std::vector<float> pixels;
    const float* row(int y) const { return &pixels[size_t(y - top) * size_t(width)]; }
    float at(int x, int y) const { return row(y)[x]; }
};

// The smaller copy's rows from `first` up to `last` (all without), clipped
// to the open rows `from` … `to` (without): a search needs only those around
// the last place.
Plane shrunk(const ocr::LumaView& picture, int first = 0, int last = std::numeric_limits<int>::max(), int from = 0,
             int to = std::numeric_limits<int>::max())
{
    Plane plane;
    plane.width = std::max(1, picture.width / shrink);
    plane.height = std::max(1, picture.height / shrink);
    const int openTop = std::clamp(from, 0, plane.height);
    const int openBottom = std::clamp(to, openTop, plane.height);
    plane.top = std::clamp(first, openTop, openBottom);
    plane.rows = std::clamp(last, plane.top, openBottom) - plane.top;
    plane.openTop = openTop;
    plane.openBottom = openBottom;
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
        QRect cells = QRectF(box.x() * plane.width, box.y() * plane.height, box.width() * plane.width,
                                   box.height() * plane.height)
                                .toAlignedRect()
                                .intersected(QRect(0, 0, plane.width, plane.height));
        templ_ = {};
        place_ = cells;
        trimTop_ = trimBottom_ = 0;
        if (cells.width() < 2 || cells.height() < 2)
            return;
        // Even rows at the box's top and bottom are left out: where the box
        // reaches into a header or past its text's ground they would not move
        // with the text.
        const auto even = [&](int y) {
            double sum = 0, squares = 0;
            for (int x = 0; x < cells.width(); ++x) {
                const double v = plane.at(cells.x() + x, y);
                sum += v;
                squares += v * v;
            }
            const double mean = sum / cells.width();
            return squares / cells.width() - mean * mean < evenRow * evenRow;
        };
        int first = cells.top(), last = cells.bottom();
        while (first < last && even(first))
            ++first;
        while (last > first && even(last))
            --last;
        if (last > first) {
            trimTop_ = first - cells.top();
            trimBottom_ = cells.bottom() - last;
            cells.setTop(first);
            cells.setBottom(last);
            place_ = cells;
        }
        templ_.width = cells.width();
        templ_.height = cells.height();
        rowSums_.assign(1, 0);
        rowSquares_.assign(1, 0);
        for (int y = 0; y < cells.height(); ++y) {
            double sum = 0, squares = 0;
            for (int x = 0; x < cells.width(); ++x) {
                const float v = plane.at(cells.x() + x, cells.y() + y);
                templ_.pixels.push_back(v);
                sum += v;
                squares += double(v) * v;
            }
            rowSums_.push_back(rowSums_.back() + sum);
            rowSquares_.push_back(rowSquares_.back() + squares);
        }
    }

    std::optional<Observation> track(const ocr::LumaView& picture, const OpenRows& open) override
    {
        if (templ_.pixels.empty())
            return std::nullopt;
        const int height = std::max(1, picture.height / shrink);
        const int openTop = int(std::ceil(open.top * height - 1e-6));
        const int openBottom = int(std::floor(open.bottom * height + 1e-6));
        const auto rowsWithin = [&](int reach) {
            return shrunk(picture, place_.y() - reach, place_.y() + reach + templ_.height, openTop, openBottom);
        };
        Plane plane = rowsWithin(nearReach);
        if (plane.width != planeWidth_ && planeWidth_ != 0)
            return std::nullopt;
        planeWidth_ = plane.width;
        const int reachX = std::max(leastReach, int(reachAcross * templ_.width));
        const int reachY = std::max(leastReach, int(reachDown * (templ_.height + trimTop_ + trimBottom_)));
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
        return Observation{QRectF(double(bestAt.x()) / plane.width, double(bestAt.y() - trimTop_) / plane.height,
                                  double(tw) / plane.width, double(th + trimTop_ + trimBottom_) / plane.height),
                           std::clamp(best, 0.0, 1.0)};
    }

private:
    struct Match {
        double score = -2;
        QPoint at;
    };

    // The best normalised cross-correlation of the template placed with its
    // corner in `corners` (clipped to the plane), over the template's rows
    // that fall inside the open rows: text scrolling over the top or bottom
    // edge, or under a header or status bar, is matched on its visible part
    // while enough of it shows.
    Match bestMatch(const Plane& plane, const QRect& corners) const
    {
        const int tw = templ_.width;
        const int th = templ_.height;
        const int leastRows = std::max(leastVisibleRows, int(std::ceil(leastVisibleShare * th)));
        Match best{-2, place_.topLeft()};
        const int firstTop = std::max(plane.top - (th - leastRows), corners.top());
        const int lastTop = std::min(plane.top + plane.rows - leastRows, corners.bottom());
        for (int y = firstTop; y <= lastTop; ++y) {
            // The rows of the template inside the picture (the plane holds every one of them).
            const int first = std::max(0, plane.top - y);
            const int last = std::min(th, plane.top + plane.rows - y);
            if (last - first < leastRows || (y < plane.top && plane.top > plane.openTop)
                || (y + th > plane.top + plane.rows && plane.top + plane.rows < plane.openBottom))
                continue;
            const double area = double(tw) * (last - first);
            const double templateSum = rowSums_[size_t(last)] - rowSums_[size_t(first)];
            const double templateEnergy =
                rowSquares_[size_t(last)] - rowSquares_[size_t(first)] - templateSum * templateSum / area;
            for (int x = std::max(0, corners.left()); x <= std::min(plane.width - tw, corners.right()); ++x) {
                double sum = 0, sumSquares = 0, cross = 0;
                for (int ty = first; ty < last; ++ty) {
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
                const double denominator = std::sqrt(std::max(variance, 0.0) * std::max(templateEnergy, 0.0));
                const double score = denominator > 1e-6 ? (cross - sum * templateSum / area) / denominator : 0;
                if (score > best.score)
                    best = {score, QPoint(x, y)};
            }
        }
        return best;
    }

    Plane templ_;
    // Sums of the template's values and of their squares over its rows
    // before each row (one more entry than rows).
    std::vector<double> rowSums_;
    std::vector<double> rowSquares_;
    QRect place_;
    // Rows of the seeded box above and below the template.
    int trimTop_ = 0;
    int trimBottom_ = 0;
    int planeWidth_ = 0;
};

} // namespace

std::unique_ptr<ObjectTracker> makeTemplateTracker()
{
    return std::make_unique<TemplateTracker>();
}

} // namespace vido

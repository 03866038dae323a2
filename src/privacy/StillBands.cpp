#include "privacy/StillBands.h"

#include <algorithm>
#include <cstdlib>

namespace vido {

namespace {

constexpr int step = 4;
constexpr int changedBy = 35;
// A row changed when at least this many of its columns did, this share of
// its width apart (a pointer passing over a header changes a narrower
// stretch than a line of text scrolling by).
constexpr int leastChanged = 3;
constexpr double widestPointer = 0.08;
// Narrower still rows at the picture's edge are no band.
constexpr double narrowestBand = 0.01;
// Pictures changing the rows at an edge that stays put to make it a band's,
// and how many rows there count (a share of the picture's height).
constexpr int steadyPictures = 2;
constexpr double edgeRows = 0.01;

} // namespace

void StillBands::add(const ocr::LumaView& picture)
{
    const int columns = (picture.width + step - 1) / step;
    std::vector<uint8_t> sampled(size_t(columns) * size_t(std::max(picture.height, 0)));
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.row(y);
        for (int c = 0; c < columns; ++c)
            sampled[size_t(y) * size_t(columns) + size_t(c)] = row[c * step];
    }
    if (picture.width != width_ || picture.height != height_) {
        width_ = picture.width;
        height_ = picture.height;
        changed_.assign(size_t(std::max(height_, 0)), false);
        top_ = bottom_ = {};
    } else {
        const int span = int(widestPointer * columns);
        std::vector<bool> now(size_t(height_), false);
        for (int y = 0; y < height_; ++y) {
            int count = 0, first = -1, last = -1;
            const size_t at = size_t(y) * size_t(columns);
            for (int c = 0; c < columns; ++c) {
                if (std::abs(int(sampled[at + size_t(c)]) - int(previous_[at + size_t(c)])) >= changedBy) {
                    ++count;
                    first = first < 0 ? c : first;
                    last = c;
                }
            }
            if (count >= leastChanged && last - first > span)
                changed_[size_t(y)] = now[size_t(y)] = true;
        }
        const auto touched = [&](int from, int to) {
            return std::find(now.begin() + std::clamp(from, 0, height_), now.begin() + std::clamp(to, 0, height_), true)
                != now.begin() + std::clamp(to, 0, height_);
        };
        const int rows = std::max(2, int(edgeRows * height_));
        const int top = int(std::find(changed_.begin(), changed_.end(), true) - changed_.begin());
        const int bottom = int(changed_.rend() - std::find(changed_.rbegin(), changed_.rend(), true));
        if (top < height_) {
            top_.settle(top, touched(top, top + rows));
            bottom_.settle(bottom, touched(bottom - rows, bottom));
        }
    }
    previous_ = std::move(sampled);
}

OpenRows StillBands::openFor(const QRectF& box) const
{
    OpenRows open;
    if (top_.steady >= steadyPictures) {
        const double top = double(top_.row) / height_;
        if (top >= narrowestBand && box.bottom() > top)
            open.top = top;
    }
    if (bottom_.steady >= steadyPictures) {
        const double bottom = double(bottom_.row) / height_;
        if (1 - bottom >= narrowestBand && box.top() < bottom)
            open.bottom = bottom;
    }
    return open;
}

} // namespace vido

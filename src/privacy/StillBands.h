#pragma once

#include "platform/ocr/LumaView.h"
#include "privacy/ObjectTracker.h"

#include <QRectF>
#include <cstdint>
#include <vector>

namespace vido {

// Finds a header, toolbar, status bar or footer standing over scrolling
// content from consecutive pictures: the rows at the top or bottom of the
// picture that never changed while rows between them did, with content
// changing the rows at the band's edge in a few pictures (the edge of blank
// page rows moves on with the first text scrolling into them, and content
// leaving a place does not stay at its edge). Text scrolling under such a
// band is cut at its edge as at the picture's.
class StillBands {
public:
    // Compares `picture` with the one given before.
    void add(const ocr::LumaView& picture);
    // The rows `box`'s content shows through: below a still band above it and
    // above one below it, the picture's own edges where there is none, and
    // where nothing changed yet or the box stands inside the band.
    OpenRows openFor(const QRectF& box) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> previous_; // every `step`-th column of each row
    std::vector<bool> changed_;     // each row
    // The first and one past the last changed row, and in how many
    // pictures since it stood there content changed the rows at it.
    struct Edge {
        int row = -1;
        int steady = 0;
        void settle(int at, bool touched)
        {
            steady = at == row ? steady + touched : 1;
            row = at;
        }
    };
    Edge top_, bottom_;
};

} // namespace vido

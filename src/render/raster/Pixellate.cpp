#include "render/raster/Pixellate.h"

#include "base/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vido {

namespace {

// Where each block along one axis starts, ending with the axis length.
std::vector<int> blockEdges(int length, double blockSize, double centre)
{
    // Moving the centre by whole blocks keeps the grid: bring it near 0.
    centre -= blockSize * std::floor(centre / blockSize);
    std::vector<int> edges{0};
    // Block k covers [centre + (k − ½)·size, centre + (k + ½)·size); its first
    // pixel is the first whose centre lies inside.
    for (double k = 0;; ++k) {
        const double edge = std::ceil(centre + (k - 0.5) * blockSize - 0.5);
        if (edge >= length)
            break;
        if (edge > edges.back())
            edges.push_back(int(edge));
    }
    edges.push_back(length);
    return edges;
}

} // namespace

void pixellate(ConstImageView source, ImageView destination, double blockSize, QPointF centre)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    if (width <= 0 || height <= 0)
        return;
    if (!(blockSize >= 1) || !std::isfinite(blockSize) || !std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        blockSize = 1;
    const std::vector<int> columns = blockEdges(width, blockSize, centre.x());
    const std::vector<int> rows = blockEdges(height, blockSize, centre.y());
    parallelRows(int(rows.size()) - 1, [&](int begin, int end) {
        std::vector<uint32_t> sums(std::size_t(columns.size()) * 4);
        for (int band = begin; band < end; ++band) {
            const int y0 = rows[band], y1 = rows[band + 1];
            std::fill(sums.begin(), sums.end(), 0u);
            for (int y = y0; y < y1; ++y) {
                const uint8_t* in = source.row(y);
                for (std::size_t b = 0; b + 1 < columns.size(); ++b)
                    for (int x = columns[b]; x < columns[b + 1]; ++x)
                        for (int c = 0; c < 4; ++c)
                            sums[b * 4 + c] += in[x * 4 + c];
            }
            for (std::size_t b = 0; b + 1 < columns.size(); ++b) {
                const uint32_t count = uint32_t((columns[b + 1] - columns[b]) * (y1 - y0));
                uint32_t packed = 0;
                for (int c = 0; c < 4; ++c)
                    packed |= ((sums[b * 4 + c] + count / 2) / count) << (8 * c);
                for (int y = y0; y < y1; ++y)
                    std::fill_n(reinterpret_cast<uint32_t*>(destination.row(y)) + columns[b],
                                columns[b + 1] - columns[b], packed);
            }
        }
    }, 1);
}

} // namespace vido

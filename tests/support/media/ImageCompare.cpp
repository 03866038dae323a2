#include "support/media/ImageCompare.h"

#include <cmath>

namespace vido::test {

double psnr(ConstImageView a, ConstImageView b)
{
    if (a.width != b.width || a.height != b.height)
        return 0;
    double squares = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const double d = double(a.row(y)[4 * x + c]) - b.row(y)[4 * x + c];
                squares += d * d;
            }
    const double mse = squares / (3.0 * a.width * a.height);
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

} // namespace vido::test

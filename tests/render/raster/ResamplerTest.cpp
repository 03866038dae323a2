#include "render/raster/Resampler.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

double catmullRomReference(double x)
{
    x = std::abs(x);
    // Keys' cubic with a = −0.5.
    if (x < 1)
        return 1.5 * x * x * x - 2.5 * x * x + 1;
    if (x < 2)
        return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
    return 0;
}

// Source index and weight of every tap reaching destination index d.
std::vector<std::pair<int, double>> taps(int d, int sourceSize, double scale, double translate, EdgeMode edges)
{
    const double filterScale = std::min(1.0, std::abs(scale));
    const double radius = 2 / filterScale;
    const double centre = (d + 0.5 - translate) / scale - 0.5;
    std::vector<std::pair<int, double>> result;
    double sum = 0;
    for (int i = int(std::ceil(centre - radius)); i <= int(std::floor(centre + radius)); ++i) {
        const double w = catmullRomReference((i - centre) * filterScale);
        sum += w;
        if (edges == EdgeMode::Transparent && (i < 0 || i >= sourceSize))
            continue;
        result.push_back({std::clamp(i, 0, sourceSize - 1), w});
    }
    for (auto& tap : result)
        tap.second /= sum;
    return result;
}

Reference referenceResample(ConstImageView source, int width, int height, const ScaleTranslate& map, EdgeMode edges)
{
    Reference out(width, height);
    for (int y = 0; y < height; ++y) {
        const auto rows = taps(y, source.height, map.scaleY, map.translateY, edges);
        for (int x = 0; x < width; ++x) {
            const auto columns = taps(x, source.width, map.scaleX, map.translateX, edges);
            double v[4] = {0, 0, 0, 0};
            for (const auto& [j, wy] : rows)
                for (const auto& [i, wx] : columns)
                    for (int c = 0; c < 4; ++c)
                        v[c] += wx * wy * channel(source.pixel(i, j), c);
            const double alpha = std::clamp(v[3], 0.0, 255.0);
            for (int c = 0; c < 3; ++c)
                out.at(x, y, c) = std::clamp(v[c], 0.0, alpha);
            out.at(x, y, 3) = alpha;
        }
    }
    return out;
}

struct Case {
    const char* name;
    int sourceWidth, sourceHeight, width, height;
    ScaleTranslate map;
    EdgeMode edges;
};

} // namespace

TEST(Resampler, MatchesADirectTwoDimensionalFilter)
{
    const Case cases[] = {
        {"quarter-pixel move", 17, 13, 17, 13, {1, 1, 0.25, 0}, EdgeMode::Clamp},
        {"shrink, odd sizes", 31, 9, 11, 5, {0.37, 0.6, 0.4, -0.3}, EdgeMode::Clamp},
        {"shrink like 2880 to 1920", 40, 30, 27, 20, {0.675, 0.675, 0, 0}, EdgeMode::Clamp},
        {"shrink by more than ten taps", 50, 40, 4, 3, {0.08, 0.075, 0, 0}, EdgeMode::Clamp},
        {"shrink a sprite to a thirtieth", 300, 90, 10, 3, {1.0 / 30, 1.0 / 30, 0.3, 0.1}, EdgeMode::Transparent},
        {"enlarge a sprite", 5, 7, 23, 19, {4.3, 2.6, 3.2, -1.7}, EdgeMode::Transparent},
        {"zoom into the middle", 20, 12, 20, 12, {2.0, 2.0, -10, -6}, EdgeMode::Clamp},
        {"one-pixel source", 1, 1, 6, 4, {5, 4, 0.5, 0}, EdgeMode::Clamp},
        {"one-pixel sprite", 1, 1, 6, 4, {2.5, 2.5, 1.3, 0.4}, EdgeMode::Transparent},
        {"one-pixel destination", 9, 9, 1, 1, {0.11, 0.11, 0, 0}, EdgeMode::Clamp},
        {"whole-pixel move leaves a transparent border", 8, 6, 8, 6, {1, 1, 2, -3}, EdgeMode::Transparent},
        {"whole-pixel move extends the edge", 8, 6, 8, 6, {1, 1, -2, 3}, EdgeMode::Clamp},
        {"one axis exact, the other scaled", 12, 10, 12, 7, {1, 0.7, 1, 0.2}, EdgeMode::Clamp},
        {"mirrored at scale 1", 9, 5, 9, 5, {-1, 1, 9, 0}, EdgeMode::Clamp},
        {"mirrored shrink, cut out of a wider source", 30, 10, 9, 4, {-0.4, 0.4, 10.3, 0.1}, EdgeMode::Clamp},
        {"mirrored sprite enlarged", 4, 4, 13, 13, {-3, 3, 12.5, 0.5}, EdgeMode::Transparent},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        // The source is a view inside a larger image, so strides differ from widths.
        const Image backing = randomImage(c.sourceWidth + 5, c.sourceHeight + 3, seed++);
        const ConstImageView source = backing.view(QRect(3, 2, c.sourceWidth, c.sourceHeight));
        Image out(c.width, c.height);
        resample(source, out.view(), c.map, c.edges);
        EXPECT_TRUE(matches(out.view(), referenceResample(source, c.width, c.height, c.map, c.edges))) << c.name;
    }
}

// The loops that take several values or pixels a step against one pixel at a
// time: each destination column resampled alone must come out the same.
TEST(Resampler, EveryLoopGivesAColumnAlike)
{
    const Image source = randomImage(70, 12, 7);
    const int width = 37, height = 5;
    for (const ScaleTranslate& map : {ScaleTranslate{1.5, 1.25, -3.25, 0.5}, ScaleTranslate{0.375, 0.5, 0.25, 0},
                                      ScaleTranslate{0.25, 0.75, 0.5, 0}, ScaleTranslate{-1.5, 1.25, 60.5, 0}}) {
        Image whole(width, height);
        resample(source.view(), whole.view(), map, EdgeMode::Clamp);
        for (int x = 0; x < width; ++x) {
            Image column(1, height);
            resample(source.view(), column.view(), {map.scaleX, map.scaleY, map.translateX - x, map.translateY},
                     EdgeMode::Clamp);
            for (int y = 0; y < height; ++y)
                EXPECT_EQ(whole.pixel(x, y), column.pixel(0, y)) << "scale " << map.scaleX << " at " << x << "," << y;
        }
    }
}

TEST(Resampler, QuarterPixelStepsMoveTheCentroidByExactlyAQuarter)
{
    // A bright dot on grey, so the filter's negative lobes are not clipped.
    Image source(32, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 32; ++x)
            source.pixel(x, y) = {128, 128, 128, 255};
    source.pixel(12, 4) = {255, 255, 255, 255};
    Image out(32, 9);
    for (int step = 0; step <= 8; ++step) {
        const double shift = step * 0.25;
        resample(source.view(), out.view(), {1, 1, shift, 0}, EdgeMode::Clamp);
        double mass = 0, moment = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 32; ++x) {
                const double excess = out.pixel(x, y).g - 128.0;
                mass += excess;
                moment += excess * (x + 0.5);
            }
        EXPECT_NEAR(moment / mass, 12.5 + shift, 0.01) << "shift " << shift;
    }
}

TEST(Resampler, ShrinkingAFineCheckerboardGivesEvenGrey)
{
    // Without the widened filter, a 3:1 shrink of one-pixel stripes aliases.
    Image source(90, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 90; ++x) {
            const uint8_t v = x % 2 ? 255 : 0;
            source.pixel(x, y) = {v, v, v, 255};
        }
    Image out(30, 2);
    resample(source.view(), out.view(), {1.0 / 3, 1.0 / 3, 0, 0}, EdgeMode::Clamp);
    for (int x = 2; x < 28; ++x)
        EXPECT_NEAR(out.pixel(x, 1).r, 127.5, 12) << x;
}

TEST(Resampler, DegenerateMapsLeaveNoImageOrTheEdge)
{
    const Image source = randomImage(6, 4, 30, true);
    Image out(5, 3);
    for (const ScaleTranslate& map : {ScaleTranslate{0, 1, 0, 0}, ScaleTranslate{1, std::nan(""), 0, 0},
                                      ScaleTranslate{1, 1, std::numeric_limits<double>::infinity(), 0},
                                      ScaleTranslate{1e-9, 1, 0, 0}}) {
        resample(source.view(), out.view(), map, EdgeMode::Clamp);
        EXPECT_EQ(out.pixel(2, 1), Rgba8{});
    }
    // Placed far away, a clamped frame shows its edge pixel and a sprite nothing.
    resample(source.view(), out.view(), {1.5, 1, -1e12, 0}, EdgeMode::Clamp);
    EXPECT_EQ(out.pixel(0, 0), source.pixel(5, 0));
    resample(source.view(), out.view(), {1.5, 1, -1e12, 0}, EdgeMode::Transparent);
    EXPECT_EQ(out.pixel(0, 0), Rgba8{});
}

TEST(Resampler, HalvingTakesTheRoundedMeanOfEachBlock)
{
    // Odd sizes: the last column and row have no partner and are left out.
    const Image backing = randomImage(12, 10, 40);
    const ConstImageView source = backing.view(QRect(1, 2, 9, 7));
    Image out(4, 3);
    halve(source, out.view());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = channel(source.pixel(2 * x, 2 * y), c) + channel(source.pixel(2 * x + 1, 2 * y), c)
                    + channel(source.pixel(2 * x, 2 * y + 1), c) + channel(source.pixel(2 * x + 1, 2 * y + 1), c);
                EXPECT_EQ(channel(out.pixel(x, y), c), (sum + 2) / 4) << x << "," << y << " channel " << c;
            }
}

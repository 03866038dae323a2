#include "render/raster/GaussianBlur.h"
#include "render/raster/Pixellate.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

// Three box passes per axis in double, edges extended before every pass.
Reference referenceBlur(ConstImageView source, double sigma)
{
    Reference data = referenceOf(source);
    const auto widths = gaussianBoxWidths(sigma);
    for (bool horizontal : {true, false})
        for (int width : widths) {
            const int r = width / 2;
            Reference next = data;
            for (int y = 0; y < data.height; ++y)
                for (int x = 0; x < data.width; ++x)
                    for (int c = 0; c < 4; ++c) {
                        double sum = 0;
                        for (int k = -r; k <= r; ++k)
                            sum += horizontal ? data.at(std::clamp(x + k, 0, data.width - 1), y, c)
                                              : data.at(x, std::clamp(y + k, 0, data.height - 1), c);
                        next.at(x, y, c) = sum / width;
                    }
            data = next;
        }
    return data;
}

struct BlurCase {
    int width, height;
    double sigma;
};
// 300 wide spans more than one strip of the column pass.
constexpr BlurCase blurCases[] = {{1, 1, 5},    {9, 7, 1.5}, {13, 3, 16}, {70, 1, 20},
                                  {1, 40, 4},   {31, 17, 0}, {300, 5, 3}};

} // namespace

TEST(GaussianBlur, MatchesThreeBoxPassesWithExtendedEdges)
{
    for (const BlurCase& c : blurCases) {
        const Image source = randomImage(c.width, c.height, unsigned(c.width * c.height));
        Image out(c.width, c.height);
        gaussianBlur(source.view(), out.view(), c.sigma);
        EXPECT_TRUE(matches(out.view(), referenceBlur(source.view(), c.sigma)))
            << c.width << "x" << c.height << " sigma " << c.sigma;
        // In place gives the same.
        Image inPlace = source.clone();
        gaussianBlur(inPlace.view(), inPlace.view(), c.sigma);
        EXPECT_TRUE(matches(inPlace.view(), referenceOf(out.view()), 0));
    }
}

// Masks and black shadows blur their alpha alone, as the full blur would
// blur them; sizes across the column strips and a blur in place.
TEST(GaussianBlur, AlphaAloneEqualsTheFullBlurOfAGreyMaskOrABlackShadow)
{
    for (const BlurCase& c : blurCases) {
        for (const bool grey : {true, false}) {
            Image source = randomImage(c.width, c.height, unsigned(c.width + c.height));
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    Rgba8& p = source.pixel(x, y);
                    const uint8_t colour = grey ? p.a : 0;
                    p = {colour, colour, colour, p.a};
                }
            Image full(c.width, c.height);
            gaussianBlur(source.view(), full.view(), c.sigma);
            gaussianBlurAlpha(source.view(), source.view(), c.sigma, grey);
            EXPECT_TRUE(matches(source.view(), referenceOf(full.view()), 0))
                << c.width << "x" << c.height << " sigma " << c.sigma << (grey ? " grey" : " black");
        }
    }
}

namespace {

Image blurred(const Image& source, double sigma, bool alphaAlone)
{
    Image out(source.width(), source.height());
    if (alphaAlone)
        gaussianBlurAlpha(source.view(), out.view(), sigma, true);
    else
        gaussianBlur(source.view(), out.view(), sigma);
    return out;
}

} // namespace

// A row's blur runs along it, then down columns one pixel long; the same
// pixels as a column run the other way round through the same arithmetic,
// one pixel at a time where the row takes several a step. The odd length
// leaves a rest after the widest steps and spans two column strips.
TEST(GaussianBlur, ARowBlursAsTheSamePixelsStoodUpAsAColumn)
{
    const int length = 77;
    const Image row = randomImage(length, 1, 12);
    Image column(1, length);
    for (int i = 0; i < length; ++i)
        column.pixel(0, i) = row.pixel(i, 0);
    for (const double sigma : {2.5, 20.0})
        for (const bool alphaAlone : {false, true}) {
            const Image fromRow = blurred(row, sigma, alphaAlone), fromColumn = blurred(column, sigma, alphaAlone);
            for (int i = 0; i < length; ++i)
                ASSERT_EQ(fromRow.pixel(i, 0), fromColumn.pixel(0, i))
                    << i << " sigma " << sigma << (alphaAlone ? " alpha alone" : "");
        }
}

// Rows of one colour each stay alike along the row through the row passes,
// so every column of a wide picture runs down as a picture one pixel wide
// does, several columns a step against one. Any bytes, colour above alpha
// included.
TEST(GaussianBlur, BandsBlurAlikeAtAnyWidth)
{
    const int width = 77, height = 30;
    std::mt19937 random(13);
    Image bands(width, height), narrow(1, height);
    for (int y = 0; y < height; ++y) {
        const Rgba8 colour{uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
        narrow.pixel(0, y) = colour;
        for (int x = 0; x < width; ++x)
            bands.pixel(x, y) = colour;
    }
    for (const double sigma : {2.5, 20.0})
        for (const bool alphaAlone : {false, true}) {
            const Image wide = blurred(bands, sigma, alphaAlone), one = blurred(narrow, sigma, alphaAlone);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(wide.pixel(x, y), one.pixel(0, y))
                        << x << "," << y << " sigma " << sigma << (alphaAlone ? " alpha alone" : "");
        }
}

TEST(GaussianBlur, BoxWidthsAddUpToTheGaussiansVariance)
{
    for (double sigma : {0.8, 2.0, 16.0, 20.0, 35.2, 300.0}) {
        double variance = 0;
        for (int w : gaussianBoxWidths(sigma)) {
            EXPECT_EQ(w % 2, 1);
            variance += (double(w) * w - 1) / 12;
        }
        EXPECT_NEAR(std::sqrt(variance), sigma, std::max(0.05 * sigma, 0.35)) << sigma;
    }
    EXPECT_EQ(gaussianBoxWidths(0), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(gaussianBoxWidths(std::nan("")), (std::array<int, 3>{1, 1, 1}));
}

TEST(GaussianBlur, ExtendedEdgesKeepAFlatRectangleFlat)
{
    Image flat(25, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 25; ++x)
            flat.pixel(x, y) = {200, 100, 50, 255};
    gaussianBlur(flat.view(), flat.view(), 16);
    EXPECT_EQ(flat.pixel(0, 0), (Rgba8{200, 100, 50, 255}));
    EXPECT_EQ(flat.pixel(24, 10), (Rgba8{200, 100, 50, 255}));
}

namespace {

Reference referencePixellate(ConstImageView source, double size, QPointF centre)
{
    const auto block = [&](double pixelCentre, double c) { return std::floor((pixelCentre - c) / size + 0.5); };
    Reference out(source.width, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int v = 0; v < source.height; ++v)
                for (int u = 0; u < source.width; ++u)
                    if (block(u + 0.5, centre.x()) == block(x + 0.5, centre.x())
                        && block(v + 0.5, centre.y()) == block(y + 0.5, centre.y())) {
                        for (int c = 0; c < 4; ++c)
                            sum[c] += channel(source.pixel(u, v), c);
                        ++count;
                    }
            for (int c = 0; c < 4; ++c)
                out.at(x, y, c) = sum[c] / count;
        }
    return out;
}

} // namespace

TEST(Pixellate, FillsEachBlockWithTheMeanOfItsPixels)
{
    struct Case {
        int width, height;
        double size;
        QPointF centre;
    };
    for (const Case& c : {Case{1, 1, 10, {0.5, 0.5}}, Case{14, 14, 10, {7, 7}}, Case{23, 9, 3.5, {11.5, 4.5}},
                          Case{17, 12, 4, {2.3, 9.9}}, Case{6, 5, 40, {3, 2.5}}, Case{8, 3, 1, {4, 1.5}}}) {
        const Image source = randomImage(c.width, c.height, unsigned(c.width + c.height));
        Image out(c.width, c.height);
        pixellate(source.view(), out.view(), c.size, c.centre);
        EXPECT_TRUE(matches(out.view(), referencePixellate(source.view(), c.size, c.centre), 0))
            << c.width << "x" << c.height << " block " << c.size;
    }
}

TEST(Pixellate, OneBlockIsCentredOnTheCentre)
{
    Image source = randomImage(30, 30, 3, true);
    pixellate(source.view(), source.view(), 10, {15, 15});
    // The block around the centre spans pixels 10…19 on both axes.
    EXPECT_EQ(source.pixel(10, 10), source.pixel(19, 19));
    EXPECT_NE(source.pixel(9, 10), source.pixel(10, 10));
    EXPECT_NE(source.pixel(20, 19), source.pixel(19, 19));
}

TEST(Pixellate, HugeBlocksAndFarCentresKeepTheirGrid)
{
    const Image source = randomImage(9, 7, 31, true);
    Image shifted(9, 7), reference(9, 7), whole(9, 7);
    // Moving the centre by whole blocks changes nothing.
    pixellate(source.view(), reference.view(), 3, {4, 3});
    pixellate(source.view(), shifted.view(), 3, {4 + 3e6, 3 - 3e6});
    EXPECT_TRUE(matches(shifted.view(), referenceOf(reference.view()), 0));
    // One block larger than everything is the mean of the whole view.
    pixellate(source.view(), whole.view(), 1e300, {4, 3});
    EXPECT_TRUE(matches(whole.view(), referencePixellate(source.view(), 1e300, {4, 3}), 0));
}

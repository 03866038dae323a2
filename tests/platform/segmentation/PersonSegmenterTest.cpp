#include "platform/segmentation/PersonSegmenter.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vido;

namespace {

Image fromQImage(const QImage& source)
{
    const QImage rgba = source.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    Image image(rgba.width(), rgba.height());
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(image.row(y), rgba.constScanLine(y), size_t(rgba.width()) * 4);
    return image;
}

Image plain(int width, int height, Rgba8 colour)
{
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixel(x, y) = colour;
    return image;
}

double meanOf(const PersonMaskRaster& mask)
{
    double sum = 0;
    for (char byte : mask.bytes)
        sum += uint8_t(byte);
    return sum / mask.bytes.size() / 255.0;
}

const struct {
    SegmentationLevel level;
    int width;
    int height;
} levels[] = {{SegmentationLevel::balanced, 256, 144}, {SegmentationLevel::detailed, 256, 256}};

} // namespace

TEST(PersonSegmenter, BothLevelsGiveAMaskOfTheirModelsSizeAndFindNoPersonInAnEmptyRoom)
{
    if (!personSegmentationAvailable())
        GTEST_SKIP() << "this build carries no person models (scripts/fetch-models)";
    for (const auto& level : levels) {
        const std::unique_ptr<PersonSegmenter> segmenter = openPersonSegmenter(level.level);
        const PersonMaskRaster mask = segmenter->segment(plain(640, 360, {180, 170, 150, 255}));
        EXPECT_EQ(mask.width, level.width);
        EXPECT_EQ(mask.height, level.height);
        ASSERT_EQ(mask.bytes.size(), level.width * level.height);
        EXPECT_LE(meanOf(mask), 0.1);
    }
}

// A photograph of a person: set VIDO_SEGMENTATION_PICTURES to a folder with
// scikit-image's astronaut.png. A selfie model takes any large object in the
// middle of a close-up for the subject (a coffee cup comes out as a person),
// so photographs of things prove nothing; the empty room above covers that.
TEST(PersonSegmenter, FindsThePersonInPhotographsAndBothLevelsAgree)
{
    const QString folder = qEnvironmentVariable("VIDO_SEGMENTATION_PICTURES");
    if (!personSegmentationAvailable() || folder.isEmpty() || !QDir(folder).exists("astronaut.png"))
        GTEST_SKIP() << "no person models or no photographs (VIDO_SEGMENTATION_PICTURES)";
    const Image astronaut = fromQImage(QImage(folder + "/astronaut.png"));
    std::vector<PersonMaskRaster> masks;
    for (const auto& level : levels) {
        const std::unique_ptr<PersonSegmenter> segmenter = openPersonSegmenter(level.level);
        masks.push_back(segmenter->segment(astronaut));
        // The face (about the middle of the upper third) is the person.
        const PersonMaskRaster& mask = masks.back();
        EXPECT_GE(uint8_t(mask.bytes[mask.width * (mask.height / 4) + mask.width / 2]), 0.8 * 255);
    }
    // Compared over one grid of the picture, the two masks mostly cover the same person.
    const auto person = [](const PersonMaskRaster& mask, int x, int y) {
        return uint8_t(mask.bytes[(y * mask.height / 64) * mask.width + x * mask.width / 64]) >= 128;
    };
    int both = 0;
    int either = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            both += person(masks[0], x, y) && person(masks[1], x, y);
            either += person(masks[0], x, y) || person(masks[1], x, y);
        }
    ASSERT_GT(either, 0);
    EXPECT_GE(double(both) / either, 0.9);
}

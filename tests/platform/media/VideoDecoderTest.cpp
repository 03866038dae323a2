#include "base/Error.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/VideoDecoder.h"
#include "support/media/MediaFixtures.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace vido;
using namespace vido::media;
using test::Fixture;

namespace {

// The latest frame at or before t of a track whose frame i shows at times[i].
int expectedCode(const std::vector<std::pair<double, int>>& frames, double t)
{
    int code = frames.front().second;
    for (const auto& [time, c] : frames)
        if (time <= t + 1e-9)
            code = c;
    return code;
}

} // namespace

TEST(VideoDecoder, RandomExactSeeksGiveTheLatestFrameNotAfterTheTime)
{
    struct Case {
        const char* name;
        Fixture fixture;
        std::vector<std::pair<double, int>> frames;
        double length;
    };
    std::vector<std::pair<double, int>> sixty, variable;
    for (int i = 0; i < 300; ++i)
        sixty.emplace_back(i / 60.0, i);
    for (int i = 0; i < 90; ++i)
        if (i % 3 != 2)
            variable.emplace_back(i / 30.0, i);
    const std::vector<Case> cases{
        {"60 fps, B-frames, 2 s GOPs", Fixture::barcode60, sixty, 5},
        {"variable rate", Fixture::variableRate, variable, 3},
    };
    std::mt19937 random(15);
    for (const Case& c : cases) {
        const auto decoder = openVideoDecoder(test::fixturePath(c.fixture));
        std::uniform_real_distribution<double> anyTime(-0.2, c.length + 0.2);
        std::uniform_int_distribution<size_t> anyFrame(0, c.frames.size() - 1);
        for (int i = 0; i < 200; ++i) {
            // Every fourth target is a frame's exact time.
            const double t = i % 4 == 0 ? c.frames[anyFrame(random)].first : anyTime(random);
            const DecodedFrame frame = decoder->frame(t);
            ASSERT_TRUE(frame.image) << c.name;
            ASSERT_EQ(test::barcodeOf(frame.image->view()), expectedCode(c.frames, t)) << c.name << " at " << t;
            EXPECT_LE(frame.time, std::max(t, 0.0) + 1e-9) << c.name;
        }
    }
}

TEST(VideoDecoder, PlaysEveryFrameInOrder)
{
    const auto decoder = openVideoDecoder(test::fixturePath(Fixture::barcode60));
    for (int i = 0; i < 300; ++i) {
        // Between frames, as a 50 fps output would ask.
        const double t = (i + 0.5) / 60.0;
        ASSERT_EQ(test::barcodeOf(decoder->frame(t).image->view()), i);
    }
    EXPECT_EQ(test::barcodeOf(decoder->frame(60).image->view()), 299);
}

TEST(VideoDecoder, CutOffFileDecodesToItsLastWholeFrame)
{
    const auto decoder = openVideoDecoder(test::fixturePath(Fixture::cutFragmented));
    const int last = test::barcodeOf(decoder->frame(100).image->view());
    EXPECT_GT(last, 40);
    EXPECT_LT(last, 120);
    EXPECT_EQ(test::barcodeOf(decoder->frame(last / 30.0 - 1).image->view()), last - 30);
}

TEST(VideoDecoder, RotatedMovieComesUpright)
{
    const auto decoder = openVideoDecoder(test::fixturePath(Fixture::rotated));
    const Image& image = *decoder->frame(0.5).image;
    ASSERT_EQ(image.rect().size(), QSize(180, 320));
    // The stored top-left quarter is shown at the bottom left.
    EXPECT_GT(image.pixel(40, 280).r, 200);
    EXPECT_LT(image.pixel(40, 40).r, 50);
    EXPECT_LT(image.pixel(140, 280).r, 50);
}

TEST(VideoDecoder, ErrorsAreGerman)
{
    try {
        openVideoDecoder(test::fixturePath(Fixture::notAMovie));
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith("Die Mediendatei „garbage.mp4“ konnte nicht gelesen werden: "));
    }
    try {
        openVideoDecoder(test::fixturePath(Fixture::barcode60), 1);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().endsWith("Die Datei enthält keine abspielbare Videospur."));
    }
}

TEST(FrameGrabber, GrabsScaledStills)
{
    const FFmpegFrameGrabber grabber;
    const QString path = test::fixturePath(Fixture::barcode60);
    struct Case {
        FrameGrabber::Request request;
        QSize size;
        int code;
    };
    const QList<Case> cases{
        {{2.0, 0, {}}, {320, 180}, 120},
        {{2.51, 0, {160, 160}}, {160, 90}, 150},
        {{4.0, 0, {640, 640}}, {320, 180}, 240}, // never enlarged
        {{3.0, 10, {}}, {320, 180}, 120},        // any frame within 10 s before: the key frame
    };
    for (const Case& c : cases) {
        const Image image = grabber.image(path, c.request);
        EXPECT_EQ(image.rect().size(), c.size) << c.request.seconds;
        EXPECT_EQ(test::barcodeOf(image.view()), c.code) << c.request.seconds;
    }
    const Image upright = grabber.image(test::fixturePath(Fixture::rotated), {0.2, 0, {90, 90}});
    EXPECT_EQ(upright.rect().size(), QSize(50, 90));
}

// A session kept open gives the exact frame at each time, forward, back
// before the last one and on again, upright in its box.
TEST(FrameGrabber, ASessionGivesTheExactFrameAtTimesInAnyOrder)
{
    const FFmpegFrameGrabber grabber;
    const auto session = grabber.open(test::fixturePath(Fixture::barcode60), {160, 160});
    for (const double t : {0.5, 0.52, 2.0, 4.9, 1.01, 1.2, 3.3, 0.0}) {
        const Image image = session->image({t, 0, {}}).image;
        EXPECT_EQ(image.rect().size(), QSize(160, 90)) << t;
        EXPECT_EQ(test::barcodeOf(image.view()), int(std::floor(t * 60 + 1e-9))) << t;
    }
    EXPECT_EQ(grabber.open(test::fixturePath(Fixture::rotated), {90, 90})->image({0.2, 0, {}}).image.rect().size(),
              QSize(50, 90));
    EXPECT_THROW(grabber.open(test::fixturePath(Fixture::notAMovie), {}), Error);
}

TEST(FrameGrabber, ABatchTakesFramesWithinTheToleranceOnBothSides)
{
    const FFmpegFrameGrabber grabber;
    std::vector<FrameGrabber::Request> requests;
    for (const double t : {0.5, 1.5, 2.5, 3.5, 4.5, 9.0})
        requests.push_back({.seconds = t, .tolerance = 0.35, .maximumSize = {190, 107}, .toleranceAfter = 0.35});
    const std::vector<Image> images = grabber.images(test::fixturePath(Fixture::barcode60), requests);
    ASSERT_EQ(images.size(), requests.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const double t = std::min(requests[i].seconds, 299 / 60.0);
        EXPECT_EQ(images[i].rect().size(), QSize(190, 107)) << t;
        const int code = test::barcodeOf(images[i].view());
        EXPECT_GE(code, std::floor((t - 0.35) * 60)) << t;
        EXPECT_LE(code, std::ceil((t + 0.35) * 60)) << t;
    }
    EXPECT_EQ(test::barcodeOf(images.back().view()), 299) << "past the end: the last frame";

    const std::vector<Image> turned =
        grabber.images(test::fixturePath(Fixture::rotated), {{.seconds = 0.5, .maximumSize = {190, 107}}});
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].rect().size(), QSize(60, 107)) << "fitted upright";
    EXPECT_THROW(grabber.images(test::fixturePath(Fixture::notAMovie), requests), Error);
}

TEST(VideoDecoder, OnlyTracksWithoutAlphaAreOpaque)
{
    // The compositor copies an opaque track's pictures instead of blending
    // them, so a movie with alpha must not be taken for one.
    QTemporaryDir folder;
    const QString alpha = folder.filePath("alpha.mov");
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "color=c=red@0.5:size=64x48:duration=0.2,format=rgba", "-c:v",
                                 "png", "-pix_fmt", "rgba", alpha}));
    struct Case {
        const char* name;
        QString path;
        bool opaque;
    };
    const QList<Case> cases{
        {"H.264", test::fixturePath(Fixture::barcode60), true},
        {"turned upright", test::fixturePath(Fixture::rotated), true},
        {"with alpha", alpha, false},
    };
    for (const Case& c : cases) {
        const auto decoder = openVideoDecoder(c.path);
        ASSERT_TRUE(decoder->frame(0.05).image) << c.name;
        EXPECT_EQ(decoder->opaque(), c.opaque) << c.name;
    }
}

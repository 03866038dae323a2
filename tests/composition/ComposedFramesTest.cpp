#include "composition/EditorError.h"
#include "composition/VideoLookahead.h"
#include "composition/VideoReader.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/FrameTestSupport.h"
#include "support/media/MediaFixtures.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace vido;
using namespace vido::EditorVideo;

namespace {

bool sameImage(const Image& a, const Image& b)
{
    if (a.rect() != b.rect())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

// The bar-code take with a cut, a faster span, a zoom, a moving pointer
// and a cover.
EditingProject effectsProject()
{
    EditingProject project;
    CutRange cut;
    cut.start = 1;
    cut.end = 1.5;
    project.cuts = QList<CutRange>{cut};
    project.speed = QList<SpeedSection>{{3, 4.5, 2, {}}};
    project.zooms = {test::manualZoomAt(0.5, 2.5, 0.3, 0.6)};
    QList<PointerSample> pointer;
    for (int i = 0; i <= 50; ++i)
        pointer.append(test::sampleAt(i * 0.1, 0.2 + 0.012 * i, 0.4));
    project.pointer = pointer;
    project.pointerStyle = test::plainStyle();
    CoverRegion cover;
    cover.end = 5;
    cover.x = 0.6;
    cover.y = 0.1;
    cover.width = 0.2;
    cover.height = 0.2;
    project.covers = QList<CoverRegion>{cover};
    return project;
}

RenderPlan effectsPlan()
{
    const MediaAsset take{media::FFmpegProber().probe(test::fixturePath(test::Fixture::barcode60)), nullptr};
    return makeRenderPlan(take, effectsProject(), MediaTimeRange::fromSeconds(0, 5), {}, {});
}

} // namespace

TEST(ComposedFrames, EqualTheRendererOnTheDecodedFrame)
{
    const RenderPlan plan = effectsPlan();
    ASSERT_TRUE(plan.asset.isComposition());
    VideoReader reader(plan);
    EXPECT_EQ(reader.frameDuration(), MediaTime(1, 60));
    // 0.5 s cut, 1.5 s at twice the speed: 5 − 0.5 − 0.75 = 3.75 s.
    EXPECT_EQ(reader.frameCount(), 225);
    const auto decoder = media::openVideoDecoder(test::fixturePath(test::Fixture::barcode60));
    const auto& instruction = *plan.composition->instructions.first();
    for (const int64_t k : {0, 29, 30, 31, 100, 140, 224}) {
        const MediaTime t = reader.frameTime(k);
        const double source = sourceTime(t, plan.segments).seconds();
        const Image screen = decoder->frame(source).image->clone();
        const Image expected =
            instruction.effects->render(screen.view(), {t.seconds(), source, 1.0 / 60}, 1).image;
        const ComposedFrame composed = reader.frame(k);
        EXPECT_TRUE(sameImage(composed.rgba, expected)) << "frame " << k;
    }
    // The source frames shown follow the cut and the speed.
    EXPECT_EQ(test::barcodeOf(reader.sourceFrame(instruction.screenID, reader.frameTime(60))->view()), 90);
    EXPECT_EQ(test::barcodeOf(reader.sourceFrame(instruction.screenID, reader.frameTime(180))->view()), 240);
}

TEST(ComposedFrames, ParallelEqualsSerial)
{
    const RenderPlan plan = effectsPlan();
    VideoReader serial(plan);
    std::vector<Image> expected;
    for (int64_t k = 0; k < serial.frameCount(); k += 5)
        expected.push_back(serial.frame(k).rgba.clone());

    // Out of order from many threads on one reader.
    VideoReader shared(plan);
    std::vector<Image> got(expected.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            std::vector<size_t> order(expected.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::shuffle(order.begin(), order.end(), random);
            for (size_t i : order)
                if (i % 6 == size_t(t))
                    got[i] = shared.frame(int64_t(i) * 5).rgba;
        });
    for (auto& thread : threads)
        thread.join();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(sameImage(got[i], expected[i])) << "frame " << i * 5;

    // Through the look-ahead, in order.
    VideoLookahead ahead([&](int64_t k) { return shared.frame(k * 5); }, int64_t(expected.size()));
    ahead.start();
    size_t taken = 0;
    for (;;) {
        VideoLookahead::State state = ahead.next();
        if (state.kind == VideoLookahead::State::Kind::ended)
            break;
        if (state.kind == VideoLookahead::State::Kind::waiting) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_LT(taken, expected.size());
        EXPECT_TRUE(sameImage(state.frame.rgba, expected[taken])) << "look-ahead frame " << taken;
        ++taken;
    }
    EXPECT_EQ(taken, expected.size());
}

TEST(ComposedFrames, ExportFramesNeedTheWritersPool)
{
    struct Pool : OutputFramePool {
        std::optional<YuvFrame> makeFrame(QSize size) override
        {
            auto planes = std::make_shared<std::vector<uint8_t>>(size_t(size.width() * size.height()) * 2);
            YuvFrame frame;
            frame.planes = {planes->data(), size.width(), planes->data() + size.width() * size.height(),
                            (size.width() + 1) / 2, planes->data() + size.width() * size.height() * 3 / 2,
                            (size.width() + 1) / 2, size.width(), size.height()};
            frame.owner = planes;
            return frame;
        }
    };
    const MediaAsset take{media::FFmpegProber().probe(test::fixturePath(test::Fixture::barcode60)), nullptr};
    const RenderPlan plan = makeRenderPlan(take, effectsProject(), MediaTimeRange::fromSeconds(0, 5), {},
                                           {.forWriter = true});
    EXPECT_EQ(plan.composition->compositor, CompositorKind::yuvExport);
    VideoReader reader(plan);
    try {
        reader.frame(3);
        ADD_FAILURE();
    } catch (const EditorError& error) {
        EXPECT_EQ(error.message(), "Diese Datei lässt sich nicht als MP4 exportieren.");
    }
    const auto& pool = plan.composition->instructions.first()->outputPool;
    pool->setPool(std::make_shared<Pool>());
    const ComposedFrame frame = reader.frame(3);
    ASSERT_TRUE(frame.yuv);
    EXPECT_TRUE(frame.rgba.isNull());
    // The white bars of frame 3 (…0011) are bright in luma.
    EXPECT_GT(frame.yuv->planes.y[90 * frame.yuv->planes.yStride + 310], 200);
    EXPECT_LT(frame.yuv->planes.y[90 * frame.yuv->planes.yStride + 10], 40);
    pool->setPool(nullptr);
    EXPECT_THROW(reader.frame(4), EditorError);
}

#include "camera/matte/SegmentedMatteSequence.h"

#include "camera/matte/FakeSegmenter.h"
#include "composition/CameraFrameInstruction.h"

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

struct Sequence {
    std::shared_ptr<SegmenterLog> log = std::make_shared<SegmenterLog>();
    SegmentedMatteSequence matte{fakeSegmenters(log)};
    Image camera{32, 24, Image::Contents::Transparent};
    CameraFrameInstruction first;
    CameraFrameInstruction second;

    std::shared_ptr<const Image> at(double output, double source, double duration,
                                    const CameraFrameInstruction* instruction = nullptr)
    {
        return matte.frame(camera, CameraMatte(), instruction ? instruction : &first, output, source, duration);
    }
};

} // namespace

TEST(SegmentedMatteSequence, FastOutputReusesEveryOtherMaskWhileTheSequenceContinues)
{
    const struct {
        double duration;
        QList<int> segmented; // after each of five frames
    } cases[] = {
        {1.0 / 55.0, {1, 1, 2, 2, 3}},
        {1.0 / 50.0, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        Sequence s;
        std::shared_ptr<const Image> previous;
        for (int i = 0; i < 5; ++i) {
            const auto mask = s.at(i * c.duration, i * c.duration, c.duration);
            ASSERT_TRUE(mask);
            EXPECT_EQ(mask->width(), 32);
            EXPECT_EQ(s.log->segmented, c.segmented[i]) << c.duration << " frame " << i;
            if (i > 0 && s.log->segmented == c.segmented[i - 1]) {
                EXPECT_EQ(mask, previous) << "the reused mask";
            }
            previous = mask;
        }
        EXPECT_EQ(s.log->restarts, 0);
    }
}

TEST(SegmentedMatteSequence, JumpsAndOtherInstructionsRestartTheSequence)
{
    const double d = 1.0 / 30.0;
    const struct {
        const char* name;
        double output;
        double source;
        bool otherInstruction;
        bool restarts;
    } cases[] = {
        {"next frame", d, d, false, false},
        {"same output time", 0, d, false, true},
        {"same source time", d, 0, false, false},
        {"source 4.5 frames and 3 ms on", d, 4.5 * d + 0.003, false, false},
        {"source further on", d, 4.5 * d + 0.004, false, true},
        {"source back", d, -0.001, false, true},
        {"output 1.7 frames on", 1.7 * d, d, false, true},
        {"another instruction", d, d, true, true},
    };
    for (const auto& c : cases) {
        Sequence s;
        s.at(0, 0, d);
        s.at(c.output, c.source, d, c.otherInstruction ? &s.second : nullptr);
        EXPECT_EQ(s.log->restarts > 0, c.restarts) << c.name;
        EXPECT_EQ(s.log->segmented, 2) << c.name;
    }
}

TEST(SegmentedMatteSequence, ARestartNeverReturnsTheReusedMask)
{
    Sequence s;
    const double d = 1.0 / 60.0;
    s.at(0, 0, d);
    s.at(d, d, d, &s.second); // restart: segments again although the next frame could reuse
    EXPECT_EQ(s.log->segmented, 2);
    s.at(2 * d, 2 * d, d, &s.second);
    EXPECT_EQ(s.log->segmented, 2) << "continuing, it reuses";
}

TEST(SegmentedMatteSequence, WithoutModelsFramesGoWithoutMatteAndItAsksOnce)
{
    int asked = 0;
    SegmentedMatteSequence matte([&](SegmentationLevel) -> std::unique_ptr<PersonSegmenter> {
        ++asked;
        throw std::runtime_error("no model");
    });
    const Image camera(8, 8, Image::Contents::Transparent);
    const CameraFrameInstruction instruction;
    EXPECT_FALSE(matte.frame(camera, CameraMatte(), &instruction, 0, 0, 1.0 / 30));
    EXPECT_FALSE(matte.frame(camera, CameraMatte(), &instruction, 1.0 / 30, 1.0 / 30, 1.0 / 30));
    EXPECT_EQ(asked, 1);
}

#include "export/types/ReelPreview.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(ReelPreview, OutputAspectTakesTheVariantsRatioElseTheCroppedSource)
{
    struct Case {
        const char* name;
        std::optional<VideoFramingAspect> variant;
        QSizeF cropped;
        double expected;
        bool portrait;
    };
    const Case cases[] = {
        {"no variant, wide source", std::nullopt, {1920, 1080}, 16.0 / 9, false},
        {"vertical variant", VideoFramingAspect::vertical, {1920, 1080}, 0.5625, true},
        {"portrait variant", VideoFramingAspect::portrait, {1920, 1080}, 0.8, true},
        {"square variant", VideoFramingAspect::square, {1080, 1920}, 1, false},
        {"original variant falls back to the crop", VideoFramingAspect::original, {1080, 1920}, 0.5625, true},
        {"crop to 4:5 without a variant", std::nullopt, {800, 1000}, 0.8, true},
        {"zero height counts as 1", std::nullopt, {0.8, 0}, 0.8, true},
        {"negative height counts as 1", std::nullopt, {2, -3}, 2, false},
    };
    for (const Case& c : cases) {
        const double aspect = ReelPreview::outputAspect(c.variant, c.cropped);
        EXPECT_NEAR(aspect, c.expected, 1e-9) << c.name;
        EXPECT_EQ(ReelPreview::isPortraitOutput(aspect), c.portrait) << c.name;
    }
}

TEST(ReelPreview, PortraitAllowsOneHundredthEitherSide)
{
    struct Case {
        double aspect;
        bool portrait;
    };
    const Case cases[] = {{0.5526, true}, {0.5724, true}, {0.5515, false}, {0.574, false},
                          {0.7901, true}, {0.8099, true}, {0.789, false}, {0.811, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ReelPreview::isPortraitOutput(c.aspect), c.portrait) << c.aspect;
}

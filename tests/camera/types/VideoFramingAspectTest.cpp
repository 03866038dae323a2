#include "camera/types/VideoFramingAspect.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(VideoFramingAspect, RenderSizes)
{
    struct Case {
        const char* name;
        VideoFramingAspect aspect;
        QSizeF source;
        std::optional<int> shortEdge;
        QSizeF size;
    };
    const QList<Case> cases{
        {"wide keeps the long side", VideoFramingAspect::wide, {2880, 1800}, {}, {2880, 1620}},
        {"vertical at 1080", VideoFramingAspect::vertical, {2880, 1800}, 1080, {1080, 1920}},
        {"long side capped", VideoFramingAspect::wide, {5120, 2880}, {}, {3840, 2160}},
        {"original rounds to even", VideoFramingAspect::original, {1921, 1081}, {}, {1922, 1082}},
        {"original is never capped", VideoFramingAspect::original, {5120, 2880}, {}, {5120, 2880}},
        {"original with short edge", VideoFramingAspect::original, {2880, 1800}, 1080, {1728, 1080}},
        {"square", VideoFramingAspect::square, {640, 480}, 720, {720, 720}},
        {"portrait", VideoFramingAspect::portrait, {1920, 1080}, 1080, {1080, 1350}},
        {"height 1 counts as 1", VideoFramingAspect::original, {100, 1}, 2, {200, 2}},
        {"height 0 counts as 1", VideoFramingAspect::original, {100, 0}, 2, {200, 2}},
        {"at least 2", VideoFramingAspect::original, {0, 0}, {}, {2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramingAspect::renderSize(c.aspect, c.source, c.shortEdge), c.size) << c.name;
}

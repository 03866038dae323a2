#include "camera/types/CameraRecords.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(CameraRecords, LayoutAtATimeFollowsTheLatestSceneBeforeIt)
{
    const CameraPlacement placement = CameraPlacement::fromEncoded(
        R"({"visible":true,"layout":"split","scenes":[{"time":10,"layout":"full"},{"time":4,"layout":"cutout"},)"
        R"({"time":20},"broken"]})");
    const CameraPlacementValues camera = CameraPlacementValues::read(placement);
    struct Case {
        double at;
        const char* layout;
    };
    for (const Case& c : QList<Case>{{0, "split"}, {3.99, "split"}, {4, "cutout"}, {9.9, "cutout"}, {10, "full"},
                                     {25, "split"}})
        EXPECT_EQ(camera.layoutAt(c.at), QString::fromUtf8(c.layout)) << c.at;

    EXPECT_EQ(CameraPlacementValues::read(CameraPlacement::fromEncoded("{}")).layoutAt(5),
              QStringLiteral("pictureInPicture"));
}

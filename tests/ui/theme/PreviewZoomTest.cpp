#include "ui/theme/PreviewZoom.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(PreviewZoomTest, OnlyTheFourRawValuesMakeALevel)
{
    for (const PreviewZoom zoom : allPreviewZooms())
        EXPECT_EQ(previewZoomFromRawValue(previewZoomRawValue(zoom)), zoom);
    EXPECT_EQ(previewZoomRawValue(PreviewZoom::Half), 50);
    for (const int raw : {75, -50, 1, 400})
        EXPECT_FALSE(previewZoomFromRawValue(raw).has_value()) << raw;
}

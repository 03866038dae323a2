#include "model/types/LoupeOptions.h"
#include "model/types/ZoomSegment.h"

#include "model/types/TestCoding.h"

using namespace vido;
using namespace vido::testing;

TEST(LoupeOptions, DefaultsAndRoundTrip)
{
    const LoupeOptions defaults;
    EXPECT_EQ(encoded(defaults), R"({"shape":"circle","size":0.28,"magnification":2,"border":3,)"
                                 R"("color":{"red":0.95,"green":0.96,"blue":1},"shadow":0.55,"followsCursor":true})");
    const LoupeOptions rounded{.shape = LoupeOptions::Shape::rounded, .shadow = 0, .followsCursor = false};
    EXPECT_EQ(roundTripped(rounded), rounded);
    EXPECT_EQ(allCases<LoupeOptions::Shape>(), (std::array{LoupeOptions::Shape::circle, LoupeOptions::Shape::rounded}));

    ZoomSegment zoom;
    zoom.style = ZoomSegment::Style::loupe;
    zoom.loupe = rounded;
    EXPECT_EQ(roundTripped(zoom), zoom);
}

TEST(LoupeOptions, EveryKeyIsRequiredAndOnlyTheTwoShapesRead)
{
    const QByteArray full = encoded(LoupeOptions{});
    for (const char* key : {"shape", "size", "magnification", "border", "color", "shadow", "followsCursor"}) {
        const QByteArray withoutKey = QByteArray(full).replace(QByteArray("\"") + key + "\":", "\"x\":");
        const auto failure = readFailure<LoupeOptions>(withoutKey);
        ASSERT_TRUE(failure) << key;
        EXPECT_EQ(failure->kind, json::DecodingError::Kind::KeyNotFound) << key;
    }
    for (const char* shape : {"square", "Circle", ""}) {
        const auto failure = readFailure<LoupeOptions>(QByteArray(full).replace("circle", shape));
        ASSERT_TRUE(failure) << shape;
        EXPECT_EQ(failure->path, "shape");
    }
}

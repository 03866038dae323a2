#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/types/CoverRegion.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace vido;

namespace {

CoverRegion fixedCover()
{
    CoverRegion cover;
    cover.start = 2;
    cover.end = 8;
    cover.x = 0.1;
    cover.y = 0.2;
    cover.width = 0.3;
    cover.height = 0.4;
    return cover;
}

MaskKeyframe at(double time, QRectF rect) { return MaskKeyframe{time, rect, std::nullopt}; }

TEST(CoverKeyframes, AFixedCoverStartsMovingFromItsOwnRectangle)
{
    CoverRegion cover = fixedCover();
    cover.setKeyframe(5, QRectF(0.75, -0.125, 0.5, 0.375));
    EXPECT_EQ(cover.keyframes,
              (QList<MaskKeyframe>{at(2, QRectF(0.1, 0.2, 0.3, 0.4)), at(5, QRectF(0.75, 0, 0.25, 0.25))}));
}

TEST(CoverKeyframes, AKeyframeReplacesThoseAtNearlyTheSameTimeAndKeepsTimeOrder)
{
    CoverRegion cover = fixedCover();
    cover.keyframes = QList<MaskKeyframe>{at(4, QRectF(0, 0, 1, 1)), MaskKeyframe{3, QRectF(0, 0, 0.5, 0.5), true},
                                          at(3.00005, QRectF(0.5, 0, 0.5, 0.5))};
    cover.setKeyframe(3, QRectF(0.25, 0.25, 0.5, 0.5));
    cover.setKeyframe(1, QRectF(0, 0, 0.1, 0.1));
    EXPECT_EQ(cover.keyframes, (QList<MaskKeyframe>{at(1, QRectF(0, 0, 0.1, 0.1)), at(3, QRectF(0.25, 0.25, 0.5, 0.5)),
                                                    at(4, QRectF(0, 0, 1, 1))}));

    const CoverRegion before = cover;
    cover.setKeyframe(std::nan(""), QRectF(0, 0, 1, 1));
    cover.setKeyframe(2, QRectF(0, 0, std::numeric_limits<double>::infinity(), 1));
    EXPECT_EQ(cover, before);
}

TEST(CoverKeyframes, KeyframesAreStoredAsOriginAndSize)
{
    const MaskKeyframe keyframe{1.5, QRectF(0.125, 0.25, 0.5, 0.75), true};
    json::Writer writer;
    writer.write(keyframe);
    const QByteArray encoded = writer.takeBytes();
    EXPECT_EQ(encoded, QByteArray(R"({"time":1.5,"rect":[[0.125,0.25],[0.5,0.75]],"obscuresUncertainFrame":true})"));
    EXPECT_EQ(json::Document::parse(encoded).root().as<MaskKeyframe>(), keyframe);
    EXPECT_NE(keyframe, (MaskKeyframe{1.5, QRectF(0.125, 0.25, 0.5, 0.75 + 1e-15), true}));
    const json::Document flat = json::Document::parse(R"({"time":1,"rect":[0,0,1,1]})");
    EXPECT_THROW(flat.root().as<MaskKeyframe>(), json::DecodingError);
}

} // namespace

TEST(CoverKeyframes, EffectiveKeyframesStandInForAFixedCover)
{
    CoverRegion cover = fixedCover();
    EXPECT_EQ(cover.effectiveKeyframes(), QList<MaskKeyframe>{cover.fixedKeyframe()});
    cover.keyframes = QList<MaskKeyframe>{};
    EXPECT_EQ(cover.effectiveKeyframes(), QList<MaskKeyframe>{cover.fixedKeyframe()}) << "an empty list too";
    const QList<MaskKeyframe> moving{{3, QRectF(0, 0, 0.5, 0.5), true}, {5, QRectF(0.1, 0, 0.5, 0.5), std::nullopt}};
    cover.keyframes = moving;
    EXPECT_EQ(cover.effectiveKeyframes(), moving);
}

TEST(CoverKeyframes, PaddingGrowsDetectedTextAndStaysOnThePicture)
{
    struct Case {
        QRectF text;
        std::optional<QRectF> padded;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0.1, 0.05}, QRectF(0.492, 0.496, 0.116, 0.058)},
        {{0, 0, 0.5, 0.5}, QRectF(0, 0, 0.54, 0.54)},
        // Measured upside down: the same place.
        {{0.6, 0.55, -0.1, -0.05}, QRectF(0.492, 0.496, 0.116, 0.058)},
        {{1.5, 0.2, 0.1, 0.1}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto padded = paddedCoverRect(c.text);
        ASSERT_EQ(padded.has_value(), c.padded.has_value()) << c.text.x();
        if (!padded)
            continue;
        EXPECT_NEAR(padded->x(), c.padded->x(), 1e-12);
        EXPECT_NEAR(padded->y(), c.padded->y(), 1e-12);
        EXPECT_NEAR(padded->width(), c.padded->width(), 1e-12);
        EXPECT_NEAR(padded->height(), c.padded->height(), 1e-12);
    }
}

#include "render/types/SourceCrop.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vido;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

void expectCrop(const SourceCrop& actual, const SourceCrop& expected)
{
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.width, expected.width);
    EXPECT_DOUBLE_EQ(actual.height, expected.height);
}

} // namespace

TEST(SourceCrop, ClampingKeepsTheCropFiniteAndInsideTheCanvas)
{
    const struct {
        SourceCrop crop;
        SourceCrop expected;
    } cases[] = {
        {{0.5, 0.5, 0.8, 0.8}, {0.5, 0.5, 0.5, 0.5}},
        {{0.1, notANumber, 0.5, 0.5}, {0, 0, 1, 1}},
        {{0.1, 0.1, std::numeric_limits<double>::infinity(), 0.5}, {0, 0, 1, 1}},
        {{-0.2, 1.2, 0, 0}, {0, 0.999, 0.001, 0.001}},
        {{0.25, 0.25, 0.5, 0.5}, {0.25, 0.25, 0.5, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crop.x << ' ' << c.crop.y << ' ' << c.crop.width << ' ' << c.crop.height);
        expectCrop(c.crop.clamped(), c.expected);
    }
}

TEST(SourceCrop, MapsCanvasPointsIntoTheCrop)
{
    const SourceCrop crop{0.25, 0.25, 0.5, 0.5};
    EXPECT_EQ(crop.mapPoint({0.5, 0.5}, false), QPointF(0.5, 0.5));
    EXPECT_EQ(crop.mapPoint({0.1, 0.1}, false), std::nullopt);
    EXPECT_EQ(crop.mapPoint({0.1, 0.1}, true), QPointF(0, 0));
    EXPECT_EQ(crop.mapPoint({0.75, 0.25}, false), QPointF(1, 0));
    EXPECT_EQ(crop.mapPoint({notANumber, 0.5}, true), std::nullopt);
    // A damaged crop maps through its clamped form.
    EXPECT_EQ((SourceCrop{notANumber, 0, 0, 0}).mapPoint({0.3, 0.7}, false), QPointF(0.3, 0.7));
}

TEST(SourceCrop, RectangleInAFrameIsFlippedIntoImageSpace)
{
    EXPECT_EQ((SourceCrop{0, 0, 0.5, 0.5}).rect(QRectF(0, 0, 1920, 1080)), QRectF(0, 540, 960, 540));
    EXPECT_EQ((SourceCrop{0.5, 0.75, 0.5, 0.25}).rect(QRectF(100, 50, 200, 100)), QRectF(200, 50, 100, 25));
    EXPECT_EQ(SourceCrop::fromRect(QRectF(0.1, 0.2, 0.3, 0.4)), (SourceCrop{0.1, 0.2, 0.3, 0.4}));
    const SourceCrop flipped = SourceCrop::fromRect(QRectF(0.4, 0.6, -0.3, -0.4));
    EXPECT_NEAR(flipped.x, 0.1, 1e-12);
    EXPECT_NEAR(flipped.y, 0.2, 1e-12);
    EXPECT_NEAR(flipped.width, 0.3, 1e-12);
    EXPECT_NEAR(flipped.height, 0.4, 1e-12);
}

TEST(SourceCrop, JsonNeedsAllFourKeys)
{
    const SourceCrop crop{0.1, 0.2, 0.3, 0.4};
    json::Writer writer;
    writer.write(crop);
    const QByteArray bytes = writer.takeBytes();
    EXPECT_EQ(bytes, R"({"x":0.1,"y":0.2,"width":0.3,"height":0.4})");
    EXPECT_EQ(json::Document::parse(bytes).root().as<SourceCrop>(), crop);
    for (const char* key : {"x", "y", "width", "height"}) {
        QByteArray missing = bytes;
        missing.replace(QByteArray("\"") + key + "\":", "\"other\":");
        try {
            json::Document::parse(missing).root().as<SourceCrop>();
            ADD_FAILURE() << key;
        } catch (const json::DecodingError& error) {
            EXPECT_EQ(error.kind(), json::DecodingError::Kind::KeyNotFound) << key;
        }
    }
}

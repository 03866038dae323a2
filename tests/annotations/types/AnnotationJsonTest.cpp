#include "annotations/types/Annotation.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vido {
namespace {

const char* styleJson = R"({"rgb":16766313,"stroke":6,"opacity":1,"shadow":0.5,"font":"HelveticaNeue-Bold",)"
                        R"("fontSize":36,"darkness":0.58,"blur":0,"ellipticalSpotlight":true,"entrance":"fade",)"
                        R"("exit":"fade","transition":0.18})";

QByteArray annotationJson(const QByteArray& style = styleJson, const QByteArray& kind = "arrow")
{
    return R"({"id":"0A1B2C3D-0000-4000-8000-000000000001","kind":")" + kind
        + R"(","start":1.5,"duration":2,"points":[{"x":1.7,"y":-0.2}],"anchor":"screen","style":)" + style
        + R"(,"text":"","rotation":0})";
}

template <class T> T decode(const QByteArray& json) { return json::Document::parse(json).root().as<T>(); }

template <class T> QByteArray encode(const T& value)
{
    json::Writer writer;
    value.toJson(writer);
    return writer.takeBytes();
}

TEST(AnnotationJson, OptionalKeysStayAbsentAndTheDocumentRoundTrips)
{
    const QByteArray json = annotationJson();
    const auto annotation = decode<Annotation>(json);
    EXPECT_FALSE(annotation.clickID);
    EXPECT_FALSE(annotation.number);
    EXPECT_FALSE(annotation.hidesDuplicatedCaptions);
    EXPECT_EQ(annotation.points.first(), (AnnotationPoint{1.7, -0.2}));
    EXPECT_EQ(encode(annotation), json);
    EXPECT_EQ(decode<Annotation::Style>(styleJson), Annotation::Style{});

    Annotation full = annotation;
    full.clickID = Uuid::create();
    full.number = 4;
    full.hidesDuplicatedCaptions = false;
    EXPECT_EQ(decode<Annotation>(encode(full)), full);
}

TEST(AnnotationJson, EveryMissingStyleKeyAndUnknownCaseFails)
{
    const auto style = json::Document::parse(styleJson);
    for (const auto& [key, value] : style.root().members()) {
        QByteArray without = styleJson;
        const QByteArray member = '"' + QByteArray(key.data(), qsizetype(key.size())) + "\":" + value.toJson();
        without.replace(member + ",", "").replace("," + member, "");
        EXPECT_THROW(decode<Annotation>(annotationJson(without)), json::DecodingError) << key;
    }
    EXPECT_THROW(decode<Annotation>(annotationJson(styleJson, "triangle")), json::DecodingError);
    QByteArray negative = styleJson;
    negative.replace("16766313", "-1");
    EXPECT_THROW(decode<Annotation>(annotationJson(negative)), json::DecodingError);
    EXPECT_THROW(decode<AnnotationPoint>(R"({"x":1})"), json::DecodingError);
}

TEST(AnnotationJson, PointsMapIntoYUpRectanglesClamped)
{
    const QRectF frame(0, 0, 1920, 1080);
    EXPECT_EQ((AnnotationPoint{0.25, 0.25}).location(frame), QPointF(480, 810));
    EXPECT_EQ((AnnotationPoint{1.7, -0.2}).location(frame), QPointF(1920, 1080));
    EXPECT_EQ(AnnotationPoint::clamped(NAN, 2), (AnnotationPoint{0, 1}));
}

TEST(AnnotationJson, DefaultStyle)
{
    const Annotation::Style style;
    EXPECT_EQ(style.rgb, 0xFFD569u);
    EXPECT_EQ(encode(style), QByteArray(styleJson));
}

} // namespace
} // namespace vido

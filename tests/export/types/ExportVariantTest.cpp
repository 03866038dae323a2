#include "export/types/ExportVariant.h"
#include "export/types/ExportVariantOverride.h"
#include "model/types/TestCoding.h"

using namespace vido;
using namespace vido::testing;

TEST(ExportVariantOverride, WritesOnlySetFieldsAndReadsThemBack)
{
    EXPECT_EQ(encoded(ExportVariantOverride()), "{}");
    EXPECT_EQ(decoded<ExportVariantOverride>("{}"), ExportVariantOverride());

    ExportVariantOverride some;
    some.cameraLayout = CameraLayout::split;
    some.captionPosition = CaptionStyle::Position::top;
    EXPECT_EQ(encoded(some), R"({"cameraLayout":"split","captionPosition":"top"})");
    EXPECT_EQ(roundTripped(some), some);
    const ExportVariantOverride all{CameraLayout::cutout, CameraAnchor::bottomRight, CaptionStyle::Position::center};
    EXPECT_EQ(roundTripped(all), all);

    EXPECT_EQ(decoded<ExportVariantOverride>(R"({"crop":1,"cameraAnchor":"centerLeft"})").cameraAnchor,
              CameraAnchor::centerLeft);
}

TEST(ExportVariantOverride, AnUnknownValueFailsTheRead)
{
    for (const QByteArray json : {R"({"cameraLayout":"Split"})", R"({"cameraAnchor":"middle"})",
                                  R"({"captionPosition":"Vertical"})"}) {
        const auto failure = readFailure<ExportVariantOverride>(json);
        ASSERT_TRUE(failure) << json.constData();
        EXPECT_EQ(failure->kind, json::DecodingError::Kind::DataCorrupted) << json.constData();
    }
}

TEST(ExportAspect, RawValuesTitlesAndFramingAspects)
{
    EXPECT_EQ(enumFromRaw<ExportAspect>("vertical"), ExportAspect::vertical);
    EXPECT_EQ(enumFromRaw<ExportAspect>("Vertical"), std::nullopt);
    EXPECT_EQ(exportAspect(VideoFramingAspect::original), std::nullopt);
    const QStringList titles{"16x9", "9x16", "1x1", "4x5"};
    for (qsizetype i = 0; i < allExportAspects().size(); ++i) {
        const ExportAspect aspect = allExportAspects()[i];
        EXPECT_EQ(exportAspect(framingAspect(aspect)), aspect);
        EXPECT_EQ(static_cast<int>(framingAspect(aspect)), i + 1);
        EXPECT_EQ(exportAspectTitle(aspect), titles[i]);
    }
}

TEST(ExportVariant, SettingsTakeTheVariantsFormatAndShortEdgeAndNeverCopyTheFile)
{
    VideoExportSettings session;
    session.shortEdge = 720;
    session.copyFile = true;
    session.fps = 30;
    session.captionFile = CaptionFile::srt;
    const ExportVariant variant{ExportAspect::vertical, true, VideoExportSettings::Format::gif, std::nullopt};

    const VideoExportSettings settings = variant.exportSettings(session);
    EXPECT_EQ(settings.format, VideoExportSettings::Format::gif);
    EXPECT_EQ(settings.shortEdge, std::nullopt);
    EXPECT_FALSE(settings.copyFile);
    EXPECT_EQ(settings.fps, 30);
    EXPECT_EQ(settings.captionFile, CaptionFile::srt);
}

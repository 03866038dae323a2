#include "export/ui/ExportSheetRules.h"

#include "export/VariantProject.h"

#include <gtest/gtest.h>

namespace vido {
// Named, so its using-directive stays with this file in a batch of sources.
namespace ExportSheetRulesTest {

using Format = VideoExportSettings::Format;
using namespace ExportSheetRules;

PointerStyle pointer(bool visible, bool looped)
{
    PointerStyle style;
    style.visible = visible;
    if (looped)
        style.loop = PointerStyle::CursorLoop();
    return style;
}

Choices single(Format codec)
{
    Choices choices;
    choices.codec = codec;
    choices.outputDuration = 12.5;
    return choices;
}

Choices batch()
{
    Choices choices;
    choices.batch = true;
    choices.outputDuration = 12.5;
    choices.variants = defaultExportVariants();
    return choices;
}

TEST(ExportSheetRules, RowsFollowModeCodecBitRateAndCaptions)
{
    struct Case {
        const char* name;
        Choices choices;
        Rows rows;
    };
    Choices custom = single(Format::hevc);
    custom.settings.bitrateMbps = 16;
    Choices batchGifProRes = batch();
    batchGifProRes.codec = Format::proRes422;
    Choices captions = single(Format::h264);
    captions.hasCaptionWords = true;
    captions.captionLanguages = {{QStringLiteral("de"), QStringLiteral("Deutsch")},
                                 {QStringLiteral("en"), QStringLiteral("Englisch")}};
    Choices captionsOneLanguage = captions;
    captionsOneLanguage.captionLanguages.removeLast();
    Choices captionsNotBurnt = captions;
    captionsNotBurnt.settings.burnCaptions = false;
    Choices gifCaptions = captions;
    gifCaptions.codec = Format::gif;
    Choices batchCaptions = captions;
    batchCaptions.batch = true;
    batchCaptions.codec = Format::gif;

    // Option keys by name; the frame rate shows in both modes.
    const auto keys = [](const char* names) {
        const QStringList list = QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end()) + QSet<QString>{QStringLiteral("fps")};
    };
    const auto singleWith = [&](const char* names, bool gif = false) {
        return Rows{.options = keys(names) + keys("codec resolution copyFile"), .gifResolutions = gif, .sizeLine = true};
    };
    const auto batchWith = [&](const char* names) { return Rows{.options = keys(names), .variantList = true}; };
    const QList<Case> cases{
        {"single H.264", single(Format::h264), singleWith("ownBitrate quality")},
        {"single HEVC with own bit rate", custom, singleWith("ownBitrate bitrate")},
        {"single ProRes: no bit rate or quality", single(Format::proRes422), singleWith("")},
        {"single GIF: three resolutions, no bit rate", single(Format::gif), singleWith("", true)},
        {"several formats always offer bit rate, whatever the codec", batchGifProRes, batchWith("ownBitrate quality")},
        {"caption rows with two languages", captions,
         singleWith("ownBitrate quality burnCaptions captionLanguage captionTracks captionFile")},
        {"one caption language: no language row", captionsOneLanguage,
         singleWith("ownBitrate quality burnCaptions captionTracks captionFile")},
        {"burn-in off: no language row", captionsNotBurnt,
         singleWith("ownBitrate quality burnCaptions captionTracks captionFile")},
        {"single GIF: no caption tracks", gifCaptions, singleWith("burnCaptions captionLanguage captionFile", true)},
        {"several formats keep caption tracks even with a GIF codec stored", batchCaptions,
         batchWith("ownBitrate quality burnCaptions captionLanguage captionTracks captionFile")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(c.choices), c.rows) << c.name;
}

TEST(ExportSheetRules, CursorLoopIsOfferedForLongEnoughGifsWithAVisibleUnloopedPointer)
{
    struct Case {
        const char* name;
        bool batch;
        bool includeGif;
        Format codec;
        double duration;
        std::optional<PointerStyle> pointer;
        bool offered;
    };
    const QList<Case> cases{
        {"GIF at 3.0 s", false, false, Format::gif, 3.0, pointer(true, false), true},
        {"GIF at 2.9 s", false, false, Format::gif, 2.9, pointer(true, false), false},
        {"no pointer style", false, false, Format::gif, 5, std::nullopt, false},
        {"hidden pointer", false, false, Format::gif, 5, pointer(false, false), false},
        {"already looped", false, false, Format::gif, 5, pointer(true, true), false},
        {"not a GIF", false, false, Format::h264, 5, pointer(true, false), false},
        {"several formats with the GIF on", true, true, Format::h264, 5, pointer(true, false), true},
        {"several formats without the GIF, GIF codec stored", true, false, Format::gif, 5, pointer(true, false), false},
    };
    for (const Case& c : cases) {
        Choices choices;
        choices.batch = c.batch;
        choices.includeGif = c.includeGif;
        choices.codec = c.codec;
        choices.outputDuration = c.duration;
        choices.pointer = c.pointer;
        EXPECT_EQ(offersCursorLoop(choices), c.offered) << c.name;
        EXPECT_EQ(rows(choices).options.contains(QStringLiteral("cursorLoop")), c.offered) << c.name;
    }
}

TEST(ExportSheetRules, StartNeedsALengthAndSomethingToWrite)
{
    QList<ExportVariant> allOff = defaultExportVariants();
    for (ExportVariant& variant : allOff)
        variant.enabled = false;
    QList<ExportVariant> oneOn = allOff;
    oneOn[2].enabled = true;
    struct Case {
        const char* name;
        bool batch;
        bool includeGif;
        QList<ExportVariant> variants;
        double duration;
        bool enabled;
    };
    const QList<Case> cases{
        {"single", false, false, {}, 12.5, true},
        {"single of length 0", false, false, {}, 0, false},
        {"several, all off, no GIF", true, false, allOff, 12.5, false},
        {"several, empty list", true, false, {}, 12.5, false},
        {"several, GIF alone", true, true, allOff, 12.5, true},
        {"several, one row", true, false, oneOn, 12.5, true},
        {"several of length 0", true, true, oneOn, 0, false},
        {"length not a number", false, false, {}, std::nan(""), false},
    };
    for (const Case& c : cases) {
        Choices choices;
        choices.batch = c.batch;
        choices.includeGif = c.includeGif;
        choices.variants = c.variants;
        choices.outputDuration = c.duration;
        EXPECT_EQ(canStart(choices), c.enabled) << c.name;
    }
}

TEST(ExportSheetRules, ListsTitlesAndTexts)
{
    EXPECT_EQ(singleCodecs(false), (QList<Format>{Format::h264, Format::hevc, Format::proRes422, Format::gif}));
    EXPECT_EQ(singleCodecs(true), (QList<Format>{Format::h264, Format::hevc, Format::proRes422}));
    EXPECT_EQ(resolutions(true), (QList<std::optional<int>>{std::nullopt, 720, 1080}));
    EXPECT_EQ(resolutions(false).size(), 5);
    EXPECT_EQ(resolutionTitle(std::nullopt), "Projektauflösung");
    EXPECT_EQ(resolutionTitle(1440), "1440 px");
    EXPECT_EQ(frameRateTitle(std::nullopt), "Projektbildrate");
    EXPECT_EQ(frameRateTitle(60), "60 fps");
    EXPECT_EQ(gifCappedResolution(2160), 1080);
    EXPECT_EQ(gifCappedResolution(1440), 1080);
    EXPECT_EQ(gifCappedResolution(720), 720);
    EXPECT_EQ(gifCappedResolution(std::nullopt), std::nullopt);
    EXPECT_EQ(sizeLine(QSizeF(1920, 1080), 12.5), "1920 × 1080 px · 12,5 s");
    EXPECT_EQ(sizeLine(QSizeF(2560, 1440), 3), "2560 × 1440 px · 3,0 s");
    EXPECT_EQ(bitrateText(16), "16 Mbit/s");
    EXPECT_EQ(bitrateText(16.9), "16 Mbit/s");
}

TEST(ExportSheetRules, OutputSizeFollowsVariantAspectAndShortEdge)
{
    struct Case {
        const char* name;
        std::optional<ExportAspect> aspect;
        Format format;
        std::optional<int> shortEdge;
        QSizeF size;
    };
    const QList<Case> cases{
        {"1080 px of a 2560 × 1440 source", std::nullopt, Format::h264, 1080, {1920, 1080}},
        {"project resolution", std::nullopt, Format::h264, std::nullopt, {2560, 1440}},
        {"vertical variant at 1080", ExportAspect::vertical, Format::hevc, 1080, {1080, 1920}},
        {"GIF at project resolution is capped at 1080", std::nullopt, Format::gif, std::nullopt, {1920, 1080}},
    };
    for (const Case& c : cases) {
        VideoExportSettings settings;
        settings.format = c.format;
        settings.shortEdge = c.shortEdge;
        EXPECT_EQ(outputSize(variantProject(EditingProject(), c.aspect), QSizeF(2560, 1440), settings), c.size)
            << c.name;
    }
}

} // namespace ExportSheetRulesTest
} // namespace vido

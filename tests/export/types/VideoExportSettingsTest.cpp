#include "export/types/VideoExportSettings.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vido;
using Format = VideoExportSettings::Format;
using Quality = VideoExportSettings::Quality;

TEST(VideoExportSettings, BitRates)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Format format;
        Quality quality;
        std::optional<double> mbps;
        double w, h, fps;
        int64_t rate;
    };
    const QList<Case> cases{
        {Format::h264, Quality::high, {}, 1920, 1080, 30, 10'264'320},
        {Format::hevc, Quality::compact, {}, 1920, 1080, 30, 3'592'512},
        {Format::h264, Quality::maximum, {}, 3840, 2160, 60, 120'000'000},
        {Format::h264, Quality::high, 250, 1920, 1080, 30, 120'000'000},
        {Format::h264, Quality::high, 120, 1920, 1080, 30, 120'000'000},
        {Format::h264, Quality::high, 1.0, 1920, 1080, 30, 1'000'000},
        {Format::h264, Quality::high, 0.5, 1920, 1080, 30, 1'000'000},
        {Format::h264, Quality::high, -3, 1920, 1080, 30, 1'000'000},
        {Format::h264, Quality::high, inf, 1920, 1080, 30, 10'264'320},
        {Format::gif, Quality::high, {}, 64, 64, 10, 1'000'000},
        {Format::h264, Quality::high, {}, std::nan(""), 1080, 30, 1'000'000},
    };
    for (const Case& c : cases) {
        VideoExportSettings settings;
        settings.format = c.format;
        settings.quality = c.quality;
        settings.bitrateMbps = c.mbps;
        EXPECT_EQ(settings.averageBitRate(c.w, c.h, c.fps), c.rate) << c.w << " " << c.mbps.value_or(-1);
    }
}

TEST(VideoExportSettings, FormatsAndShortEdges)
{
    struct Case {
        Format format;
        std::optional<int> shortEdge;
        std::optional<int> effective;
        const char* extension;
        VideoExportSettings::FileType type;
        VideoExportSettings::Codec codec;
    };
    using T = VideoExportSettings::FileType;
    using C = VideoExportSettings::Codec;
    const QList<Case> cases{
        {Format::gif, 2160, 1080, "gif", T::mpeg4, C::h264},
        {Format::gif, 720, 720, "gif", T::mpeg4, C::h264},
        {Format::gif, {}, 1080, "gif", T::mpeg4, C::h264},
        {Format::h264, {}, {}, "mp4", T::mpeg4, C::h264},
        {Format::hevc, 2160, 2160, "mp4", T::mpeg4, C::hevc},
        {Format::proRes422, 1440, 1440, "mov", T::quickTimeMovie, C::proRes422},
    };
    for (const Case& c : cases) {
        VideoExportSettings settings;
        settings.format = c.format;
        settings.shortEdge = c.shortEdge;
        EXPECT_EQ(settings.effectiveShortEdge(), c.effective);
        EXPECT_EQ(VideoExportSettings::fileExtension(c.format), c.extension);
        EXPECT_EQ(VideoExportSettings::fileType(c.format), c.type);
        EXPECT_EQ(VideoExportSettings::codecType(c.format), c.codec);
    }
    VideoExportSettings translated;
    translated.captionLanguage = "fr";
    EXPECT_FALSE(translated == VideoExportSettings());
    for (const auto& [fps, effective] : QList<std::pair<std::optional<int>, std::optional<int>>>{
             {{}, {}}, {0, {}}, {-5, {}}, {1, 1}, {60, 60}}) {
        VideoExportSettings settings;
        settings.fps = fps;
        EXPECT_EQ(settings.effectiveFps(), effective);
    }
}

#include "recording/RecordingCodec.h"
#include "recording/RecordingResolution.h"
#include "support/capture/FakeCaptureService.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vido;

TEST(RecordingResolution, PixelSizes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        RecordingResolution resolution;
        double width, height, scale;
        QSizeF expected;
    };
    const Case cases[] = {
        {"source at scale 2", RecordingResolution::source, 1440, 900, 2, {2880, 1800}},
        {"odd sides go up", RecordingResolution::source, 1001, 601, 1, {1002, 602}},
        {"scale 0 reads 1", RecordingResolution::source, 1280, 720, 0, {1280, 720}},
        {"scale NaN reads 1", RecordingResolution::source, 1280, 720, nan, {1280, 720}},
        {"uhd scales up", RecordingResolution::uhd, 1920, 1080, 1, {3840, 2160}},
        {"uhd scales down", RecordingResolution::uhd, 5120, 2880, 1, {3840, 2160}},
        {"uhd 1366 × 768", RecordingResolution::uhd, 1366, 768, 1, {3840, 2158}},
        {"uhd square", RecordingResolution::uhd, 1000, 1000, 1, {2160, 2160}},
        {"uhd 1512 × 982", RecordingResolution::uhd, 1512, 982, 1, {3326, 2160}},
        {"never below 2", RecordingResolution::source, 0.4, 100, 1, {2, 100}},
        {"zero width", RecordingResolution::uhd, 0, 100, 1, {2, 2}},
        {"negative height", RecordingResolution::source, 100, -5, 1, {2, 2}},
        {"infinite width", RecordingResolution::source, infinity, 100, 1, {2, 2}},
        {"NaN height", RecordingResolution::uhd, 100, nan, 1, {2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixelSize(c.resolution, c.width, c.height, c.scale), c.expected) << c.name;
}

TEST(RecordingResolution, StoredTextsAndTitles)
{
    EXPECT_EQ(enumFromRaw<RecordingResolution>("uhd"), RecordingResolution::uhd);
    EXPECT_EQ(enumFromRaw<RecordingResolution>("4k"), std::nullopt);
    EXPECT_EQ(enumFromRaw<RecordingCodec>("h264"), RecordingCodec::h264);
    EXPECT_EQ(enumFromRaw<RecordingCodec>("HEVC"), std::nullopt);
    EXPECT_EQ(title(RecordingResolution::source), QString("An Quelle angepasst"));
    EXPECT_EQ(title(RecordingResolution::uhd), QString("4K UHD · bis 3840 × 2160"));
}

TEST(RecordingCodec, UnavailableCodecIsNamedAndLeavesTheConfiguration)
{
    FakeCaptureService capture;
    capture.encodable = {CaptureCodec::hevc};
    StreamConfiguration configuration;
    configuration.size = QSize(1920, 1080);
    apply(RecordingCodec::hevc, configuration, capture);
    EXPECT_EQ(configuration.codec, CaptureCodec::hevc);
    try {
        apply(RecordingCodec::h264, configuration, capture);
        FAIL() << "H.264 is not offered";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(),
                  QString("Der Aufnahme-Codec H.264 ist auf diesem Computer für MP4 nicht verfügbar. Wähle einen anderen Codec."));
    }
    EXPECT_EQ(configuration.codec, CaptureCodec::hevc);
}

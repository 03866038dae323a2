#include "CaptionTestWords.h"
#include "composition/MediaServices.h"
#include "composition/MovieExport.h"
#include "platform/media/MediaProber.h"
#include "platform/media/VideoDecoder.h"
#include "render/raster/QImageConversion.h"
#include "render/timing/ProjectCursorTiming.h"
#include "speech/captions/CaptionEdits.h"
#include "speech/captions/CaptionRenderer.h"
#include "speech/captions/CaptionServices.h"
#include "support/media/ImageCompare.h"
#include "support/media/MediaFixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spoken;

// Lower-case letters and single spaces: what OCR and the cue text share.
QString letters(QString text)
{
    return text.toLower().replace(QRegularExpression("[^a-z]+"), " ").trimmed();
}

QString recognised(const QImage& band, const QString& file)
{
    // The white words, black on white, read most reliably.
    QImage words(band.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            words.setPixel(x, y, qGray(band.pixel(x, y)) > 200 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    if (!words.save(file))
        return {};
    QProcess tesseract;
    // One thread: tesseract's thread pool crawls on a busy machine.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OMP_THREAD_LIMIT", "1");
    tesseract.setProcessEnvironment(environment);
    tesseract.start("tesseract", {file, "stdout", "-l", "eng", "--psm", "7"});
    if (!tesseract.waitForFinished(60000) || tesseract.exitCode() != 0)
        return QString("tesseract failed: ") + tesseract.readAllStandardError();
    return QString::fromUtf8(tesseract.readAllStandardOutput());
}

TEST(CaptionExport, ExportedFramesShowTheCueText)
{
    const QString folder = test::freshScratchFolder("caption-export");
    const QString take = folder + "/take.mp4";
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "color=c=0x2a4a6a:s=1280x720:r=30:d=5", "-c:v", "libx264",
                                 "-pix_fmt", "yuv420p", take}));

    EditorVideo::MovieExportJob request;
    installCaptionServices(request.services);
    request.asset = {media::FFmpegProber().probe(take), nullptr};
    request.range = MediaTimeRange::fromSeconds(0, 5);
    request.settings.fps = 30;
    request.sourceURL = take;
    request.project.transcript = QList<TranscriptWord>{
        spoken(1, "Welcome", 0.3, 0.7),  spoken(2, "to", 0.7, 0.9),      spoken(3, "the", 0.9, 1.1),
        spoken(4, "tutorial.", 1.1, 1.8), spoken(5, "Open", 3.2, 3.5),   spoken(6, "the", 3.5, 3.7),
        spoken(7, "settings", 3.7, 4.2), spoken(8, "window.", 4.2, 4.7),
    };
    request.destination = folder + "/captions.mp4";
    EditorVideo::exportMovie(request, [](ExportProgress) {});

    EditorVideo::MovieExportJob plain = request;
    plain.settings.burnCaptions = false;
    plain.destination = folder + "/plain.mp4";
    EditorVideo::exportMovie(plain, [](ExportProgress) {});

    const CaptionTimeline timeline =
        transcriptCaptionTimeline(request.project, cursorTiming(request.project, request.range), 16.0 / 9);
    ASSERT_EQ(timeline.cues.size(), 2);
    const QRect band = CaptionRenderer(timeline, CaptionStyle(), QRectF(0, 0, 1280, 720)).captionBand();
    const QRect bandRows(band.x(), 720 - band.y() - band.height(), band.width(), band.height());

    const auto captioned = media::openVideoDecoder(request.destination);
    const auto without = media::openVideoDecoder(plain.destination);
    for (const CaptionCue& cue : timeline.cues) {
        const double middle = (cue.start + cue.end) / 2;
        const media::DecodedFrame frame = captioned->frame(middle, 1.0 / 30);
        ASSERT_TRUE(frame.image);
        const QString text = recognised(toQImage(frame.image->view(bandRows)), folder + "/band.png");
        EXPECT_EQ(letters(text).toStdString(), letters(cue.text()).toStdString()) << text.toStdString();
    }
    // Before, between and after the cues the captions leave the picture alone.
    for (double t : {0.1, (timeline.cues[0].end + timeline.cues[1].start) / 2, 4.9}) {
        ASSERT_LT(t, 5);
        const media::DecodedFrame a = captioned->frame(t, 1.0 / 30);
        const media::DecodedFrame b = without->frame(t, 1.0 / 30);
        ASSERT_TRUE(a.image && b.image);
        EXPECT_GE(test::psnr(a.image->view(), b.image->view()), 40) << t;
    }
}

} // namespace
} // namespace vido

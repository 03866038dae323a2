// Caption timeline of an hour-long project: 20,000 transcript words with a
// full stop after every 12th, 100 cuts and 1,000 overrides of every kind,
// laid out for 16:9 and for 9:16. The builder runs on every caption edit and
// every render plan. Target: the median of 20 builds at most 50 ms.
//
// Then the compositing of the project's first minute of cues into 1080p
// frames at 60 fps in each look, beside ffmpeg's libass burning the same
// SRT into the same number of frames in this run. Target: at most 1 ms a
// frame once the sprites are cached; the cold cache and 2160p are printed.
#include "BestOf.h"
#include "HourLongProject.h"
#include "render/raster/Compositing.h"
#include "render/timing/ProjectCursorTiming.h"
#include "speech/captions/CaptionEdits.h"
#include "speech/captions/CaptionFile.h"
#include "speech/captions/CaptionRenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

using namespace vido;

namespace {

constexpr int fps = 60;
constexpr int seconds = 60;

// Seconds ffmpeg takes for a minute of grey 1080p frames through `filter`.
double ffmpegSeconds(const QString& filter)
{
    return bestOf(2, [&] {
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-hide_banner", "-nostats", "-loglevel", "error", "-f", "lavfi", "-i",
                                QString("color=c=gray:s=1920x1080:r=%1:d=%2").arg(fps).arg(seconds), "-vf", filter,
                                "-f", "null", "-"});
        ffmpeg.waitForFinished(-1);
    });
}

struct FrameCost {
    double firstMs = 0;  // the frame as playback meets it: a new sprite is drawn first
    double cachedMs = 0; // the same frame again, its sprites in the cache
};

// Milliseconds a frame over every frame of the minute. The cache holds about
// 40 sprites, fewer than a minute of karaoke or pop needs, so each frame's
// second drawing is what a cached sprite costs.
FrameCost frameCost(const CaptionRenderer& renderer, Image& frame)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration first{}, cached{};
    for (int k = 0; k < fps * seconds; ++k) {
        const double t = double(k) / fps;
        const auto start = Clock::now();
        renderer.composite(frame.view(), t);
        const auto middle = Clock::now();
        renderer.composite(frame.view(), t);
        first += middle - start;
        cached += Clock::now() - middle;
    }
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / (fps * seconds);
    };
    return {ms(first), ms(cached)};
}

bool compositing(CaptionTimeline timeline)
{
    timeline.cues.erase(std::remove_if(timeline.cues.begin(), timeline.cues.end(),
                                       [](const CaptionCue& cue) { return cue.start >= seconds; }),
                        timeline.cues.end());
    QTemporaryDir folder;
    const QString srt = folder.filePath("minute.srt");
    QFile file(srt);
    if (!file.open(QIODevice::WriteOnly) || file.write(captionFileText(timeline.cues, CaptionFile::srt).toUtf8()) < 0)
        return false;
    file.close();
    const double plain = ffmpegSeconds("null");
    const double burnt = ffmpegSeconds("subtitles=" + srt);
    const double libass = std::max(burnt - plain, 0.0) * 1000 / (fps * seconds);
    std::printf("\ncomposite %zu cues over %d s at %d fps; libass (ffmpeg subtitles, reading subtracted): "
                "%.3f ms a frame\n",
                size_t(timeline.cues.size()), seconds, fps, libass);

    bool met = true;
    using Look = CaptionStyle::Look;
    for (const auto& [name, look] : {std::pair{"classic", Look::classic}, std::pair{"karaoke", Look::karaoke},
                                     std::pair{"pop", Look::pop}, std::pair{"minimal", Look::minimal}}) {
        CaptionStyle style;
        style.look = look;
        for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
            Image frame(size.width(), size.height());
            fill(frame.view(), {128, 128, 128, 255});
            const CaptionRenderer renderer(timeline, style, QRectF(QPointF(0, 0), QSizeF(size)));
            const auto [cold, cached] = frameCost(renderer, frame);
            const auto sprite = timeline.cues.isEmpty() ? nullptr : renderer.sprite(0, -1, false);
            const long long bytes = sprite ? 4LL * sprite->image.width() * sprite->image.height() : 0;
            const bool hd = size.height() == 1080;
            std::printf("  %-8s %5dp first %6.3f ms, cached %6.3f ms a frame (%5.2f x libass)%s; first sprite %lld "
                        "bytes\n",
                        name, size.height(), cold, cached, libass > 0 ? cached / libass : 0.0,
                        hd ? (cached <= 1 ? " target <= 1 ms: yes" : " target <= 1 ms: NO") : "", bytes);
            met = met && (!hd || cached <= 1);
        }
    }
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    EditingProject project = bench::hourLongProject();
    QList<TranscriptWord>& words = *project.transcript;
    for (qsizetype i = 11; i < words.size(); i += 12)
        words[i].originalText += QLatin1Char('.');

    QList<CutRange> cuts;
    for (int i = 0; i < 100; ++i)
        cuts.append({Uuid::create(), i * 36.0 + 5, i * 36.0 + 6.5});
    project.cuts = cuts;

    using K = CaptionOverride::Kind;
    QList<CaptionOverride> overrides;
    for (int i = 0; i < 1000; ++i) {
        const qsizetype at = qsizetype(i) * 19 % (words.size() - 1);
        const QList<Uuid> pair = {words[at].id, words[at + 1].id};
        switch (i % 5) {
        case 0:
            overrides.append({K::text, pair, QList<QString>{"neu", "zwei Wörter"}, std::nullopt});
            break;
        case 1:
            overrides.append({K::leading, {pair.front()}, std::nullopt, -0.2});
            break;
        case 2:
            overrides.append({K::trailing, {pair.back()}, std::nullopt, 0.3});
            break;
        case 3:
            overrides.append({K::split, pair, std::nullopt, 0.0});
            break;
        default:
            overrides.append({K::merge, pair, std::nullopt, std::nullopt});
        }
    }
    project.captionOverrides = overrides;

    const CursorTiming timing = cursorTiming(project, MediaTimeRange::fromSeconds(0, 3600));
    bool met = true;
    for (const auto& [name, aspect] : {std::pair{"16:9", 16.0 / 9}, std::pair{"9:16", 9.0 / 16}}) {
        CaptionTimeline timeline;
        const double ms = medianMs(20, [&](int) { timeline = transcriptCaptionTimeline(project, timing, aspect); });
        std::printf("build %-5s %6zu cues, %4d expired, %4d omitted: median %7.2f ms (target <= 50): %s\n", name,
                    size_t(timeline.cues.size()), timeline.expiredOverrides, timeline.omittedGroups, ms,
                    ms <= 50 ? "yes" : "NO");
        met = met && ms <= 50;
    }
    return compositing(transcriptCaptionTimeline(project, timing, 16.0 / 9)) && met ? 0 : 1;
}

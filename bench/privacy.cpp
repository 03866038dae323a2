// The privacy review's costs, each beside a reference of the same run:
// - the scan of a 2880x1800 30 fps take of active work (a page scrolled to
//   and fro, a line being typed, a ticking clock), its length the first
//   argument in minutes, fractions too (10 without), beside
//   `tesseract -l deu+eng --psm 11` on each frame the scan read (the PNGs
//   made untimed): ≥ 4×; again on two cores; recognition runs, peak memory
//   and the kinds of secret found by each (ours not fewer);
// - following a line through 1080p and 2880x1800 60 fps takes, per frame,
//   beside `ffmpeg -threads 1 … -f null -`: the tracker's step alone, its
//   frames' decoding apart (≤ 5 ms), and the whole tracking with its checks
//   and decoding (≤ 40 ms);
// - MovingCover::rect on 10,000 keyframes: ns a call, allocations;
// - with --review [minutes] (2 without) alone: the whole review of a
//   scrolled 1080p take, every suggestion accepted: suggestions, scan and
//   tracking time, frames hidden whole, and in how many covered frames
//   (every 0.5 s) the tesseract command line still reads each secret.
// Takes are made once into the user's cache folder.
#include "BestOf.h"
#include "OneOcrThread.h"
#include "PrivacyTakes.h"
#include "TesseractPages.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/ocr/TesseractRecognizer.h"
#include "privacy/MaskTracker.h"
#include "privacy/PrivacyScanner.h"
#include "privacy/SensitiveText.h"
#include "render/effects/CoverDrawing.h"
#include "render/effects/MovingCover.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <sched.h>
#include <set>
#include <sys/resource.h>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace vido;

namespace {

// The first text line of the tracking takes: where it starts and its height.
constexpr int trackedLeft = 80;
constexpr int trackedTop = 200;

// Two pages of settings with the secrets among them, shown in turn every 10 s
// (64 px text: 32 px at 2×), a line of typing and a clock.
std::optional<QString> workTake(double minutes)
{
    const QStringList first = {"Einstellungen", "Kontakt max.mustermann@example.de", "Settings",
                               "IBAN DE89 3704 0044 0532 0130 00", "Telefon +49 30 1234567", "Allgemein"};
    const QStringList second = {"Konto", "Karte 4111 1111 1111 1111", "Settings",
                                "https\\://example.com/reset?token=9f8e7d6c5b4a39281706", "Einstellungen",
                                "api_key=sk_live_Q2hhbmdlTWVQbGVhc2U"};
    QStringList filters{QStringLiteral("color=c=white:s=2880x1800:r=30:d=%1").arg(minutes * 60)};
    for (int i = 0; i < first.size(); ++i) {
        const QString y = QString::number(240 + i * 180);
        filters.append(bench::drawText(first[i], "200", y, 64) + QStringLiteral(":enable='lt(mod(t,20),10)'"));
        filters.append(bench::drawText(second[i], "200", y, 64) + QStringLiteral(":enable='gte(mod(t,20),10)'"));
    }
    filters.append(bench::drawText(QStringLiteral("Eingabe %{eif\\:floor(t*8)\\:d}"), "200", "1500", 64));
    filters.append(bench::drawText(QStringLiteral("%{pts\\:hms}"), "2300", "60", 48));
    return bench::cachedTake(QStringLiteral("privacy-work-2880x1800-30fps-%1min.mp4").arg(minutes), filters.join(','));
}

// 10 s: an address scrolling down 30 px a second over other lines.
std::optional<QString> trackingTake(int width, int height, int size)
{
    QStringList filters{QStringLiteral("color=c=white:s=%1x%2:r=60:d=10").arg(width).arg(height)};
    filters.append(bench::drawText(QStringLiteral("max.mustermann@example.de"), QString::number(trackedLeft),
                        QStringLiteral("%1+30*t").arg(trackedTop), size));
    filters.append(bench::drawText(QStringLiteral("Einstellungen und Konto"), QString::number(trackedLeft),
                        QStringLiteral("%1+30*t").arg(trackedTop + 3 * size), size));
    return bench::cachedTake(QStringLiteral("privacy-track-%1x%2-60fps.mp4").arg(width).arg(height), filters.join(','));
}

double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::set<SensitiveKind> kinds(const QList<PrivacyFinding>& findings)
{
    std::set<SensitiveKind> found;
    for (const PrivacyFinding& finding : findings)
        found.insert(finding.kind);
    return found;
}

QString names(const std::set<SensitiveKind>& kinds)
{
    QStringList list;
    for (const SensitiveKind kind : kinds)
        list.append(QString::fromLatin1(rawValue(kind)));
    return list.join(u' ');
}

void scanBenchmark(const QString& take, const QString& self, double minutes)
{
    ocr::TesseractRecognizer recognizer;
    PrivacyScanner::Result result;
    const double ours = seconds([&] { result = PrivacyScanner::scan(take, {}, {}, {}, recognizer, [](double) {}, {}); });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    // The same frames as pictures, read by the command line one by one.
    QTemporaryDir frames;
    for (qsizetype i = 0; i < result.sampledAt.size(); ++i)
        QProcess::execute("ffmpeg", {"-v", "error", "-nostdin", "-ss", QString::number(result.sampledAt[i], 'f', 4),
                                     "-i", take, "-frames:v", "1", frames.filePath(QStringLiteral("%1.png").arg(i))});
    const SensitiveText detector({}, {});
    std::set<SensitiveKind> theirKinds;
    const double theirs = seconds([&] {
        for (qsizetype i = 0; i < result.sampledAt.size(); ++i) {
            QProcess tesseract;
            tesseract.start("tesseract", {frames.filePath(QStringLiteral("%1.png").arg(i)), "-", "-l", "deu+eng",
                                          "--psm", "11"});
            tesseract.waitForFinished(-1);
            for (const QString& line : QString::fromUtf8(tesseract.readAllStandardOutput()).split('\n'))
                for (const SensitiveText::Hit& hit : detector.hits(line))
                    theirKinds.insert(hit.kind);
        }
    });

    // Two cores: the scan again in a process bound to two of ours.
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof(allowed), &allowed);
    QStringList two;
    for (int cpu = 0; cpu < CPU_SETSIZE && two.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            two.append(QString::number(cpu));
    QProcess pinned;
    pinned.start("taskset", {"-c", two.join(','), self, "--scan-only", QString::number(minutes)});
    pinned.waitForFinished(-1);

    std::printf("scan of %g min 2880x1800 30 fps: %lld frames read, %d recognition runs, peak %.0f MB\n", minutes,
                static_cast<long long>(result.sampledAt.size()), result.recognitionRuns, usage.ru_maxrss / 1024.0);
    std::printf("  ours %8.1f s   tesseract CLI %8.1f s   %.1f× (target ≥ 4)\n", ours, theirs, theirs / ours);
    std::printf("  on cores %s: %s", qPrintable(two.join(',')), pinned.readAllStandardOutput().constData());
    std::printf("  kinds of secret found: ours %zu (%s), tesseract CLI %zu (%s) (ours not fewer)\n",
                kinds(result.findings).size(), qPrintable(names(kinds(result.findings))), theirKinds.size(),
                qPrintable(names(theirKinds)));
}

void trackingBenchmark(int width, int height, int size)
{
    const auto take = trackingTake(width, height, size);
    if (!take) {
        std::printf("tracking %dx%d: no take\n", width, height);
        return;
    }
    const double decode = seconds([&] {
        QProcess::execute("ffmpeg", {"-v", "error", "-nostdin", "-threads", "1", "-i", *take, "-f", "null", "-"});
    });
    const QRectF box(double(trackedLeft) / width, double(trackedTop) / height, 15.0 * size / width,
                     1.2 * size / height);
    // The tracker's own time, apart from decoding the frames it is given.
    int frames = 0;
    double step = 0;
    const double read = seconds([&] {
        media::VideoFrameReader reader(*take, 0, {});
        media::LumaFrame frame;
        std::unique_ptr<ObjectTracker> tracker = makeTemplateTracker();
        while (reader.next(frame)) {
            const ocr::LumaView view{frame.data, frame.width, frame.height, frame.stride};
            step += seconds([&] {
                if (frames++ == 0)
                    tracker->seed(view, box);
                else
                    tracker->track(view);
            });
        }
    });
    ocr::TesseractRecognizer recognizer;
    PrivacyFinding finding{.kind = SensitiveKind::email, .rect = box, .start = 0, .end = 10, .confidence = 0.9};
    finding.trackingSeed = MaskKeyframe{0, box, std::nullopt};
    CoverRegion cover;
    const double tracked = seconds([&] {
        cover = MaskTracker::track(finding, *take, CoverRegion::Style::blur, SensitiveText({}, {}), recognizer,
                                   &makeTemplateTracker, {});
    });
    int uncertain = 0;
    for (const MaskKeyframe& keyframe : cover.keyframes.value_or(QList<MaskKeyframe>()))
        uncertain += keyframe.obscuresUncertainFrame.value_or(false);
    const double perFrame = 1e3 / std::max(frames, 1);
    std::printf("tracking %dx%d 60 fps, %d frames: ffmpeg decode %.2f ms/frame, ours %.2f; step %.2f ms/frame "
                "(target ≤ 5); with checks %.2f ms/frame (target ≤ 40); %d of %lld keyframes uncertain\n",
                width, height, frames, decode * perFrame, (read - step) * perFrame, step * perFrame, tracked * perFrame,
                uncertain,
                static_cast<long long>(cover.keyframes.value_or(QList<MaskKeyframe>()).size()));
}

// The review of the scrolled review page as a user does it: scan, accept every
// suggestion, and read the covered frames every 0.5 s with the tesseract
// command line, as the export draws them.
void reviewBenchmark(double minutes)
{
    const auto take = bench::ReviewPage::take(minutes);
    if (!take) {
        std::printf("review: no take\n");
        return;
    }
    ocr::TesseractRecognizer recognizer;
    PrivacyScanner::Result result;
    const double scanned = seconds([&] { result = PrivacyScanner::scan(*take, {}, {}, {}, recognizer, {}, {}); });
    std::printf("review of %g min 1080p 30 fps, scrolled: scan %.1f s, %lld suggestions (%s)\n", minutes, scanned,
                static_cast<long long>(result.findings.size()), qPrintable(names(kinds(result.findings))));

    QList<MovingCover> covers;
    const SensitiveText detector({}, {});
    const double tracked = seconds([&] {
        for (const PrivacyFinding& finding : result.findings) {
            try {
                covers.append(MovingCover(MaskTracker::track(finding, *take, CoverRegion::Style::solid, detector,
                                                             recognizer, &makeTemplateTracker, {})));
            } catch (const std::exception&) {
                covers.append(MovingCover(MaskTracker::placeholderCover(finding, CoverRegion::Style::solid)));
            }
        }
    });
    int solid = 0;
    int flashes = 0;
    bool wasSolid = false;
    for (int frame = 0; frame < minutes * 60 * 30; ++frame) {
        const double t = frame / 30.0;
        const bool isSolid = std::any_of(covers.begin(), covers.end(), [&](const MovingCover& cover) {
            return cover.opacity(t) > 0 && cover.rect(t).uncertain;
        });
        solid += isSolid;
        flashes += isSolid && !wasSolid;
        wasSolid = isSolid;
    }
    std::printf("  tracking %.1f s; %d solid frames in %d stretches\n", tracked, solid, flashes);

    QTemporaryDir folder;
    QStringList pictures;
    const media::FFmpegFrameGrabber grabber;
    for (double t = 0; t < minutes * 60; t += 0.5) {
        Image frame = grabber.image(*take, {.seconds = t, .tolerance = 0, .maximumSize = {}, .toleranceAfter = 0.04});
        const QSize size(frame.width(), frame.height());
        drawCovers(covers, frame.view(), QPoint(0, 0), size, t);
        const ConstImageView pixels = std::as_const(frame).view();
        pictures.append(folder.filePath(QStringLiteral("%1.png").arg(pictures.size(), 4, 10, QLatin1Char('0'))));
        QImage(pixels.data, pixels.width, pixels.height, pixels.stride, QImage::Format_RGBA8888_Premultiplied)
            .save(pictures.back());
    }
    const QStringList texts = bench::tesseractPages(pictures, folder.path());
    const QStringList secrets = {"mustermann", "example.de", "DE893704", "05320130", "12345678", "41111111", "token="};
    for (const QString& secret : secrets) {
        QStringList at;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (bench::pageHolds(texts[i], secret))
                at.append(QString::number(i * 0.5, 'f', 1));
        }
        std::printf("  %-10s readable in %lld of %lld frames%s%s\n", qPrintable(secret),
                    static_cast<long long>(at.size()), static_cast<long long>(pictures.size()),
                    at.isEmpty() ? "" : " at ", qPrintable(at.join(' ')));
    }
}

// The machine's load beside each figure: the benchmark shares it.
void printLoad()
{
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("  load average %.1f %.1f %.1f\n", load[0], load[1], load[2]);
}

void coverBenchmark()
{
    QList<MaskKeyframe> keyframes;
    for (int i = 0; i < 10000; ++i)
        keyframes.append({i * 0.1, QRectF(0.001 * (i % 500), 0.3, 0.2, 0.05), std::nullopt});
    const MovingCover cover(CoverRegion{.end = 1000,
                                        .width = 0.2,
                                        .height = 0.05,
                                        .style = std::nullopt,
                                        .keyframes = std::move(keyframes),
                                        .followsSourceFrames = std::nullopt,
                                        .fade = std::nullopt});
    std::mt19937 random(3);
    std::vector<double> times(1000000);
    for (double& t : times)
        t = std::uniform_real_distribution<double>(0, 1000)(random);
    double sum = 0;
    const long before = allocations.load();
    const double best = bestOf(5, [&] {
        for (const double t : times)
            sum += cover.rect(t).rect.x();
    });
    const long allocated = allocations.load() - before;
    std::printf("MovingCover::rect, 10,000 keyframes: %.1f ns a call, %ld allocations (checksum %.3f)\n",
                best * 1e9 / double(times.size()), allocated, sum);
}

} // namespace

int main(int argc, char** argv)
{
    bench::restartWithOneOcrThread(argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as it comes
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1 && arguments[1] == QStringLiteral("--review")) {
        reviewBenchmark(std::max(0.1, arguments.value(2, QStringLiteral("2")).toDouble()));
        printLoad();
        return 0;
    }
    const bool scanOnly = arguments.size() > 1 && arguments[1] == QStringLiteral("--scan-only");
    const double minutes = std::max(0.1, arguments.value(scanOnly ? 2 : 1, QStringLiteral("10")).toDouble());
    const auto take = workTake(minutes);
    if (!take) {
        std::fprintf(stderr, "The take could not be made.\n");
        return 1;
    }
    if (scanOnly) {
        ocr::TesseractRecognizer recognizer;
        PrivacyScanner::Result result;
        const double ours =
            seconds([&] { result = PrivacyScanner::scan(*take, {}, {}, {}, recognizer, [](double) {}, {}); });
        std::printf("%.1f s, found %s\n", ours, qPrintable(names(kinds(result.findings))));
        return 0;
    }
    coverBenchmark();
    trackingBenchmark(1920, 1080, 28);
    printLoad();
    trackingBenchmark(2880, 1800, 56);
    printLoad();
    scanBenchmark(*take, QCoreApplication::applicationFilePath(), minutes);
    printLoad();
    return 0;
}

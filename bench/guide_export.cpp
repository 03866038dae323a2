// Exports a guide of 200 steps from a 10-minute 1080p take (made with ffmpeg
// at the start; `bench_guide_export [seconds] [steps]` for others), each part
// beside a reference run in the same process:
// - step images beside `ffmpeg -ss T -i take -frames:v 1` per step: ≥ 2× faster;
// - the DOCX and HTML writers (same pictures) beside pandoc on our Markdown: ≤ 2×;
// - the PDF writer beside LibreOffice converting our DOCX: ≤ 0.5×;
// - the demo's JPEG loop beside cjpeg at the first quality: ≤ 1.5×, its memory flat in the count;
// - with an X display and an accessibility bus (bench/guide_export.sh gives both):
//   a click's target sampled over the bus beside one reading of the focus of
//   the same program: ≤ 3× (medians), p95 < 100 ms.
// A reference tool that is not installed leaves its line out.
#include "BestOf.h"
#include "guides/AccessibleStepTargetSampler.h"
#include "guides/export/GuideExportRun.h"
#include "guides/export/GuideScreenshots.h"
#include "guides/export/InteractiveGuide.h"
#include "platform/a11y/AccessibilityFocus.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/HeldFolder.h"
#include "platform/input/X11WindowServer.h"
#include "platform/media/FrameGrabber.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

using namespace vido;

namespace {

double seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool installed(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void line(const char* what, double ours, double reference, const char* referenceName, double target, bool atMost)
{
    const double ratio = ours / reference;
    std::printf("%-22s %9.1f ms  %-28s %9.1f ms  %.2fx  target %s%.1fx: %s\n", what, ours * 1e3, referenceName,
                reference * 1e3, ratio, atMost ? "<= " : ">= speed-up ", target,
                (atMost ? ratio <= target : 1 / ratio >= target) ? "met" : "NOT met");
}

// A program with a button "Senden" on the accessibility bus: its target
// sampled where it is clicked, beside its focus read.
void clickSample()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !AccessibilityFocus::real().trusted()) {
        std::printf("click sample left out: no X display or accessibility bus\n");
        return;
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VIDO_CLICK_PROGRAM), {});
    QPointF button;
    while (program.waitForReadyRead(10000) || program.canReadLine()) {
        const QList<QByteArray> words = program.readLine().trimmed().split(' ');
        if (words.size() == 5 && words[0] == "send")
            button = QRectF(words[1].toDouble(), words[2].toDouble(), words[3].toDouble(), words[4].toDouble()).center();
        if (words.value(0) == "ready")
            break;
    }
    if (button.isNull()) {
        std::fprintf(stderr, "the click program did not start\n");
        return;
    }
    const auto pid = int32_t(program.processId());
    AccessibleStepTargetSampler sampler(AccessibleElements::real(), makeX11WindowServer, -1);
    InputRecorderGeometry geometry;
    geometry.canvas = QSizeF(1920, 1080);
    const QRectF bounds(0, 0, 1920, 1080);
    std::vector<double> samples, readings;
    bool named = false;
    for (int i = 0; i < 60; ++i) {
        samples.push_back(seconds([&] {
            const std::optional<StepTarget> target = sampler.sample(button, geometry, {}, bounds);
            named = named || (target && target->title == QStringLiteral("Senden"));
        }));
        readings.push_back(seconds([&] { AccessibilityFocus::real().reading(pid); }));
    }
    program.kill();
    program.waitForFinished();
    // The first of each starts the bus's caches.
    samples.erase(samples.begin());
    readings.erase(readings.begin());
    const double p95 = percentile(samples, 0.95);
    line("click sample (median)", percentile(samples, 0.5), percentile(readings, 0.5), "focus reading (median)", 3,
         true);
    std::printf("click sample p95 %.1f ms (target < 100 ms: %s); the button was %s\n", p95 * 1e3,
                p95 < 0.1 ? "met" : "NOT met", named ? "named \"Senden\"" : "NOT named");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "click") == 0) {
        clickSample();
        return 0;
    }
    const int takeSeconds = argc > 1 ? std::atoi(argv[1]) : 600;
    const int stepCount = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir scratch;
    const QString take = scratch.filePath(QStringLiteral("take.mp4"));
    std::printf("making a %d s 1080p take …\n", takeSeconds);
    if (!run(QStringLiteral("ffmpeg"),
             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
              QStringLiteral("-i"), QStringLiteral("testsrc2=size=1920x1080:rate=30:duration=%1").arg(takeSeconds),
              QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
              QStringLiteral("-g"), QStringLiteral("120"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), take})) {
        std::fprintf(stderr, "ffmpeg could not make the take\n");
        return 1;
    }

    GuideContent content;
    content.title = QStringLiteral("Zweihundert Schritte");
    QList<double> times;
    for (int i = 0; i < stepCount; ++i) {
        GuideImagePlan plan;
        plan.time = (i + 0.5) * takeSeconds / stepCount;
        plan.point = QPointF(0.3 + 0.4 * (i % 7) / 6.0, 0.3 + 0.4 * (i % 5) / 4.0);
        plan.number = i + 1;
        times.append(plan.time);
        content.parts.append({.text = QStringLiteral("Klicke auf „Weiter“ im Schritt %1.").arg(i + 1),
                              .number = i + 1,
                              .image = plan});
    }

    // Step images, as the export makes them.
    const QString pictures = scratch.filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    const media::FFmpegFrameGrabber grabber;
    QList<GuideExport::Part> parts;
    const double images = seconds([&] {
        const auto frames = grabber.open(take, {});
        for (const GuideContent::Part& part : content.parts) {
            const GuideScreenshot shot = GuideScreenshots::image(*part.image, *frames, std::nullopt, {}, true);
            const QString path = pictures + QStringLiteral("/step-%1.png").arg(*part.number, 3, 10, QLatin1Char('0'));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(shot.png);
            parts.append({.text = part.text, .number = part.number, .picture = path,
                          .size = QSizeF(shot.width, shot.height), .hotspot = shot.hotspot});
        }
    });
    // The reference on every fifth step, per step.
    int sampled = 0;
    const double ffmpeg = seconds([&] {
        for (int i = 0; i < stepCount; i += 5, ++sampled)
            run(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                           QStringLiteral("-ss"), QString::number(times[i], 'f', 3),
                                           QStringLiteral("-i"), take, QStringLiteral("-frames:v"), QStringLiteral("1"),
                                           scratch.filePath(QStringLiteral("ffmpeg.png"))});
    });
    std::printf("%d steps of a %d s take\n", stepCount, takeSeconds);
    line("step image (per step)", images / stepCount, ffmpeg / sampled, "ffmpeg -ss (per step)", 2, false);

    FileSystem& fs = FileSystem::real();
    const auto writer = [&](GuideFormat format, const QString& destination) {
        // As the export does: the pictures stay where they were made, the
        // writer works in a held folder beside the destination.
        const HeldFolder work(QFileInfo(destination).path(), QStringLiteral(".bt-guide-"), fs);
        return seconds([&] { GuideExport::write(format, content, parts, destination, work.path(), fs); });
    };
    const QString markdown = scratch.filePath(QStringLiteral("guide.md"));
    writer(GuideFormat::md, markdown);
    const QString docx = scratch.filePath(QStringLiteral("guide.docx"));
    const double docxTime = writer(GuideFormat::docx, docx);
    const double htmlTime = writer(GuideFormat::html, scratch.filePath(QStringLiteral("guide.html")));
    const double pdfTime = writer(GuideFormat::pdf, scratch.filePath(QStringLiteral("guide.pdf")));

    if (installed("pandoc")) {
        const auto pandoc = [&](const char* target) {
            return seconds([&] {
                run(QStringLiteral("pandoc"), {QStringLiteral("--resource-path=") + scratch.path(),
                                               QStringLiteral("--self-contained"), markdown, QStringLiteral("-o"),
                                               scratch.filePath(QStringLiteral("pandoc.") + QString::fromLatin1(target))});
            });
        };
        line("DOCX writer", docxTime, pandoc("docx"), "pandoc md -> docx", 2, true);
        line("HTML writer", htmlTime, pandoc("html"), "pandoc md -> html", 2, true);
    }
    if (installed("soffice")) {
        const QString profile = QUrl::fromLocalFile(scratch.filePath(QStringLiteral("office"))).toString();
        const QString out = scratch.filePath(QStringLiteral("office-out"));
        // The first start makes LibreOffice's profile; the second is measured.
        const auto convert = [&] {
            run(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=") + profile,
                                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                            QStringLiteral("pdf"), QStringLiteral("--outdir"), out, docx});
        };
        convert();
        line("PDF writer", pdfTime, seconds(convert), "soffice docx -> pdf", 0.5, true);
    }

    // The demo's JPEG loop as its page is written: over half the pictures,
    // then over all of them, with the memory after each (both small enough
    // budgets that most pictures are scaled down).
    const auto demo = [&](qsizetype count) {
        GuideContent first = content;
        first.parts = content.parts.first(count);
        InteractiveGuide::write(first, parts.first(count), std::nullopt, scratch.filePath(QStringLiteral("demo.html")),
                                fs);
        QFile::remove(scratch.filePath(QStringLiteral("demo.html")));
    };
    demo(parts.size() / 2);
    const long halfPeak = peakKilobytes();
    const double jpeg = seconds([&] { demo(parts.size()); });
    if (installed("cjpeg")) {
        QStringList ppms;
        for (const GuideExport::Part& part : parts) {
            ppms.append(*part.picture + QStringLiteral(".ppm"));
            QImage(*part.picture).save(ppms.last(), "PPM");
        }
        const double cjpeg = seconds([&] {
            for (const QString& ppm : ppms)
                run(QStringLiteral("cjpeg"), {QStringLiteral("-quality"), QStringLiteral("88"), QStringLiteral("-outfile"),
                                              ppm + QStringLiteral(".jpg"), ppm});
        });
        line("JPEG loop (demo page)", jpeg, cjpeg, "cjpeg -quality 88", 1.5, true);
    }
    std::printf("JPEG loop peak memory  %ld kB after half, %ld kB after all (flat: %s)\n", halfPeak, peakKilobytes(),
                peakKilobytes() - halfPeak < 64 * 1024 ? "yes" : "NO");
    clickSample();
    return 0;
}

// The recorder of the end-to-end take, on the real display and sound server,
// and the checks that read what it left. One binary, several modes:
//   record <folder> <settings> [<fps> level]
//                                records the display with system audio,
//                                microphone and pointer (30 fps, sound not
//                                levelled unless asked); prints the seconds
//                                from the request to the recording phase, the
//                                heads-up buttons, each segment's length and
//                                the package
//   record <folder> <settings> [<fps>] camera
//                                the same with a 1280 × 720 30 fps lavfi
//                                camera whose person masks are made live
//   matte <package> <seconds> <png>
//                                the take's person-matte cache as the editor
//                                gets it (made now unless kept), prints
//                                "masks <count>" and writes the mask at the
//                                time as a gray picture
//   draw <folder> <settings>     records the display without sound, with the
//                                drawing hot key, the speaker notes (shown at
//                                (600, 300) once recording) and the desktop
//                                covered; prints what record prints, "notes"
//                                with the panel's frame, "layer" and "closed"
//                                as the drawing layer opens and closes, and
//                                "strokes" with their count
//   recover <package>            rebuilds an interrupted take, prints its movie
//   load <package>               loads the project and prints its clicks, its
//                                annotations ("annotation kind start
//                                duration") and its recorded presses and keys
//                                ("input kind seconds code")
//   guide <package> <folder>     writes the take's guide in every format into
//                                the folder, prints each part's text
//   counter                      the counter client (another process, so the
//                                recorder does not paint it over)
//   ticks <raw> <times>          reads the counter's frames (gray, 480 × 160)
//   hud <raw> <width> <height>   counts frames that show the heads-up display
//   tone <raw> <hertz>           share of a mono float signal's power at hertz
//   playable <movie>             the length of a segment movie's video track
//   stage                        the stage client (flash and beep per click)
//   flashes <raw> <times> <w> <h> when a gray region turns white
//   beeps <raw>                  where a mono float signal starts to beep
//   preview <movie> <times> <x> <y> <w> <h>
//                                the same flashes and the first track's beeps
//                                as the application's own decoders give them
#include "CounterClient.h"
#include "StageClient.h"

#include "app/wiring/RecorderDialogBoxes.h"
#include "app/wiring/X11SegmentInputRecorder.h"
#include "camera/capture/CameraWebcamCapture.h"
#include "camera/matte/CameraMaskRequestKey.h"
#include "camera/matte/CameraMaskStore.h"
#include "camera/matte/LiveCameraMasks.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "camera/types/CameraMaskCache.h"
#include "composition/EditorVideo.h"
#include "guides/AccessibleStepTargetSampler.h"
#include "guides/GuideContent.h"
#include "guides/export/GuideExportRun.h"
#include "input/RecordingShortcut.h"
#include "model/EditingProject.h"
#include "model/types/EnumCoding.h"
#include "platform/capture/CameraSource.h"
#include "platform/capture/X11CaptureService.h"
#include "platform/fs/FileSystem.h"
#include "platform/input/X11WindowServer.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProber.h"
#include "platform/media/VideoDecoder.h"
#include "platform/settings/SettingsStore.h"
#include "recording/Recorder.h"
#include "recording/SystemPermissions.h"
#include "recording/TakeRecoverer.h"
#include "recording/TakeRecovery.h"
#include "recording/ui/DesktopCoverWindow.h"
#include "recording/ui/DrawingSurface.h"
#include "recording/ui/LiveDrawingPanel.h"
#include "recording/ui/RecordingControls.h"
#include "recording/ui/RecordingHUDPanel.h"
#include "recording/ui/SpeakerNotesPanel.h"
#include "store/ProjectLoad.h"
#include "support/media/ToneAnalysis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace vido;

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QPoint centre(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

// The drawing's parts of a take, wired as the application wires them.
struct Drawing {
    Drawing(SettingsStore& settings, X11CaptureService& capture)
        : panel(settings, QCoreApplication::applicationPid()), cover(capture)
    {
    }
    LiveDrawingPanel panel;
    SpeakerNotesPanel notes;
    DesktopCoverWindow cover;
};

// The system's answers, but the lavfi camera needs no device node.
class LavfiCameraPermissions final : public RecorderPermissions {
public:
    explicit LavfiCameraPermissions(SystemPermissions& system)
        : system_(system)
    {
    }
    QCoro::Task<bool> requestMicrophone() override { return system_.requestMicrophone(); }
    QCoro::Task<bool> requestCamera() override { co_return true; }
    bool screenCapture() override { return system_.screenCapture(); }
    bool inputMonitoring() override { return system_.inputMonitoring(); }
    bool accessibility() override { return system_.accessibility(); }

private:
    SystemPermissions& system_;
};

int record(const QString& folder, const QString& settingsFile, int framesPerSecond, bool levelled, bool drawn,
           bool camera = false)
{
    X11CaptureService capture;
    SettingsStore settings(settingsFile);
    SystemPermissions system(capture);
    LavfiCameraPermissions lavfi(system);
    RecorderDialogBoxes dialogs;
    const media::FFmpegProber prober;
    RecordingHUDPanel hud;
    Recorder::Services services(capture, settings, camera ? static_cast<RecorderPermissions&>(lavfi) : system, dialogs,
                                prober);
    services.ownPid = QCoreApplication::applicationPid();
    services.hud = &hud;
    // Click targets as the application reads them.
    static AccessibleStepTargetSampler stepTargets(AccessibleElements::real(), makeX11WindowServer, getpid());
    services.inputRecorders = [](InputRecorder::Config config) -> std::unique_ptr<SegmentInputRecorder> {
        return std::make_unique<X11SegmentInputRecorder>(std::move(config), stepTargets);
    };
    std::unique_ptr<Drawing> drawing = drawn ? std::make_unique<Drawing>(settings, capture) : nullptr;
    if (drawing) {
        services.liveDrawing = &drawing->panel;
        services.shortcuts = &RecordingShortcut::shared();
        services.speakerNotes = &drawing->notes;
        services.desktopCover = &drawing->cover;
    }
    if (camera)
        services.webcams = [] {
            return std::make_unique<CameraWebcamCapture>(
                [](const QString&) {
                    return std::make_unique<CameraSource>(
                        CameraInput{"lavfi", "testsrc2=size=1280x720:rate=30,realtime", {}});
                },
                CameraWebcamCapture::Timer(), std::make_shared<LiveCameraMasks>());
        };
    Recorder recorder(std::move(services));
    recorder.setFolder(folder);
    recorder.setWebcam(camera);
    recorder.setCountdownEnabled(false);
    recorder.setSystemAudio(!drawing);
    recorder.setMicrophone(!drawing);
    if (drawing) {
        // As in the application: the cover closing with the take is no reason to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        drawing->panel.attach(recorder);
        drawing->notes.attach(recorder);
        recorder.setHideDesktopIcons(true);
        recorder.setKeyboardMode(KeyboardRecordingMode::all);
        // The layer is made and dropped inside the hot key's and Escape's
        // handlers, and strokes join the take without a signal: looked at
        // every 10 ms.
        auto* watch = new QTimer(&recorder);
        QObject::connect(watch, &QTimer::timeout, [&, open = false, strokes = qsizetype(0)]() mutable {
            if (recorder.liveAnnotations().size() != strokes) {
                strokes = recorder.liveAnnotations().size();
                say(QStringLiteral("strokes %1").arg(strokes));
            }
            const DrawingSurface* surface = drawing->panel.surface();
            if (bool(surface) == open)
                return;
            open = surface;
            if (surface) {
                const QRect area = surface->geometry();
                say(QStringLiteral("layer %1 %2 %3 %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()));
            } else {
                say(QStringLiteral("closed"));
            }
        });
        watch->start(10);
    }
    recorder.setLevelAudio(levelled);
    recorder.setCursor(true);
    recorder.setEditablePointer(true);
    recorder.setClicks(true);
    recorder.setFramesPerSecond(framesPerSecond);
    recorder.setRecordingCodec(RecordingCodec::h264);
    const ShareableContent content = capture.shareableContent(false, true);
    if (content.displays.isEmpty()) {
        say("Kein Bildschirm");
        return 1;
    }
    const CaptureDisplay display = content.displays.first();
    recorder.useSource(CaptureFilter::ofDisplay(display), display, std::nullopt, std::nullopt);

    bool announced = false;
    bool saving = false;
    qsizetype segments = 0;
    const auto asked = std::chrono::steady_clock::now();
    QObject::connect(&recorder, &Recorder::phaseChanged, [&] {
        const RecorderPhase phase = recorder.phase();
        if (phase == RecorderPhase::recording) {
            if (segments == 0 && !announced)
                say(QStringLiteral("started %1")
                        .arg(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count(), 0, 'f', 3));
            say(QStringLiteral("package %1").arg(*recorder.pendingFolder()));
            // The panel shows after the phase changes and lays out once shown.
            QTimer::singleShot(300, [&] {
                if (announced || !hud.panel())
                    return;
                announced = true;
                const auto* row = hud.panel()->findChild<RecordingControls*>();
                const QPoint pause = centre(row->pauseButton());
                const QPoint stop = centre(row->stopButton());
                const QRect panel = hud.panel()->frameGeometry();
                say(QStringLiteral("hud %1 %2 %3 %4").arg(panel.x()).arg(panel.y()).arg(panel.width()).arg(panel.height()));
                say(QStringLiteral("pause %1 %2").arg(pause.x()).arg(pause.y()));
                say(QStringLiteral("stop %1 %2").arg(stop.x()).arg(stop.y()));
                if (drawing) {
                    drawing->notes.show();
                    drawing->notes.panel()->move(600, 300);
                    QTimer::singleShot(300, [&] {
                        const QRect notes = drawing->notes.panel()->frameGeometry();
                        say(QStringLiteral("notes %1 %2 %3 %4").arg(notes.x()).arg(notes.y()).arg(notes.width()).arg(notes.height()));
                    });
                }
            });
        }
        if (recorder.segments().size() > segments) {
            segments = recorder.segments().size();
            say(QStringLiteral("segment %1").arg(recorder.segments().last().duration.seconds(), 0, 'f', 6));
        }
        if (phase == RecorderPhase::saving)
            saving = true;
        if (phase == RecorderPhase::ready && saving) {
            say(QStringLiteral("status %1").arg(recorder.status()));
            say(QStringLiteral("saved %1").arg(recorder.lastFile().value_or(QString())));
            QCoreApplication::exit(recorder.takeSaveFailed() ? 1 : 0);
        }
    });
    recorder.startRecording();
    return QCoreApplication::exec();
}

QCoro::Task<int> recover(QString package)
{
    const media::FFmpegProber prober;
    TakeRecoverer recoverer(prober);
    std::optional<QString> failure;
    LibraryTakeRecovery::Recovered recovered;
    try {
        QCoro::Task<LibraryTakeRecovery::Recovered> recovering = recoverer.recover(package);
        recovered = co_await recovering;
    } catch (const Error& error) {
        failure = error.message();
    }
    if (failure) {
        say(QStringLiteral("Wiederherstellung fehlgeschlagen: %1").arg(*failure));
        co_return 1;
    }
    say(QStringLiteral("skipped %1").arg(recovered.skipped));
    say(QStringLiteral("recovered %1").arg(recovered.movie));
    co_return 0;
}

int matte(const QString& package, double seconds, const QString& picture)
{
    try {
        std::optional<SaveBaseline> baseline;
        const EditingProject project = ProjectMetadata::loadPackage(package, baseline);
        const QString movie = package + QStringLiteral("/recording.mp4");
        const media::FFmpegProber prober;
        const MediaAsset asset = EditorVideo::makeSourceComposition(movie, project, prober);
        const std::optional<CameraMaskRequest> request = cameraMaskRequest(project.camera, movie, true);
        if (!request) {
            say(QStringLiteral("Keine Kamera"));
            return 1;
        }
        const auto cache = CameraMaskStore::shared().cache(asset, *request);
        std::optional<CameraMaskEntry> entry = cache->entry(seconds);
        if (const auto* stored = dynamic_cast<const StoredCameraMaskCache*>(cache.get())) {
            const QList<CameraMaskEntry>& entries = stored->index().entries;
            say(QStringLiteral("masks %1").arg(entries.size()));
            // A busy machine may drop camera frames around the asked time: the picture shows the nearest mask.
            if (!entry && !entries.isEmpty()) {
                const auto nearest = std::min_element(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
                    return std::abs(a.time - seconds) < std::abs(b.time - seconds);
                });
                say(QStringLiteral("Keine Maske bei %1 s, die nächste bei %2 s").arg(seconds).arg(nearest->time));
                entry = *nearest;
            }
        }
        const std::optional<QByteArray> raster = entry ? cache->raster(*entry) : std::nullopt;
        if (!raster) {
            say(QStringLiteral("Keine Maske bei %1 s").arg(seconds));
            return 1;
        }
        QImage gray(reinterpret_cast<const uchar*>(raster->constData()), entry->width, entry->height, entry->width,
                    QImage::Format_Grayscale8);
        return gray.save(picture) ? 0 : 1;
    } catch (const Error& error) {
        say(QStringLiteral("Matte fehlgeschlagen: %1").arg(error.message()));
        return 1;
    } catch (const std::exception& error) {
        say(QStringLiteral("Matte fehlgeschlagen: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
}

int load(const QString& package)
{
    try {
        std::optional<SaveBaseline> baseline;
        const EditingProject project = ProjectMetadata::loadPackage(package, baseline);
        for (const RecordedClick& click : project.clicks)
            say(QStringLiteral("click %1 %2 %3").arg(click.seconds, 0, 'f', 6).arg(click.x, 0, 'f', 4).arg(click.y, 0, 'f', 4));
        for (const Annotation& annotation : project.annotations.value_or(QList<Annotation>()))
            say(QStringLiteral("annotation %1 %2 %3")
                    .arg(QLatin1String(rawValue(annotation.kind)))
                    .arg(annotation.start, 0, 'f', 6)
                    .arg(annotation.duration, 0, 'f', 6));
        if (project.input)
            for (const RecordedInputEvent& event : project.input->events)
                if (event.kind != RecordedInputEvent::Kind::move)
                    say(QStringLiteral("input %1 %2 %3")
                            .arg(QLatin1String(rawValue(event.kind)))
                            .arg(event.seconds, 0, 'f', 6)
                            .arg(event.code.value_or(-1)));
        say(QStringLiteral("loaded %1").arg(project.clicks.size()));
        return 0;
    } catch (const Error& error) {
        say(QStringLiteral("Laden fehlgeschlagen: %1").arg(error.message()));
        return 1;
    }
}

int guide(const QString& package, const QString& folder)
{
    try {
        std::optional<SaveBaseline> baseline;
        const EditingProject project = ProjectMetadata::loadPackage(package, baseline);
        const QString movie = package + QStringLiteral("/recording.mp4");
        const media::FFmpegProber prober;
        const GuideContent content(project, QStringLiteral("Aufnahme"),
                                   TakeRecovery::playableDuration(movie, prober).seconds());
        for (const GuideContent::Part& part : content.parts)
            say(QStringLiteral("part %1").arg(part.text));
        const media::FFmpegFrameGrabber grabber;
        for (const GuideFormat format : {GuideFormat::pdf, GuideFormat::docx, GuideFormat::html, GuideFormat::md,
                                         GuideFormat::demo, GuideFormat::embed}) {
            const QString destination = folder + QStringLiteral("/Anleitung-") + QString::fromLatin1(rawValue(format))
                + (format == GuideFormat::embed ? QString() : QLatin1Char('.') + GuideExport::fileExtension(format));
            GuideExport::run(format, content, project, movie, destination, FileSystem::real(), grabber,
                             DemoLink::from(QStringLiteral("https://example.com"), QString()));
            say(QStringLiteral("written %1").arg(destination));
        }
        return 0;
    } catch (const Error& error) {
        say(QStringLiteral("Anleitung fehlgeschlagen: %1").arg(error.message()));
        return 1;
    }
}

int playable(const QString& movie)
{
    try {
        const media::FFmpegProber prober;
        say(QStringLiteral("playable %1").arg(TakeRecovery::playableDuration(movie, prober).seconds(), 0, 'f', 6));
        return 0;
    } catch (const Error& error) {
        say(QStringLiteral("Nicht lesbar: %1").arg(error.message()));
        return 1;
    }
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One line per frame: its time, the tick it shows and whether it flashes.
int ticks(const QString& raw, const QString& timesFile)
{
    const QByteArray frames = readAll(raw);
    const QList<QByteArray> times = readAll(timesFile).split('\n');
    const qsizetype frameSize = qsizetype(CounterClient::width) * CounterClient::height;
    for (qsizetype i = 0; (i + 1) * frameSize <= frames.size() && i < times.size(); ++i) {
        const auto* pixels = reinterpret_cast<const uchar*>(frames.constData() + i * frameSize);
        const auto at = [&](QPoint p) { return pixels[p.y() * CounterClient::width + p.x()]; };
        int tick = 0;
        for (int bit = 0; bit < CounterClient::bits; ++bit)
            tick |= (at(CounterClient::bitCentre(bit)) > 128 ? 1 : 0) << bit;
        say(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(times[i].trimmed())).arg(tick).arg(at(CounterClient::flashCentre()) > 200));
    }
    return 0;
}

// Frames (RGB) in which the panel's red stop square or dot shows.
int hudFrames(const QString& raw, int width, int height)
{
    const QByteArray frames = readAll(raw);
    const qsizetype frameSize = qsizetype(width) * height * 3;
    int showing = 0;
    for (qsizetype i = 0; (i + 1) * frameSize <= frames.size(); ++i) {
        const auto* pixels = reinterpret_cast<const uchar*>(frames.constData() + i * frameSize);
        int red = 0;
        for (qsizetype p = 0; p < qsizetype(width) * height; ++p)
            red += pixels[3 * p] > 180 && pixels[3 * p + 1] < 120 && pixels[3 * p + 2] < 120;
        showing += red > 10;
    }
    say(QStringLiteral("hud-frames %1").arg(showing));
    return 0;
}

// Goertzel's power at `hertz` against the total power, over blocks of 0.1 s
// (whole periods of 440 Hz and 1 kHz, and short enough that the seams of
// the take do not matter).
int tone(const QString& raw, double hertz)
{
    const QByteArray bytes = readAll(raw);
    const auto* samples = reinterpret_cast<const float*>(bytes.constData());
    const qsizetype count = bytes.size() / qsizetype(sizeof(float));
    constexpr qsizetype block = 4800;
    double tonePart = 0, totalPower = 0;
    for (qsizetype start = 0; start + block <= count; start += block) {
        double energy = 0;
        for (qsizetype i = start; i < start + block; ++i)
            energy += double(samples[i]) * samples[i];
        // A pure tone of the frequency gives power = energy · block / 2.
        tonePart += 2 * test::tonePower(samples + start, block, 1, hertz, 48000) / double(block);
        totalPower += energy;
    }
    say(QStringLiteral("tone %1").arg(totalPower > 0 ? tonePart / totalPower : 0.0, 0, 'f', 3));
    return 0;
}

// Where a series turns on: the times at which `on` holds after it did not.
void sayOnsets(const char* name, const std::vector<double>& times, const std::vector<bool>& on)
{
    bool was = false;
    for (size_t i = 0; i < times.size() && i < on.size(); ++i) {
        if (on[i] && !was)
            say(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(times[i], 0, 'f', 6));
        was = on[i];
    }
}

std::vector<double> frameTimes(const QString& timesFile)
{
    std::vector<double> times;
    for (const QByteArray& line : readAll(timesFile).split('\n'))
        if (!line.trimmed().isEmpty())
            times.push_back(line.trimmed().toDouble());
    return times;
}

int flashes(const QString& raw, const QString& timesFile, int width, int height)
{
    const QByteArray frames = readAll(raw);
    const std::vector<double> times = frameTimes(timesFile);
    const qsizetype frameSize = qsizetype(width) * height;
    std::vector<bool> white;
    for (qsizetype i = 0; (i + 1) * frameSize <= frames.size(); ++i)
        white.push_back(uchar(frames[i * frameSize + frameSize / 2 + width / 2]) > 128);
    sayOnsets("flash", times, white);
    return 0;
}

// A beep starts where the signal rises above half way between the quiet
// level (the test server's own tone; the median peak of 10 ms blocks) and the
// loudest peak, after at least half a second below it. Relative, so that a
// levelled track is read alike.
void sayBeeps(const std::vector<float>& samples, int rate)
{
    const size_t block = size_t(rate) / 100;
    std::vector<float> peaks;
    float loudest = 0;
    for (size_t start = 0; start + block <= samples.size(); start += block) {
        float peak = 0;
        for (size_t i = start; i < start + block; ++i)
            peak = std::max(peak, std::abs(samples[i]));
        peaks.push_back(peak);
        loudest = std::max(loudest, peak);
    }
    if (peaks.empty())
        return;
    std::nth_element(peaks.begin(), peaks.begin() + qsizetype(peaks.size() / 2), peaks.end());
    const float threshold = (peaks[peaks.size() / 2] + loudest) / 2;
    double last = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < threshold)
            continue;
        const double at = double(i) / rate;
        if (last < 0 || at - last > 0.5)
            say(QStringLiteral("beep %1").arg(at, 0, 'f', 6));
        last = at;
    }
}

int beeps(const QString& raw)
{
    const QByteArray bytes = readAll(raw);
    std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    sayBeeps(samples, 48000);
    return 0;
}

// What the preview shows and plays: frames from the exact video decoder at
// the movie's frame times, sound from the audio decoder sample by sample.
int preview(const QString& movie, const QString& timesFile, const QRect& region)
{
    try {
        const std::unique_ptr<media::VideoDecoder> video = media::openVideoDecoder(movie);
        const std::vector<double> frames = frameTimes(timesFile);
        if (frames.empty())
            return 1;
        std::vector<double> times;
        std::vector<bool> white;
        for (const double t : frames) {
            // The listed times are rounded to the microsecond.
            const media::DecodedFrame frame = video->frame(t + 1e-5);
            const Rgba8& p = frame.image->pixel(region.center().x(), region.center().y());
            times.push_back(frame.time);
            white.push_back(p.r > 128 && p.g > 128 && p.b > 128);
        }
        sayOnsets("flash", times, white);
        const std::unique_ptr<media::AudioDecoder> audio = media::openAudioDecoder(movie, 0);
        // As long as the picture and a second more: silence past the track's end.
        const auto count = int64_t((frames.back() + 1) * media::AudioDecoder::sampleRate);
        const std::vector<float> stereo = audio->read(0, count);
        std::vector<float> mono(stereo.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2;
        sayBeeps(mono, media::AudioDecoder::sampleRate);
        return 0;
    } catch (const Error& error) {
        say(QStringLiteral("Vorschau fehlgeschlagen: %1").arg(error.message()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Only the recorder and the counter need the display; the guide its fonts.
    std::unique_ptr<QCoreApplication> app = mode == "record" || mode == "draw" || mode == "counter" || mode == "stage" || mode == "guide"
                                                ? std::make_unique<QApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = app->arguments();
    if (mode == "record" && args.size() == 5 && args[4] == "camera")
        return record(args[2], args[3], 30, false, false, true);
    if (mode == "record" && args.size() == 6 && args[5] == "camera")
        return record(args[2], args[3], args[4].toInt(), false, false, true);
    if (mode == "matte" && args.size() == 5)
        return matte(args[2], args[3].toDouble(), args[4]);
    if (mode == "record" && (args.size() == 4 || args.size() == 6))
        return record(args[2], args[3], args.size() == 6 ? args[4].toInt() : 30, args.size() == 6 && args[5] == "level",
                      false);
    if (mode == "draw" && args.size() == 4)
        return record(args[2], args[3], 30, false, true);
    if (mode == "recover" && args.size() == 3) {
        int result = 1;
        QTimer::singleShot(0, [&] {
            [](QString package, int& result) -> QCoro::Task<> {
                QCoro::Task<int> recovering = recover(package);
                result = co_await recovering;
                QCoreApplication::exit(0);
            }(args[2], result);
        });
        QCoreApplication::exec();
        return result;
    }
    if (mode == "load" && args.size() == 3)
        return load(args[2]);
    if (mode == "guide" && args.size() == 4)
        return guide(args[2], args[3]);
    if (mode == "counter")
        return CounterClient::run();
    if (mode == "stage")
        return StageClient::run();
    if (mode == "flashes" && args.size() == 6)
        return flashes(args[2], args[3], args[4].toInt(), args[5].toInt());
    if (mode == "beeps" && args.size() == 3)
        return beeps(args[2]);
    if (mode == "preview" && args.size() == 8)
        return preview(args[2], args[3], QRect(args[4].toInt(), args[5].toInt(), args[6].toInt(), args[7].toInt()));
    if (mode == "ticks" && args.size() == 4)
        return ticks(args[2], args[3]);
    if (mode == "hud" && args.size() == 5)
        return hudFrames(args[2], args[3].toInt(), args[4].toInt());
    if (mode == "playable" && args.size() == 3)
        return playable(args[2]);
    if (mode == "tone" && args.size() == 4)
        return tone(args[2], args[3].toDouble());
    std::fprintf(stderr, "Aufruf: take_driver record|draw|matte|recover|load|guide|counter|stage|ticks|flashes|beeps|preview|hud|tone|playable …\n");
    return 2;
}

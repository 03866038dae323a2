#pragma once

#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "recording/Recorder.h"
#include "recording/RecorderDialogs.h"
#include "recording/RecorderPermissions.h"
#include "recording/RecorderTeleprompter.h"
#include "support/capture/FakeCaptureService.h"
#include "support/fs/FaultyFileSystem.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vido::test {

struct FakePermissions : RecorderPermissions {
    bool microphone = true;
    bool camera = true;
    bool keyboard = true;
    bool focus = true;
    QStringList asked;
    QCoro::Task<bool> requestMicrophone() override
    {
        asked << "microphone";
        co_return microphone;
    }
    QCoro::Task<bool> requestCamera() override
    {
        asked << "camera";
        co_return camera;
    }
    bool screenCapture() override { return true; }
    bool inputMonitoring() override { return keyboard; }
    bool accessibility() override { return focus; }
};

struct FakeDialogs : RecorderDialogs {
    QList<bool> answers; // taken in turn; none left answers no
    QStringList asked;
    std::optional<QString> folder;
    bool confirm(const QString& message, const QString&, const QString&, const QString&) override
    {
        asked << message;
        return !answers.isEmpty() && answers.takeFirst();
    }
    std::optional<QString> chooseFolder(const QString&, const QString& prompt) override
    {
        asked << prompt;
        return folder;
    }
};

struct FakePrompter : RecorderTeleprompter {
    bool active = false;
    bool excludable = true;
    QStringList log; // "phase countdown hud" per state change, and the other calls
    bool activeTake() const override { return active; }
    std::optional<uint32_t> panelWindowNumber() const override { return std::nullopt; }
    void recorderStateChanged(RecorderPhase phase, std::optional<int> countdown, bool hud) override
    {
        log << QStringLiteral("%1 %2 %3").arg(int(phase)).arg(countdown ? QString::number(*countdown) : "-").arg(hud);
    }
    void beginTake(const ProjectScripts&) override { log << "begin"; }
    bool canExcludeFromCapture(bool, bool) const override { return excludable; }
    void hidePanel() override { log << "hide"; }
};

// Reads a segment "movie" written by the test: its text is the video length
// in seconds, "audio" for a file without video; a missing file fails.
struct FakeProber : media::MediaProber {
    media::MediaInfo probe(const QString& path, std::stop_token) const override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Die Mediendatei ist nicht lesbar."));
        const QByteArray text = file.readAll().trimmed();
        media::MediaInfo info;
        info.path = path;
        if (text != "audio") {
            media::TrackInfo video;
            video.kind = media::TrackKind::video;
            video.timeBaseNum = 1;
            video.timeBaseDen = 15360;
            video.duration = text.toDouble();
            info.tracks.append(video);
        }
        return info;
    }
};

// An input recorder that records one click at 0.5 s and one pointer sample.
struct FakeInputRecorder : SegmentInputRecorder {
    bool works = true;
    std::optional<uint64_t> origin;
    QCoro::Task<bool> prepare() override { co_return works; }
    void start(uint64_t at) override { origin = at; }
    QCoro::Task<> drainStepSampling() override { co_return; }
    InputRecording stop(const std::function<void(const InputDiagnostics&)>&) override
    {
        InputRecording recording;
        RecordedInputEvent click;
        click.seconds = 0.5;
        click.kind = RecordedInputEvent::Kind::buttonDown;
        click.code = 0;
        click.x = 0.1;
        click.y = 0.2;
        recording.events.append(click);
        recording.pointer.append(PointerSample{0.25, 0.1, 0.2, true, std::nullopt, std::nullopt});
        return recording;
    }
};

inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class RecorderTest : public ::testing::Test {
public:
    QTemporaryDir dir;
    FakeCaptureService capture;
    SettingsStore settings{dir.filePath("settings.json")};
    FakePermissions permissions;
    FakeDialogs dialogs;
    FakePrompter prompter;
    FakeProber prober;
    const media::MediaProber* realProber = nullptr; // set: segments are real movies
    std::function<bool(const QString&)> levelAudio;
    QStringList revealed;
    FaultyFileSystem fs;
    int sleeps = 0;
    bool withInput = false; // segments get a FakeInputRecorder
    bool inputWorks = true;
    QList<InputRecorder::Config> inputConfigs;
    std::unique_ptr<Recorder> recorder;

    const CaptureDisplay display{QStringLiteral("screen"), QRect(0, 0, 1280, 800)};

    Recorder::Services services()
    {
        Recorder::Services s(capture, settings, permissions, dialogs, realProber ? *realProber : prober, fs);
        s.videosFolder = dir.filePath("Videos");
        s.ownPid = QCoreApplication::applicationPid();
        s.sleep = [this](std::chrono::milliseconds) -> QCoro::Task<> {
            ++sleeps;
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        };
        s.teleprompter = &prompter;
        s.levelAudio = levelAudio;
        s.reveal = [this](const QString& path) { revealed << path; };
        if (withInput)
            s.inputRecorders = [this](InputRecorder::Config config) -> std::unique_ptr<SegmentInputRecorder> {
                inputConfigs.append(config);
                auto input = std::make_unique<FakeInputRecorder>();
                input->works = inputWorks;
                return input;
            };
        return s;
    }
    Recorder& make()
    {
        recorder = std::make_unique<Recorder>(services());
        return *recorder;
    }
    // A recorder with a display chosen, no countdown and the own process on screen.
    Recorder& ready()
    {
        capture.content.displays = {display};
        capture.content.applications = {CaptureApplication{QCoreApplication::applicationPid()}};
        make();
        recorder->setCountdownEnabled(false);
        recorder->useSource(CaptureFilter::ofDisplay(display), display, std::nullopt, std::nullopt);
        return *recorder;
    }

    std::shared_ptr<FakeCaptureService::Started> stream() { return capture.streams.last(); }
    // The running stream's first frame.
    void reportStart()
    {
        stream()->events->recordingStarted(1'000'000'000);
        ASSERT_TRUE(waitUntil([&] { return recorder->phase() == RecorderPhase::recording; }));
    }
    // The running stream writes `content` as its movie and finishes.
    void finishStream(const QByteArray& content)
    {
        QFile file(stream()->file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        stream()->events->recordingFinished();
    }
    void settle(RecorderPhase phase)
    {
        ASSERT_TRUE(waitUntil([&] { return recorder->phase() == phase; })) << int(recorder->phase());
    }
    void start()
    {
        QCoro::waitFor(recorder->startRecording());
        ASSERT_EQ(recorder->phase(), RecorderPhase::starting) << recorder->status().toStdString();
        reportStart();
    }
    void pause(const QByteArray& movie)
    {
        QCoro::waitFor(recorder->togglePause());
        finishStream(movie);
        settle(RecorderPhase::paused);
    }
    void resume()
    {
        QCoro::waitFor(recorder->togglePause());
        reportStart();
    }
    QString package() const { return *recorder->pendingFolder(); }
    TakeRecovery recordOnDisk(const QString& folder) const
    {
        QFile file(folder + "/" + TakeRecovery::fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return TakeRecovery::decoded(file.readAll());
    }
};

} // namespace vido::test

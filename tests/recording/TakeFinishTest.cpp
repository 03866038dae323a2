#include "RecorderFixture.h"

#include "model/types/TestCoding.h"
#include "store/ProjectLoad.h"
#include "recording/TakeProject.h"
#include "recording/TakeRecoverer.h"
#include "recording/TakeStatus.h"
#include "support/media/MediaFixtures.h"

#include <QDir>

using namespace vido;
using namespace vido::test;

namespace {

TEST(TakeStatus, Sentences)
{
    struct Case {
        TakeStatus status;
        QString text;
    };
    const auto sized = [](QSizeF size, std::optional<QSize> pending) {
        TakeStatus status;
        status.video = TakeStatus::Video::sized;
        status.naturalSize = size;
        status.pendingSize = pending;
        return status;
    };
    TakeStatus interrupted;
    interrupted.interruptedMessage = QStringLiteral("Das Fenster wurde geschlossen.");
    interrupted.video = TakeStatus::Video::missing;
    TakeStatus raised = sized(QSizeF(1920, 1080), QSize(1920, 1080));
    raised.soundRaised = true;
    raised.cameraMissing = true;
    TakeStatus levelingFailed;
    levelingFailed.soundRaised = true; // the error wins
    levelingFailed.levelingError = QStringLiteral("Kaputt.");
    levelingFailed.saveFailed = true;
    TakeStatus dropped = sized(QSizeF(1280, 720), std::nullopt);
    dropped.droppedFrames = 7;
    dropped.cameraMissing = true;
    TakeStatus droppedOne;
    droppedOne.droppedFrames = 1;

    const Case cases[] = {
        {TakeStatus{}, "Aufnahme gespeichert. Die Auflösung der Datei konnte nicht geprüft werden."},
        {interrupted, "Aufnahme unterbrochen und gespeichert. Das Fenster wurde geschlossen. Die Datei enthält keine Videospur."},
        {raised, "Aufnahme gespeichert. Der Ton wurde angehoben. Video: 1920 × 1080 px. Keine separate Kameraspur gespeichert."},
        {levelingFailed, "Aufnahme gespeichert. Der Originalton wurde beibehalten. Kaputt. Die Auflösung der Datei konnte "
                         "nicht geprüft werden. Projektdaten konnten nicht gespeichert werden."},
        // Rounded half away from zero for the text, compared unrounded.
        {sized(QSizeF(1279.5, 720.49), QSize(1280, 720)),
         "Aufnahme gespeichert. Video: 1280 × 720 px. Die Auflösung weicht von der gewählten Einstellung ab."},
        {sized(QSizeF(1280, 720), QSize(1280, 800)),
         "Aufnahme gespeichert. Video: 1280 × 720 px. Die Auflösung weicht von der gewählten Einstellung ab."},
        {sized(QSizeF(1280, 720), std::nullopt), "Aufnahme gespeichert. Video: 1280 × 720 px."},
        {dropped, "Aufnahme gespeichert. Video: 1280 × 720 px. 7 Bilder wurden ausgelassen, weil der Computer nicht "
                  "Schritt hielt. Keine separate Kameraspur gespeichert."},
        {droppedOne, "Aufnahme gespeichert. Die Auflösung der Datei konnte nicht geprüft werden. 1 Bild wurde ausgelassen, "
                     "weil der Computer nicht Schritt hielt."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status.text().toStdString(), c.text.toStdString());
}

Annotation annotation(double start, double duration)
{
    Annotation a;
    a.start = start;
    a.duration = duration;
    return a;
}

TakeProject::Take tenSecondTake()
{
    TakeProject::Take take;
    take.timeline.duration = MediaTime::fromSeconds(10, 600);
    take.timeline.clicks = {RecordedClick{3.0, 0.4, 0.4, std::nullopt}};
    return take;
}

TEST(TakeProject, LiveAnnotationsAreCutAtTheEnd)
{
    TakeProject::Take take = tenSecondTake();
    take.liveAnnotations = {annotation(8, 5), annotation(12, 1), annotation(1, 2), annotation(10, 3)};
    const EditingProject project = TakeProject::fromTake(take);
    ASSERT_TRUE(project.annotations);
    ASSERT_EQ(project.annotations->size(), 2);
    EXPECT_EQ(project.annotations->at(0).start, 8);
    EXPECT_EQ(project.annotations->at(0).duration, 2);
    EXPECT_EQ(project.annotations->at(1).duration, 2);

    take.liveAnnotations = {annotation(12, 1)};
    EXPECT_EQ(TakeProject::fromTake(take).annotations, EditingProject(QList<RecordedClick>{}).annotations);
}

TEST(TakeProject, ClicksZoomsAndPointer)
{
    TakeProject::Take take = tenSecondTake();
    take.captureZoomClicks = true;
    const EditingProject zoomed = TakeProject::fromTake(take);
    EXPECT_EQ(zoomed.clicks, take.timeline.clicks);
    EXPECT_FALSE(zoomed.zooms.isEmpty());
    EXPECT_FALSE(zoomed.pointerStyle);

    // Without click zooms an editable pointer still gets every click.
    take.captureZoomClicks = false;
    take.recordsPointer = true;
    take.clicks = false;
    take.timeline.pointer = {PointerSample{1, 0.5, 0.5, true, std::nullopt, std::nullopt}};
    const EditingProject pointer = TakeProject::fromTake(take);
    EXPECT_EQ(pointer.clicks, take.timeline.clicks);
    EXPECT_TRUE(pointer.zooms.isEmpty());
    EXPECT_EQ(pointer.pointer, take.timeline.pointer);
    ASSERT_TRUE(pointer.pointerStyle);
    EXPECT_EQ(pointer.pointerStyle->size, PointerStyle::defaultSize);
    EXPECT_FALSE(pointer.pointerStyle->pulse);
    EXPECT_EQ(pointer.pointerStyle->motionBlur, 50);
    EXPECT_FALSE(pointer.pointerStyle->smoothing);
}

TEST(TakeProject, MicrophoneTrackIsTheLastSoundTrack)
{
    struct Case {
        bool microphone;
        std::optional<int> tracks;
        std::optional<int64_t> expected;
    };
    const Case cases[] = {{true, 2, 1}, {true, 1, 0}, {true, 0, std::nullopt}, {true, std::nullopt, std::nullopt},
                          {false, 2, std::nullopt}};
    for (const Case& c : cases) {
        TakeProject::Take take = tenSecondTake();
        take.microphone = c.microphone;
        take.audioTracks = c.tracks;
        EXPECT_EQ(TakeProject::fromTake(take).microphoneTrack, c.expected) << c.tracks.value_or(-1);
    }
}

TEST(TakeProject, KeyboardScriptsAndCamera)
{
    TakeProject::Take take = tenSecondTake();
    InputRecording input;
    input.keyboardPermission = true;
    take.timeline.input = input;
    take.keyboardMode = KeyboardRecordingMode::all;
    take.scriptDraft = ProjectScripts{.teleprompter = {}, .notes = "Hallo", .voiceover = {}};
    take.timeline.cameras = {CameraPlacement::Part{"camera-A.mov", 0, 0.25, 10}};

    const EditingProject project = TakeProject::fromTake(take);
    ASSERT_TRUE(project.input);
    EXPECT_EQ(project.input->keyboardMode, KeyboardRecordingMode::all);
    EXPECT_EQ(project.input->keyboardPermission, true);
    EXPECT_EQ(project.input->focusPermission, false);
    EXPECT_EQ(project.keyboardStyle, KeyboardStyle{});
    EXPECT_EQ(project.scripts, take.scriptDraft);
    ASSERT_TRUE(project.camera);
    EXPECT_EQ(vido::testing::encoded(*project.camera),
              R"({"offset":0,"parts":[{"filename":"camera-A.mov","at":0,"offset":0.25,"duration":10}],"visible":true,)"
              R"("size":0.15,"anchor":"bottomRight","shape":"circle","border":true})");

    // A USB device's take keeps its input as it was and gets no keystrokes.
    take.usbSource = true;
    take.scriptDraft = ProjectScripts{};
    const EditingProject usb = TakeProject::fromTake(take);
    EXPECT_EQ(usb.input, take.timeline.input);
    EXPECT_FALSE(usb.keyboardStyle);
    EXPECT_FALSE(usb.scripts);
}

// A rebuilt take follows its record's options; without a record, all are off.
TEST(TakeProject, RecoveryFollowsTheRecord)
{
    TakeTimeline timeline = tenSecondTake().timeline;
    timeline.pointer = {PointerSample{1, 0.5, 0.5, true, std::nullopt, std::nullopt}};
    InputRecording input;
    input.keyboardMode = KeyboardRecordingMode::all;
    timeline.input = input;

    const EditingProject bare = TakeProject::fromRecovery(timeline, std::nullopt, StepDocument::Language::de);
    EXPECT_TRUE(bare.clicks.isEmpty());
    EXPECT_TRUE(bare.zooms.isEmpty());
    EXPECT_EQ(bare.pointer, timeline.pointer);
    EXPECT_FALSE(bare.pointerStyle);
    EXPECT_EQ(bare.keyboardStyle, KeyboardStyle{});

    const TakeRecovery record{false, true, true, std::nullopt, {}};
    const EditingProject editable = TakeProject::fromRecovery(timeline, record, StepDocument::Language::de);
    EXPECT_EQ(editable.clicks, timeline.clicks);
    EXPECT_TRUE(editable.zooms.isEmpty());
    ASSERT_TRUE(editable.pointerStyle);
    EXPECT_TRUE(editable.pointerStyle->pulse);

    timeline.input->keyboardMode = KeyboardRecordingMode::off;
    timeline.pointer.clear();
    const EditingProject noPointer = TakeProject::fromRecovery(timeline, record, StepDocument::Language::de);
    EXPECT_TRUE(noPointer.clicks.isEmpty());
    EXPECT_FALSE(noPointer.pointerStyle);
    EXPECT_FALSE(noPointer.keyboardStyle);
}

// Whole takes through the recorder, with real segment movies.
class TakeFinish : public RecorderTest {
protected:
    const media::FFmpegProber ffmpeg;
    QStringList saved;

    Recorder& readyToRecord()
    {
        realProber = &ffmpeg;
        ready();
        recorder->setDidSaveRecording([this](const QString& movie) { saved << movie; });
        return *recorder;
    }
    static QByteArray movie(double seconds)
    {
        const QString path = scratchFolder() + QStringLiteral("/take-segment-%1.mp4").arg(seconds);
        if (!QFileInfo::exists(path))
            runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=320x180:r=30:d=%1").arg(seconds), "-f", "lavfi",
                       "-i", QStringLiteral("sine=f=440:sample_rate=48000:d=%1").arg(seconds), "-c:v", "libx264",
                       "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", path});
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Two segments of 1 s and 2 s, stopped.
    QString recordTwoSegments(const std::function<void()>& beforeStop = {})
    {
        start();
        const QString folder = package();
        pause(movie(1));
        resume();
        if (beforeStop)
            beforeStop();
        QCoro::waitFor(recorder->stopRecording());
        finishStream(movie(2));
        settle(RecorderPhase::ready);
        return folder;
    }
    static QStringList parts(const QString& folder)
    {
        return QDir(folder).entryList({".part-*"}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(TakeFinish, StoppedTakeBecomesASavedProject)
{
    readyToRecord();
    recorder->setLiveAnnotations({annotation(2.5, 5)});
    const QString folder = recordTwoSegments();
    const QString recording = folder + "/recording.mp4";

    EXPECT_EQ(recorder->status().toStdString(),
              "Aufnahme gespeichert. Video: 320 × 180 px. Die Auflösung weicht von der gewählten Einstellung ab.");
    EXPECT_FALSE(recorder->takeSaveFailed());
    EXPECT_EQ(recorder->lastFile(), recording);
    EXPECT_EQ(saved, QStringList{recording});
    EXPECT_TRUE(parts(folder).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + TakeRecovery::fileName));
    EXPECT_TRUE(recorder->liveAnnotations().isEmpty());
    EXPECT_NEAR(TakeRecovery::playableDuration(recording, ffmpeg).seconds(), 3, 1.0 / 30);

    std::optional<SaveBaseline> baseline;
    const EditingProject project = ProjectMetadata::load(recording, baseline);
    ASSERT_TRUE(project.annotations);
    EXPECT_NEAR(project.annotations->first().duration, 0.5, 1.0 / 30);
}

// Frames the capture had to leave out are added up over the take's segments.
TEST_F(TakeFinish, DroppedFramesOfEverySegmentAreReported)
{
    readyToRecord();
    start();
    stream()->droppedFrames = 3;
    pause(movie(1));
    resume();
    stream()->droppedFrames = 2;
    QCoro::waitFor(recorder->stopRecording());
    finishStream(movie(2));
    settle(RecorderPhase::ready);
    EXPECT_EQ(recorder->status().toStdString(),
              "Aufnahme gespeichert. Video: 320 × 180 px. Die Auflösung weicht von der gewählten Einstellung ab. "
              "5 Bilder wurden ausgelassen, weil der Computer nicht Schritt hielt.");
}

// Levelling runs on the pool; its failure keeps the sound and the take.
TEST_F(TakeFinish, LevellingOnlyWithSoundAndItsFailureIsReported)
{
    std::optional<QString> levelled;
    levelAudio = [&](const QString& movie) -> bool {
        levelled = movie;
        throw Error("Kaputt.");
    };
    readyToRecord();
    recorder->setSystemAudio(true);
    const QString folder = recordTwoSegments();
    EXPECT_EQ(levelled, folder + "/recording.mp4");
    EXPECT_TRUE(recorder->status().startsWith("Aufnahme gespeichert. Der Originalton wurde beibehalten. Kaputt. Video:"));
    EXPECT_FALSE(recorder->takeSaveFailed());

    levelled.reset();
    recorder->setSystemAudio(false);
    recordTwoSegments();
    EXPECT_FALSE(levelled);
}

// The take stays an interrupted one for the library to rebuild.
TEST_F(TakeFinish, FailedMetadataSaveKeepsTheRecord)
{
    readyToRecord();
    const QString folder = recordTwoSegments([this] { fs.failEvery("fsync", EIO); });
    const QString recording = folder + "/recording.mp4";
    EXPECT_TRUE(recorder->status().endsWith(" Projektdaten konnten nicht gespeichert werden."));
    EXPECT_TRUE(recorder->takeSaveFailed());
    EXPECT_EQ(recorder->lastFile(), recording);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(recording));
    EXPECT_EQ(parts(folder).size(), 2);
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + TakeRecovery::fileName));

    // The library offers it as interrupted and rebuilds it from what stayed.
    TakeRecoverer recoverer(ffmpeg);
    ASSERT_EQ(recoverer.interruptedTakes(QFileInfo(folder).path(), std::nullopt), QStringList{folder});
    const LibraryTakeRecovery::Recovered recovered = QCoro::waitFor(recoverer.recover(folder));
    EXPECT_EQ(recovered.movie, recording);
    EXPECT_EQ(recovered.skipped, 0);
    EXPECT_TRUE(parts(folder).isEmpty());
    EXPECT_TRUE(recoverer.interruptedTakes(QFileInfo(folder).path(), std::nullopt).isEmpty());
}

TEST_F(TakeFinish, FailedJoinRevealsTheSegments)
{
    ready();
    recorder->setDidSaveRecording([this](const QString& movie) { saved << movie; });

    start();
    const QString folder = package();
    pause("1.0");
    resume();
    QCoro::waitFor(recorder->stopRecording());
    finishStream("2.0"); // stand-ins that are no movies
    settle(RecorderPhase::ready);
    EXPECT_TRUE(recorder->status().startsWith(
        "Abschnitte konnten nicht verbunden werden. Die Originalabschnitte liegen im Projekt. "));
    EXPECT_TRUE(recorder->takeSaveFailed());
    EXPECT_EQ(revealed, QStringList{folder});
    EXPECT_FALSE(recorder->lastFile());
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(parts(folder).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(folder + "/recording.mp4"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + TakeRecovery::fileName));
}

} // namespace

#include "RecorderFixture.h"

#include <QDir>

using namespace vido;
using namespace vido::test;

namespace {

class RecorderSegments : public RecorderTest {};

TEST_F(RecorderSegments, PauseResumePauseKeepsTheRecordOnDisk)
{
    withInput = true;
    ready();
    start();
    EXPECT_EQ(recorder->status(), "Aufnahme läuft.");
    EXPECT_TRUE(recorder->startedAt());
    const QString folder = package();
    TakeRecovery record = recordOnDisk(folder);
    ASSERT_EQ(record.entries.size(), 1);
    EXPECT_TRUE(record.entries[0].clicks.isEmpty());

    pause("2.0");
    EXPECT_EQ(recorder->status(), "Aufnahme pausiert.");
    EXPECT_DOUBLE_EQ(recorder->completedDuration(), 2.0);
    EXPECT_FALSE(recorder->startedAt());
    EXPECT_TRUE(recorder->segmentStoppedAt());
    record = recordOnDisk(folder);
    ASSERT_EQ(record.entries.size(), 1);
    EXPECT_EQ(record.entries[0].clicks, QList<RecordedClick>({RecordedClick{0.5, 0.1, 0.2, std::nullopt}}));
    EXPECT_EQ(record.entries[0].pointer.size(), 1);
    ASSERT_TRUE(record.entries[0].input);
    EXPECT_TRUE(record.entries[0].input->pointer.isEmpty());

    resume();
    EXPECT_EQ(recordOnDisk(folder).entries.size(), 2);
    EXPECT_TRUE(recorder->isRecording());
    pause("3.0");
    EXPECT_DOUBLE_EQ(recorder->completedDuration(), 5.0);
    record = recordOnDisk(folder);
    ASSERT_EQ(record.entries.size(), 2);
    EXPECT_EQ(record.entries[1].clicks.size(), 1);
    ASSERT_EQ(recorder->segments().size(), 2);
    EXPECT_EQ(recorder->segments()[1].duration, MediaTime(3 * 15360, 15360));
    EXPECT_EQ(capture.streams.size(), 2);
    EXPECT_EQ(inputConfigs.size(), 2);

    // Stop while paused saves without a new capture.
    QCoro::waitFor(recorder->stopRecording());
    EXPECT_EQ(recorder->phase(), RecorderPhase::ready);
    EXPECT_EQ(capture.streams.size(), 2);
    EXPECT_FALSE(recorder->pendingFile());
    EXPECT_DOUBLE_EQ(recorder->completedDuration(), 0);
}

TEST_F(RecorderSegments, RequestsOutsideTheirPhaseAreIgnored)
{
    ready();
    QCoro::waitFor(recorder->startRecording());
    QCoro::waitFor(recorder->togglePause()); // still starting
    QCoro::waitFor(recorder->stopRecording());
    EXPECT_EQ(recorder->phase(), RecorderPhase::starting);
    EXPECT_FALSE(stream()->stopped);
    reportStart();

    QCoro::waitFor(recorder->togglePause());
    EXPECT_EQ(recorder->phase(), RecorderPhase::pausing);
    EXPECT_EQ(recorder->status(), "Aufnahme wird pausiert …");
    QCoro::waitFor(recorder->togglePause()); // a second pause while ending
    QCoro::waitFor(recorder->stopRecording());
    EXPECT_EQ(recorder->phase(), RecorderPhase::pausing);
    // A start report that arrives late changes nothing.
    stream()->events->recordingStarted(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder->status(), "Aufnahme wird pausiert …");
    // The finish completes the segment once; a repeated report finds no stream.
    finishStream("1.5");
    stream()->events->recordingFinished();
    settle(RecorderPhase::paused);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder->segments().size(), 1);
    EXPECT_EQ(recorder->status(), "Aufnahme pausiert.");

    resume();
    QCoro::waitFor(recorder->stopRecording());
    EXPECT_EQ(recorder->status(), "Aufnahme wird gespeichert …");
    finishStream("1.0");
    settle(RecorderPhase::ready);
    // The test's stand-in movies cannot be joined.
    EXPECT_TRUE(recorder->status().startsWith("Abschnitte konnten nicht verbunden werden."));
    EXPECT_TRUE(recorder->takeSaveFailed());
}

TEST_F(RecorderSegments, StopDuringCountdownDoesNothing)
{
    ready();
    recorder->setCountdownEnabled(true);
    auto starting = recorder->startRecording();
    QCoro::waitFor(recorder->stopRecording());
    EXPECT_EQ(recorder->phase(), RecorderPhase::countdown);
    recorder->cancelCountdown();
    QCoro::waitFor(starting);
}

TEST_F(RecorderSegments, FailedSegments)
{
    struct Case {
        const char* name;
        bool earlierSegment;
        bool interrupted;
        bool partialFile;
        RecorderPhase phase;
        QString status;
        bool packageLeft;
        bool saveFailed = true;
    };
    const QString failed = "Aufnahme fehlgeschlagen. Platte voll";
    const Case cases[] = {
        {"after a segment", true, false, true, RecorderPhase::paused,
         failed + " Du kannst die bisherigen Abschnitte mit Stopp speichern.", true},
        // The earlier segment is saved as the take.
        {"after a segment, interrupted", true, true, true, RecorderPhase::ready,
         "Aufnahme unterbrochen und gespeichert. Fenster weg Die Auflösung der Datei konnte nicht geprüft werden.", true,
         false},
        {"first, partial file", false, false, true, RecorderPhase::ready,
         failed + " Eine Teildatei liegt im Aufnahmeordner.", true},
        {"first, nothing written", false, false, false, RecorderPhase::ready, failed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready();
        start();
        if (c.earlierSegment) {
            pause("2.0");
            resume();
        }
        const QString folder = package();
        if (c.partialFile) {
            QFile file(stream()->file);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        if (c.interrupted) {
            stream()->events->streamStopped(Error("Fenster weg"));
        } else {
            stream()->events->recordingFailed(Error("Platte voll"));
        }
        settle(c.phase);
        EXPECT_EQ(recorder->status().toStdString(), c.status.toStdString());
        EXPECT_EQ(recorder->takeSaveFailed(), c.saveFailed);
        EXPECT_EQ(QDir(folder).exists(), c.packageLeft);
        if (c.phase == RecorderPhase::paused) {
            EXPECT_EQ(recorder->segments().size(), 1);
            EXPECT_FALSE(recorder->segmentFile());
            EXPECT_EQ(recordOnDisk(folder).entries.size(), 2);
        }
    }
}

TEST_F(RecorderSegments, UnreadableFirstSegmentLeavesItsFile)
{
    ready();
    start();
    const QString folder = package();
    QCoro::waitFor(recorder->togglePause());
    finishStream("audio");
    settle(RecorderPhase::ready);
    EXPECT_EQ(recorder->status(), "Abschnitt konnte nicht gelesen werden. In diesem Projekt wurde kein lesbarer "
                                  "Videoabschnitt gefunden. Eine Teildatei liegt im Aufnahmeordner.");
    EXPECT_EQ(TakeRecovery::segmentFiles(folder).size(), 1);
}

TEST_F(RecorderSegments, FailedResumeKeepsTheTakePaused)
{
    ready();
    start();
    pause("2.0");
    capture.startError = Error("Kein Bildschirm");
    QCoro::waitFor(recorder->togglePause());
    EXPECT_EQ(recorder->phase(), RecorderPhase::paused);
    EXPECT_EQ(recorder->status(),
              "Fortsetzen fehlgeschlagen. Kein Bildschirm Du kannst die bisherigen Abschnitte mit Stopp speichern.");
    capture.startError.reset();
    resume();
    EXPECT_EQ(recordOnDisk(package()).entries.size(), 3); // the failed start's entry stays
}

TEST_F(RecorderSegments, ResumeKeepsTheFirstSegmentsStream)
{
    withInput = true;
    ready();
    recorder->setEditablePointer(true);
    start();
    EXPECT_TRUE(recorder->recordsPointer());
    const StreamConfiguration first = stream()->configuration;
    EXPECT_FALSE(first.showsCursor); // the editor draws the pointer
    EXPECT_EQ(first.codec, CaptureCodec::h264);
    pause("2.0");
    recorder->setMicrophone(true);
    recorder->setRecordingCodec(RecordingCodec::hevc);
    recorder->setRecordingResolution(RecordingResolution::uhd);
    resume();
    const StreamConfiguration second = stream()->configuration;
    EXPECT_EQ(second.size, first.size);
    EXPECT_EQ(second.codec, first.codec);
    EXPECT_EQ(second.capturesMicrophone, first.capturesMicrophone);

    // The input recorder cannot start on a resume that records the pointer.
    pause("1.0");
    inputWorks = false;
    QCoro::waitFor(recorder->togglePause());
    EXPECT_EQ(recorder->status(), "Fortsetzen fehlgeschlagen. Die Eingabeerfassung konnte nicht fortgesetzt werden. Du "
                                  "kannst die bisherigen Abschnitte mit Stopp speichern.");
}

TEST_F(RecorderSegments, FirstSegmentWithoutInputKeepsThePointerInThePicture)
{
    withInput = true;
    inputWorks = false;
    ready();
    recorder->setEditablePointer(true);
    start();
    EXPECT_FALSE(recorder->recordsPointer());
    EXPECT_TRUE(stream()->configuration.showsCursor);
    EXPECT_EQ(recorder->status(), "Aufnahme läuft. Für diese Quelle sind keine separaten Eingabedaten verfügbar.");
}

} // namespace

#include "RecorderFixture.h"

#include <QDir>
#include <QRegularExpression>


using namespace vido;
using namespace vido::test;

namespace {

class RecorderStart : public RecorderTest {};

TEST_F(RecorderStart, NothingWithoutSourceOrOutsideReady)
{
    Recorder& r = make();
    QCoro::waitFor(r.startRecording());
    EXPECT_EQ(r.phase(), RecorderPhase::ready);
    EXPECT_EQ(r.status(), "Wähle ein Fenster oder einen Bildschirm aus.");

    ready();
    recorder->setPhase(RecorderPhase::loading);
    const QString status = recorder->status();
    QCoro::waitFor(recorder->startRecording());
    EXPECT_EQ(recorder->phase(), RecorderPhase::loading);
    EXPECT_EQ(recorder->status(), status);
    EXPECT_TRUE(capture.streams.isEmpty());
}

TEST_F(RecorderStart, RefusalsReturnToReady)
{
    struct Case {
        const char* name;
        std::function<void(RecorderTest&)> set;
        QString status;
    };
    const Case cases[] = {
        {"microphone",
         [](RecorderTest& t) {
             t.recorder->setMicrophone(true);
             t.permissions.microphone = false;
         },
         "Erlaube den Mikrofonzugriff in den Systemeinstellungen des Desktops oder deaktiviere das Mikrofon."},
        {"camera",
         [](RecorderTest& t) {
             t.recorder->setWebcam(true);
             t.permissions.camera = false;
         },
         "Keine Kamera gefunden: kein Videogerät unter /dev/video* lässt sich öffnen. Schließe eine Kamera an oder "
         "deaktiviere die Webcam."},
        {"teleprompter",
         [](RecorderTest& t) {
             t.recorder->setTeleprompterEnabled(true);
             t.prompter.active = true;
             t.prompter.excludable = false;
         },
         "Wähle den Bildschirm in der BRISKTALLOW-Quellenauswahl, damit der Teleprompter ausgeschlossen werden kann."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        permissions = FakePermissions();
        prompter = FakePrompter();
        ready();
        c.set(*this);
        QCoro::waitFor(recorder->startRecording());
        EXPECT_EQ(recorder->phase(), RecorderPhase::ready);
        EXPECT_EQ(recorder->status(), c.status);
        EXPECT_FALSE(QDir(recorder->folder()).exists());
    }
}

TEST_F(RecorderStart, CountdownThenPackage)
{
    ready();
    recorder->setCountdownEnabled(true);
    recorder->setCaptureZoomClicks(false);
    recorder->setClicks(true);
    QStringList statuses;
    QObject::connect(recorder.get(), &Recorder::statusChanged, [&] { statuses << recorder->status(); });
    prompter.log.clear();
    QCoro::waitFor(recorder->startRecording());

    EXPECT_EQ(sleeps, 3);
    // starting; countdown; 3, 2, 1; no countdown; starting.
    EXPECT_EQ(prompter.log, QStringList({"4 - 0", "hide", "3 - 0", "3 3 0", "3 2 0", "3 1 0", "3 - 0", "4 - 0"}));
    EXPECT_EQ(statuses.count("Aufnahme startet gleich …"), 3);
    EXPECT_EQ(recorder->phase(), RecorderPhase::starting);
    EXPECT_FALSE(recorder->countdown());
    EXPECT_TRUE(recorder->isRecording());

    // The folder was missing and is made; the package is named by the UTC moment.
    const QStringList packages = QDir(recorder->folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(packages.size(), 1);
    static const QRegularExpression name(R"(^BRISKTALLOW-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.\d{3}-[0-9A-F]{8}\.btlive$)");
    EXPECT_TRUE(name.match(packages.first()).hasMatch()) << packages.first().toStdString();
    EXPECT_EQ(recorder->pendingFolder(), recorder->folder() + "/" + packages.first());
    EXPECT_EQ(*recorder->pendingFile(), *recorder->pendingFolder() + "/recording.mp4");

    // Per-take flags and the record with one entry, before the capture reports.
    EXPECT_TRUE(recorder->canShowHUD());
    EXPECT_FALSE(recorder->shouldLevelAudio());
    const TakeRecovery record = recordOnDisk(package());
    EXPECT_FALSE(record.zoom);
    EXPECT_TRUE(record.pulse);
    EXPECT_FALSE(record.device);
    ASSERT_EQ(record.entries.size(), 1);
    EXPECT_EQ(stream()->file, package() + "/.part-" + record.entries[0].token.toString() + ".mp4");
    EXPECT_EQ(stream()->filter, CaptureFilter::excludingApplication(display, QCoreApplication::applicationPid(), {}));
}

TEST_F(RecorderStart, CancelAndRestartWithinTheSecondGivesOnePackage)
{
    ready();
    recorder->setCountdownEnabled(true);
    auto first = recorder->startRecording(); // suspended in its first second
    ASSERT_EQ(recorder->countdown(), 3);
    recorder->setStatus("x");
    recorder->cancelCountdown();
    EXPECT_EQ(recorder->phase(), RecorderPhase::ready);
    EXPECT_FALSE(recorder->countdown());
    EXPECT_EQ(recorder->status(), "Aufnahme abgebrochen. Quelle ausgewählt.");
    QCoro::waitFor(recorder->startRecording());
    QCoro::waitFor(first);
    EXPECT_EQ(QDir(recorder->folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_EQ(capture.streams.size(), 1);

    recorder->cancelCountdown(); // not counting down: nothing
    EXPECT_EQ(recorder->phase(), RecorderPhase::starting);
}

TEST_F(RecorderStart, UnwritableFolderFailsTheStart)
{
    ready();
    fs.failEvery("mkdir", EACCES);
    QCoro::waitFor(recorder->startRecording());
    EXPECT_EQ(recorder->phase(), RecorderPhase::ready);
    EXPECT_TRUE(recorder->status().startsWith("Aufnahme konnte nicht gestartet werden. ")) << recorder->status().toStdString();
    EXPECT_GT(recorder->status().size(), 45);
    EXPECT_TRUE(recorder->takeSaveFailed());
    EXPECT_FALSE(recorder->pendingFile());
}

TEST_F(RecorderStart, PerTakeFlags)
{
    struct Case {
        const char* name;
        bool microphone, systemAudio, level;
        bool editablePointer;
        bool shouldLevel, recordsPointer;
    };
    const Case cases[] = {
        {"no audio", false, false, true, false, false, false},
        {"microphone", true, false, true, false, true, false},
        {"both", true, true, true, true, true, true},
        {"levelling off", false, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready();
        recorder->setMicrophone(c.microphone);
        recorder->setSystemAudio(c.systemAudio);
        recorder->setLevelAudio(c.level);
        recorder->setEditablePointer(c.editablePointer);
        QCoro::waitFor(recorder->startRecording());
        ASSERT_EQ(recorder->phase(), RecorderPhase::starting);
        EXPECT_EQ(recorder->shouldLevelAudio(), c.shouldLevel);
        EXPECT_EQ(recorder->recovery()->editablePointer, c.recordsPointer);
        // No input recorder exists here, so the first segment keeps the
        // pointer in the picture.
        EXPECT_FALSE(recorder->recordsPointer());
        EXPECT_TRUE(stream()->configuration.showsCursor);
        EXPECT_EQ(stream()->configuration.capturesMicrophone, c.microphone);
        EXPECT_EQ(stream()->configuration.capturesAudio, c.systemAudio);
    }
}

} // namespace

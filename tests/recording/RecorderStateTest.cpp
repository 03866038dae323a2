#include "recording/RecordingSettings.h"
#include "RecorderFixture.h"

#include "input/KeyboardPolicy.h"

using namespace vido;
using namespace vido::test;

namespace {

class RecorderState : public RecorderTest {};

TEST_F(RecorderState, FreshInstanceWithoutStoredSettings)
{
    Recorder& r = make();
    EXPECT_EQ(r.phase(), RecorderPhase::ready);
    EXPECT_FALSE(r.countdown());
    EXPECT_TRUE(r.countdownEnabled());
    EXPECT_TRUE(r.recordSteps());
    EXPECT_FALSE(r.recordStepText());
    EXPECT_FALSE(r.teleprompterEnabled());
    EXPECT_EQ(r.keyboardMode(), KeyboardRecordingMode::shortcuts);
    EXPECT_EQ(r.recordingResolution(), RecordingResolution::source);
    EXPECT_EQ(r.recordingCodec(), RecordingCodec::h264);
    EXPECT_EQ(r.framesPerSecond(), 60);
    EXPECT_TRUE(r.cursor());
    EXPECT_FALSE(r.clicks());
    EXPECT_TRUE(r.captureZoomClicks());
    EXPECT_FALSE(r.editablePointer());
    EXPECT_TRUE(r.levelAudio());
    EXPECT_FALSE(r.microphone() || r.webcam() || r.systemAudio());
    EXPECT_TRUE(r.webcamID().isEmpty() && r.microphoneID().isEmpty());
    EXPECT_EQ(r.status(), "Wähle ein Fenster oder einen Bildschirm aus.");
    EXPECT_EQ(r.folder(), dir.filePath("Videos") + "/BRISKTALLOW");
    EXPECT_FALSE(QFileInfo::exists(r.folder()));
    EXPECT_FALSE(r.isRecording() || r.hasSource() || r.pendingFolder());
}

TEST_F(RecorderState, StoredSettingsAreRead)
{
    struct Case {
        const char* key;
        QJsonValue stored;
        std::function<bool(const Recorder&)> check;
    };
    const Case cases[] = {
        {"recordingFrameRate", 24, [](const Recorder& r) { return r.framesPerSecond() == 60; }},
        {"recordingFrameRate", 30, [](const Recorder& r) { return r.framesPerSecond() == 30; }},
        {"recordingCountdown", "no", [](const Recorder& r) { return r.countdownEnabled(); }},
        {"recordingCountdown", false, [](const Recorder& r) { return !r.countdownEnabled(); }},
        {"recordSteps", "false", [](const Recorder& r) { return r.recordSteps(); }},
        {"recordingResolution", "UHD", [](const Recorder& r) { return r.recordingResolution() == RecordingResolution::source; }},
        {"recordingResolution", "uhd", [](const Recorder& r) { return r.recordingResolution() == RecordingResolution::uhd; }},
        {"recordingCodec", "hevc", [](const Recorder& r) { return r.recordingCodec() == RecordingCodec::hevc; }},
        {"keyboardMode", "All", [](const Recorder& r) { return r.keyboardMode() == KeyboardRecordingMode::shortcuts; }},
        {"keyboardMode", "off", [](const Recorder& r) { return r.keyboardMode() == KeyboardRecordingMode::off; }},
        {"TeleprompterEnabled", true, [](const Recorder& r) { return r.teleprompterEnabled(); }},
        {"recordStepText", true, [](const Recorder& r) { return r.recordStepText(); }},
        {"keyboardBlocklist", "a.b", [](const Recorder& r) { return r.keyboardBlocklist() == "a.b"; }},
        {"recordingFolder", "/srv/takes", [](const Recorder& r) { return r.folder() == "/srv/takes"; }},
    };
    for (const Case& c : cases) {
        settings.setValue(c.key, c.stored);
        EXPECT_TRUE(c.check(make())) << c.key << " " << c.stored.toVariant().toString().toStdString();
        settings.remove(c.key);
    }
}

TEST_F(RecorderState, WritesStoreTheSettingAlsoWhenUnchanged)
{
    Recorder& r = make();
    int notified = 0;
    QObject::connect(&r, &Recorder::framesPerSecondChanged, [&] { ++notified; });
    r.setFramesPerSecond(30);
    EXPECT_EQ(settings.integerValue("recordingFrameRate"), 30);
    settings.remove("recordingFrameRate");
    r.setFramesPerSecond(30);
    EXPECT_EQ(settings.integerValue("recordingFrameRate"), 30);
    EXPECT_EQ(notified, 2);

    r.setRecordingCodec(RecordingCodec::h264);
    r.setKeyboardMode(KeyboardRecordingMode::off);
    r.setCountdownEnabled(false);
    EXPECT_EQ(settings.stringValue("recordingCodec"), "h264");
    EXPECT_EQ(settings.stringValue("keyboardMode"), "off");
    EXPECT_EQ(settings.boolValue("recordingCountdown"), false);
    // The folder is stored only by the folder chooser.
    r.setFolder("/elsewhere");
    EXPECT_FALSE(settings.contains("recordingFolder"));
}

TEST_F(RecorderState, PhaseAndCountdownObservers)
{
    Recorder& r = make();
    r.setPhase(RecorderPhase::ready);
    r.setPhase(RecorderPhase::ready);
    r.setCountdown(2);
    EXPECT_EQ(prompter.log, QStringList({"0 - 0", "0 - 0", "0 2 0"}));
}

TEST_F(RecorderState, StartingClearsTheFailedSave)
{
    Recorder& r = make();
    QCoro::waitFor(r.failSegment("Fehler"));
    ASSERT_TRUE(r.takeSaveFailed());
    r.setPhase(RecorderPhase::paused);
    EXPECT_TRUE(r.takeSaveFailed());
    r.setPhase(RecorderPhase::starting);
    EXPECT_FALSE(r.takeSaveFailed());
}

TEST_F(RecorderState, KeyboardAccessGrantedAfterLaunchNeedsRestart)
{
    permissions.keyboard = true;
    Recorder& granted = make();
    granted.refreshInputPermissions();
    EXPECT_FALSE(granted.keyboardAccessNeedsRestart());

    permissions.keyboard = false;
    Recorder& later = make();
    EXPECT_FALSE(later.keyboardAccessNeedsRestart());
    permissions.keyboard = true;
    later.refreshInputPermissions();
    EXPECT_TRUE(later.hasKeyboardAccess());
    EXPECT_TRUE(later.keyboardAccessNeedsRestart());
}

TEST_F(RecorderState, StepTextConsentAsksEveryTimeItIsSwitchedOn)
{
    Recorder& r = make();
    dialogs.answers = {false};
    r.confirmRecordStepText(true);
    EXPECT_FALSE(r.recordStepText());
    EXPECT_FALSE(settings.contains("recordStepText"));

    dialogs.answers = {true};
    r.confirmRecordStepText(true);
    EXPECT_TRUE(r.recordStepText());
    r.confirmRecordStepText(false);
    dialogs.answers = {true};
    r.confirmRecordStepText(true);
    EXPECT_EQ(dialogs.asked.count("Getippten Text in den Schritten speichern?"), 3);
    EXPECT_EQ(settings.boolValue("recordStepText"), true);
}

TEST_F(RecorderState, AllKeysConsentIsAskedUntilGiven)
{
    Recorder& r = make();
    dialogs.answers = {false};
    r.confirmKeyboardMode(KeyboardRecordingMode::all);
    EXPECT_EQ(r.keyboardMode(), KeyboardRecordingMode::shortcuts);
    EXPECT_FALSE(settings.contains("keyboardAllConsent"));

    dialogs.answers = {true};
    r.confirmKeyboardMode(KeyboardRecordingMode::all);
    EXPECT_EQ(r.keyboardMode(), KeyboardRecordingMode::all);
    EXPECT_EQ(settings.boolValue("keyboardAllConsent"), true);

    r.confirmKeyboardMode(KeyboardRecordingMode::off);
    r.confirmKeyboardMode(KeyboardRecordingMode::all);
    EXPECT_EQ(r.keyboardMode(), KeyboardRecordingMode::all);
    EXPECT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(settings.stringValue("keyboardMode"), "all");
}

TEST_F(RecorderState, BlockedApplications)
{
    const QSet<QString>& builtIn = KeyboardPolicy::defaultBlockedBundles();
    EXPECT_EQ(RecordingSettings::blockedBundleIdentifiers(" ,\n\t, "), builtIn);
    const QSet<QString> blocked = RecordingSettings::blockedBundleIdentifiers("Com.Example.A,org.B\norg.c  NET.D");
    EXPECT_EQ(blocked - builtIn, QSet<QString>({"com.example.a", "org.b", "org.c", "net.d"}));
}

TEST_F(RecorderState, DevicesThatWentAwayAreForgotten)
{
    Recorder& r = make();
    capture.devices = {{"mic-1", "Headset"}};
    capture.cameraDevices = {{"/dev/video0", "Kamera"}};
    r.setMicrophoneID("mic-1");
    r.setWebcamID("/dev/video2");
    r.refreshMicrophones();
    r.refreshWebcams();
    EXPECT_EQ(r.microphoneID(), "mic-1");
    EXPECT_EQ(r.webcamID(), "");
    EXPECT_EQ(r.webcams(), capture.cameraDevices);
    capture.devices.clear();
    r.refreshMicrophones();
    EXPECT_TRUE(r.microphones().isEmpty());
    EXPECT_EQ(r.microphoneID(), "");
}

TEST_F(RecorderState, ChoosingTheFolder)
{
    Recorder& r = make();
    const QString before = r.folder();
    r.chooseFolder(); // cancelled
    EXPECT_EQ(r.folder(), before);
    EXPECT_FALSE(settings.contains("recordingFolder"));

    dialogs.folder = dir.filePath("takes");
    r.setPhase(RecorderPhase::recording);
    r.chooseFolder();
    EXPECT_EQ(r.folder(), before);
    r.setPhase(RecorderPhase::ready);
    r.chooseFolder();
    EXPECT_EQ(r.folder(), dir.filePath("takes"));
    EXPECT_EQ(settings.stringValue("recordingFolder"), dir.filePath("takes"));
    EXPECT_EQ(dialogs.asked, QStringList({"Auswählen", "Auswählen"}));
}

TEST_F(RecorderState, SourceRectAndStreamConfiguration)
{
    Recorder& r = make();
    const CaptureDisplay big{"big", QRect(0, 0, 1512, 982)};
    const CaptureFilter displayFilter = CaptureFilter::ofDisplay(big);
    CaptureWindow window;
    window.id = 7;
    window.frame = QRect(10, 10, 400, 300);
    const CaptureFilter windowFilter = CaptureFilter::ofWindow(window);
    r.setRegion(QRectF(0.25, 0.5, 0.5, 0.25));
    EXPECT_EQ(r.sourceRect(displayFilter), QRect(378, 491, 756, 246));
    EXPECT_FALSE(r.sourceRect(windowFilter));
    // Whole points stay whole through the fractions: 7…86 of 1080, not 7…87.
    const CaptureFilter hd = CaptureFilter::ofDisplay({"hd", QRect(0, 0, 1920, 1080)});
    r.setRegion(QRectF(300 / 1920.0, 7 / 1080.0, 900 / 1920.0 - 300 / 1920.0, 86 / 1080.0 - 7 / 1080.0));
    EXPECT_EQ(r.sourceRect(hd), QRect(300, 7, 600, 79));
    r.setRegion(std::nullopt);
    EXPECT_FALSE(r.sourceRect(displayFilter));

    r.setFramesPerSecond(30);
    r.setClicks(true);
    r.setCursor(false);
    r.setMicrophoneID("mic-9");
    StreamConfiguration c = r.makeStreamConfiguration(displayFilter);
    EXPECT_EQ(c.size, QSize(1512, 982));
    EXPECT_EQ(c.framesPerSecond, 30);
    EXPECT_FALSE(c.showsCursor || c.showMouseClicks);
    EXPECT_TRUE(c.microphoneID.isEmpty());
    r.setCursor(true);
    r.setMicrophone(true);
    r.setSystemAudio(true);
    c = r.makeStreamConfiguration(windowFilter);
    EXPECT_TRUE(c.showsCursor && c.showMouseClicks && c.capturesAudio && c.capturesMicrophone);
    EXPECT_EQ(c.microphoneID, "mic-9");
    EXPECT_EQ(c.size, QSize(400, 300));
    EXPECT_FALSE(r.captureSize());
}

TEST_F(RecorderState, SourceDescriptionAndRegion)
{
    Recorder& r = make();
    EXPECT_EQ(r.sourceDescription(), "Keine Quelle ausgewählt");
    r.useSource(CaptureFilter::ofDisplay(display), display, std::nullopt, std::nullopt);
    EXPECT_EQ(r.sourceDescription(), "Bildschirm ausgewählt");
    EXPECT_EQ(r.status(), "Quelle ausgewählt. Bereit zur Aufnahme.");
    EXPECT_EQ(r.captureSize(), QSize(1280, 800));

    QCoro::waitFor(r.beginRegionSelection());
    EXPECT_TRUE(r.selectingRegion());
    ASSERT_TRUE(r.preview());
    EXPECT_EQ(r.preview()->size(), QSize(1280, 800));
    r.setRegionDraft(QRectF(0.1, 0.1, 0.01, 0.5));
    r.confirmRegion();
    EXPECT_TRUE(r.selectingRegion());
    r.setRegionDraft(QRectF(0.1, 0.1, 0.015, 0.015));
    r.confirmRegion();
    EXPECT_FALSE(r.selectingRegion() || r.preview());
    EXPECT_EQ(r.sourceDescription(), "Bildschirmbereich ausgewählt");
    r.clearRegion();
    EXPECT_EQ(r.status(), "Der ganze Bildschirm wird aufgenommen.");

    CaptureWindow window;
    window.frame = QRect(0, 0, 300, 200);
    r.useSource(CaptureFilter::ofWindow(window), std::nullopt, window, std::nullopt);
    EXPECT_EQ(r.sourceDescription(), "Fenster ausgewählt");
    QCoro::waitFor(r.beginRegionSelection());
    EXPECT_FALSE(r.selectingRegion());
}

} // namespace

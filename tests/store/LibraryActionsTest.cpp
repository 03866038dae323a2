#include "app/shell/core/WindowSpecs.h"
#include "input/RecordingShortcut.h"
#include "store/IdleLibraryRecorder.h"
#include "store/LibraryFakes.h"
#include "store/LibraryOpening.h"
#include "store/RecordingHotKeys.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

struct Actions {
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.json")};
    QStringList log;
    FakeLibraryRecorder recorder;
    FakeLibraryEditor editor{log};
    OpenWindow openWindow = [this](WindowId id) { log.append("window " + windowSpec(id).name); };
    LibraryOpening opening{&editor, openWindow, settings};
};

TEST(RecordingHotKeys, TheRecordKeyActsByPhase)
{
    struct Case {
        RecorderPhase phase;
        bool source;
        QStringList log;
        QStringList calls;
    };
    const Case cases[] = {
        {RecorderPhase::ready, false, {"window recorder"}, {}},
        {RecorderPhase::ready, true, {"window recorder"}, {"startRecording"}},
        {RecorderPhase::countdown, true, {}, {"cancelCountdown"}},
        {RecorderPhase::recording, true, {}, {"stopRecording"}},
        {RecorderPhase::paused, true, {}, {"stopRecording"}},
        {RecorderPhase::loading, true, {}, {}},
        {RecorderPhase::choosing, true, {}, {}},
        {RecorderPhase::starting, true, {}, {}},
        {RecorderPhase::pausing, true, {}, {}},
        {RecorderPhase::saving, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.phase));
        Actions t;
        t.recorder.phase_ = c.phase;
        t.recorder.source = c.source;
        RecordingHotKeys::toggleRecording(t.recorder, t.openWindow);
        EXPECT_EQ(t.log, c.log);
        EXPECT_EQ(t.recorder.calls, c.calls);
    }
}

TEST(RecordingHotKeys, InstalledKeysReachTheRecorderInEveryPhase)
{
    Actions t;
    FakeGlobalHotKeys keys;
    RecordingShortcut shortcut(keys, t.settings);
    RecordingHotKeys::install(shortcut, t.recorder, t.openWindow);
    EXPECT_EQ(keys.registered.size(), 2u);
    ASSERT_TRUE(keys.pressed);
    t.recorder.phase_ = RecorderPhase::saving;
    shortcut.perform(2);
    t.recorder.phase_ = RecorderPhase::recording;
    shortcut.perform(1);
    EXPECT_EQ(t.recorder.calls, QStringList({"togglePause", "stopRecording"}));

    // Installing again replaces the handlers; the keys stay registered once.
    FakeLibraryRecorder other;
    RecordingHotKeys::install(shortcut, other, t.openWindow);
    shortcut.perform(2);
    EXPECT_EQ(other.calls, QStringList{"togglePause"});
    EXPECT_EQ(t.recorder.calls.size(), 2);
}

TEST(LibraryOpening, TheEditorWindowComesFirstExceptForTheOpenPanel)
{
    Actions t;
    t.opening.openRecording("/v/A.btlive/recording.mp4");
    t.opening.openProject(QUrl::fromLocalFile("/v/B.btlive"));
    t.opening.openProject(QUrl("https://example.com/C.btlive"));
    t.opening.openExistingVideo();
    t.editor.picks = false;
    t.opening.openExistingVideo();
    t.editor.busy = true;
    t.editor.picks = true;
    t.opening.openExistingVideo();
    EXPECT_EQ(t.log, QStringList({"window editor", "open /v/A.btlive/recording.mp4", "window editor",
                                  "open /v/B.btlive", "openVideo", "window editor", "openVideo", "openVideo"}));

    // Without an editor session only the window opens.
    t.log.clear();
    LibraryOpening windowOnly(nullptr, t.openWindow, t.settings);
    windowOnly.openRecording("/v/A.btlive/recording.mp4");
    windowOnly.openExistingVideo();
    EXPECT_EQ(t.log, QStringList{"window editor"});
}

TEST(LibraryOpening, ASavedTakeStartsTheFollowUpsTheUserAskedFor)
{
    struct Case {
        const char* name;
        bool privacy, transcribe, opens;
        int audioTracks;
        QStringList followUps;
    };
    const Case cases[] = {
        {"neither", false, false, true, 1, {}},
        {"both, scan first", true, true, true, 1, {"privacyScan", "showTranscript", "transcribe de-DE 1"}},
        {"no sound, no transcript", true, true, true, 0, {"privacyScan"}},
        {"take did not open", true, true, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actions t;
        t.settings.setBool("AutoPrivacyScan", c.privacy);
        t.settings.setBool("AutoTranscribe", c.transcribe);
        t.editor.opens = c.opens;
        t.editor.audioTracks = c.audioTracks;
        t.opening.openSavedTake("/v/T.btlive/recording.mp4");
        EXPECT_EQ(t.log, QStringList({"window editor", "open /v/T.btlive/recording.mp4"}) + c.followUps);
    }
}

TEST(IdleLibraryRecorder, TheFolderComesFromTheSettingElseTheVideosFolder)
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("settings.json")};
    IdleLibraryRecorder recorder(settings);
    EXPECT_EQ(recorder.folder(),
              QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + "/BRISKTALLOW");
    settings.setString("recordingFolder", "/data/Aufnahmen");
    EXPECT_EQ(recorder.folder(), "/data/Aufnahmen");
    EXPECT_TRUE(recorder.isReady());
    EXPECT_EQ(recorder.phase(), RecorderPhase::ready);
}

} // namespace
} // namespace vido::test

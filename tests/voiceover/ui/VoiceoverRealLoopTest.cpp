#include "voiceover/ui/VoiceoverLane.h"
#include "voiceover/ui/VoiceoverSheet.h"

#include "audio/engine/mix/EngineInstalled.h"
#include "commands/CommandIds.h"
#include "commands/CommandRegistry.h"
#include "editor/session/RealLoopTake.h"
#include "editor/timeline/EditorTimeline.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "store/ProjectSave.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tts/EspeakSynthesizer.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

// The level in dBFS of everything in the preview between two times.
double voiceoverLoopLevel(const FakePlayer& player, double from, double to)
{
    const std::vector<float> sound = heardSound(player, from, to);
    double sum = 0;
    for (const float sample : sound)
        sum += double(sample) * sample;
    return 10 * std::log10(std::max(sum / double(std::max<size_t>(sound.size(), 1)), 1e-18));
}

// The editor window's view with the voiceover sheet and row as main.cpp puts
// them together, on the real preview and audio engine and real espeak-ng: a
// line spoken from the menu's command is one block heard over the muted take,
// and one undo takes it away again.
TEST(VoiceoverRealLoop, ALineFromTheMenuIsABlockHeardInThePreviewAndUndoneInOneStep)
{
    const EngineInstalled engine;
    QTemporaryDir dir;
    RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=8", "-f", "lavfi", "-i",
                          "sine=frequency=60:sample_rate=48000:duration=8,pan=stereo|c0=c0|c1=c0", "-map", "0:v",
                          "-map", "1:a", "-c:v", "libx264", "-c:a", "aac", "-b:a", "192k", "-shortest"}))
        << session.status().toStdString();
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, session);
    CommandRegistry registry;
    registerEditorCommands(registry, session, preview, [](WindowId) {});
    EditorWindowServices services;
    services.parts.commands = &registry;
    services.parts.voiceover = [](EditorSession& s, QWidget* parent) -> QDialog* {
        return new VoiceoverSheet(s, std::make_shared<tts::EspeakSynthesizer>(), parent);
    };
    services.parts.timeline = [](EditorSession& s, QWidget* parent) -> QWidget* {
        EditorTimelineServices rows;
        rows.voiceover = [](EditorSession& editor, QWidget* row) -> TimelineLaneView* {
            return new VoiceoverLane(editor, row);
        };
        return new EditorTimeline(s, std::move(rows), parent);
    };
    QWidget window;
    auto* view = new EditorView(session, preview, std::move(services), &window);
    window.resize(1360, 850);
    view->resize(1360, 850);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const double take = heardDB(*loop.player, 60, 1.2, 2.2);
    ASSERT_GT(take, -20);

    session.setPosition(1);
    ASSERT_TRUE(registry.run(CommandIds::newVoiceover));
    // The sheet goes once it closed.
    QPointer<VoiceoverSheet> sheet;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = window.findChild<VoiceoverSheet*>();
        return sheet && sheet->isVisible();
    }));
    // The take falls silent under clips: one step of its own.
    const int mute = sheet->originalPicker()->findData(int(VoiceoverOriginal::mute));
    ASSERT_GE(mute, 0);
    sheet->originalPicker()->setCurrentIndex(mute);
    emit sheet->originalPicker()->activated(mute);
    ASSERT_EQ(session.project().voiceoverOriginal, VoiceoverOriginal::mute);
    const qsizetype before = session.undoStack().size();

    QTest::keyClicks(sheet->scriptEditor(), QStringLiteral("Hallo zusammen, das ist ein Test."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->generateButton()->isEnabled(); }));
    ASSERT_TRUE(loop.heardAfter([&] { QTest::mouseClick(sheet->generateButton(), Qt::LeftButton); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet || !sheet->isVisible(); }, 30000));
    ASSERT_EQ(session.project().voiceovers.value_or(QList<VoiceoverClip>()).size(), 1);
    const VoiceoverClip clip = session.project().voiceovers->at(0);
    EXPECT_DOUBLE_EQ(clip.start, 1);
    ASSERT_GT(clip.length, 1);
    EXPECT_EQ(session.undoStack().size(), before + 1);

    // The row may go with its last clip.
    QPointer<VoiceoverLane> lane = window.findChild<VoiceoverLane*>();
    ASSERT_NE(lane, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->isVisible() && lane->blocks().size() == 1; }));
    // The voice is heard where the take is muted beneath it.
    const double from = clip.start + 0.2;
    const double to = std::min(clip.end(), 7.0) - 0.2;
    EXPECT_LT(heardDB(*loop.player, 60, from, to), take - 40);
    EXPECT_GT(voiceoverLoopLevel(*loop.player, from, to), -40);

    ASSERT_TRUE(loop.heardAfter([&] { session.undo(); }));
    EXPECT_TRUE(session.project().voiceovers.value_or(QList<VoiceoverClip>()).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lane || lane->blocks().isEmpty(); }));
    EXPECT_NEAR(heardDB(*loop.player, 60, from, to), take, 0.5);
}

// Two loose movies that differ only in their extension keep their clips in
// one folder, each with its own project: opening one keeps what the other's
// saved project names, and the other opens again without a word.
TEST(VoiceoverRealLoop, MoviesSharingAClipFolderKeepEachOthersClips)
{
    const EngineInstalled engine;
    QTemporaryDir dir;
    RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    const QString mp4 = dir.filePath(QStringLiteral("Demo.mp4"));
    const QString mov = dir.filePath(QStringLiteral("Demo.mov"));
    for (const QString& movie : {mp4, mov})
        ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=4", "-f", "lavfi", "-i",
                               "sine=frequency=60:sample_rate=48000:duration=4", "-c:v", "libx264", "-c:a", "aac",
                               "-shortest", movie}));
    ASSERT_EQ(VoiceoverClip::audioFolder(mp4), VoiceoverClip::audioFolder(mov));
    ASSERT_TRUE(QDir().mkpath(VoiceoverClip::audioFolder(mp4)));
    QList<VoiceoverClip> clips;
    for (int i = 0; i < 3; ++i) {
        const VoiceoverClip clip{.id = Uuid::create(), .audioID = Uuid::create(),
                                 .script = QStringLiteral("Absatz %1").arg(i + 1), .start = double(i),
                                 .length = 0.5, .duration = 0.5};
        ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=0.5", "-f",
                               "caf", clip.audioURL(mp4)}));
        clips.append(clip);
    }
    EditingProject voiced;
    voiced.voiceovers = clips;
    ProjectMetadata::save(voiced, mp4);
    ProjectMetadata::save(EditingProject(), mov);
    const auto clipFiles = [&] {
        return QDir(VoiceoverClip::audioFolder(mp4)).entryList(QDir::Files).size();
    };

    QCoro::waitFor(session.open(mov));
    ASSERT_EQ(session.url(), mov) << session.status().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loop.settled(); }, 60000));
    EXPECT_EQ(clipFiles(), 3);

    QCoro::waitFor(session.open(mp4));
    ASSERT_EQ(session.url(), mp4) << session.status().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loop.settled(); }, 60000));
    EXPECT_EQ(clipFiles(), 3);
    EXPECT_EQ(session.project().voiceovers.value_or(QList<VoiceoverClip>()).size(), 3);
    EXPECT_FALSE(session.status().contains(QStringLiteral("konnte nicht"))) << session.status().toStdString();
}

} // namespace
} // namespace vido::test

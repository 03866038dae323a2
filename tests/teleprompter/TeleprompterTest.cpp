#include "teleprompter/Teleprompter.h"

#include "teleprompter/PrompterFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vido {
namespace {

using Phase = RecorderPhase;

TEST(Teleprompter, SettingsDefaultsAndStoredValuesOfTheWrongKind)
{
    Prompter p;
    Teleprompter& t = p.make();
    EXPECT_EQ(t.mode(), PromptMode::manual);
    EXPECT_EQ(t.source(), ProjectScripts::Source::teleprompter);
    EXPECT_EQ(std::tuple(t.wordsPerMinute(), t.fontSize(), t.width(), t.spacing(), t.marker(), t.mirrored()),
              std::tuple(145.0, 28.0, 500.0, 11.0, 0.42, false));
    EXPECT_EQ(t.language(), "de-DE");

    p.settings.setString("PromptMode", "voice");
    p.settings.setString("PromptWPM", "schnell");
    p.settings.setString("PromptSource", "notes");
    EXPECT_EQ(p.make().mode(), PromptMode::voice);
    EXPECT_EQ(p.prompt->wordsPerMinute(), 145);
    EXPECT_EQ(p.prompt->source(), ProjectScripts::Source::notes);
    p.settings.setString("PromptMode", "Voice");
    EXPECT_EQ(p.make().mode(), PromptMode::manual);
    p.prompt->setFontSize(30);
    EXPECT_EQ(p.settings.doubleValue("PromptFontSize"), 30);
}

TEST(Teleprompter, AnEmptySelectedScriptLeavesTheTakeInactive)
{
    Prompter p;
    Teleprompter& t = p.make();
    t.beginTake({.teleprompter = {}, .notes = "Notizen", .voiceover = {}});
    EXPECT_FALSE(t.activeTake());
    EXPECT_TRUE(p.keys.registered.empty());
    p.phase(Phase::recording);
    EXPECT_TRUE(p.panelLog.isEmpty());
}

TEST(Teleprompter, PhasesShowThePanelAndDriveTheMovement)
{
    Prompter p;
    Teleprompter& t = p.make();
    t.beginTake(Prompter::script("eins zwei drei"));
    EXPECT_TRUE(t.activeTake());
    EXPECT_EQ(p.keys.registered.count(3) + p.keys.registered.count(4) + p.keys.registered.count(5), 3u);

    p.phase(Phase::countdown, false, 3);
    EXPECT_EQ(p.panelLog, (QStringList{"place", "show"}));
    EXPECT_EQ(t.driver(), PromptMode::manual);
    EXPECT_EQ(t.countdown(), 3);
    p.phase(Phase::starting, false);
    EXPECT_TRUE(t.shouldRun()); // straight from the countdown
    p.phase(Phase::recording, false);
    EXPECT_FALSE(t.shouldRun());
    EXPECT_EQ(p.panelLog.last(), "hide");
    EXPECT_FALSE(t.driver());
    p.phase(Phase::recording, true);
    EXPECT_TRUE(t.driver());
    p.phase(Phase::pausing);
    EXPECT_FALSE(t.driver());
    p.phase(Phase::paused);
    p.phase(Phase::starting);
    EXPECT_FALSE(t.shouldRun()); // not after a countdown
    p.phase(Phase::recording);
    EXPECT_TRUE(t.driver());
    EXPECT_EQ(t.panelWindowNumber(), 9u);

    p.phase(Phase::saving);
    EXPECT_FALSE(t.activeTake());
    EXPECT_FALSE(t.driver());
    EXPECT_EQ(p.keys.registered.count(3), 0u);
    EXPECT_FALSE(p.shortcuts.promptAction);

    // A cancelled countdown ends the take as well.
    t.beginTake(Prompter::script("eins"));
    p.phase(Phase::countdown, false, 3);
    p.phase(Phase::ready);
    EXPECT_FALSE(t.activeTake());
}

TEST(Teleprompter, ShortcutsChangeTheSpeedWithinLimitsAndPause)
{
    Prompter p;
    Teleprompter& t = p.make();
    t.setMode(PromptMode::voice);
    t.beginTake(Prompter::script("eins zwei drei vier"));
    p.phase(Phase::recording);
    ASSERT_TRUE(p.shortcuts.promptAction);
    t.setWordsPerMinute(315);
    p.shortcuts.promptAction(PromptShortcut::faster);
    EXPECT_EQ(t.wordsPerMinute(), 320);
    p.shortcuts.promptAction(PromptShortcut::faster);
    EXPECT_EQ(t.wordsPerMinute(), 320);
    t.setWordsPerMinute(65);
    p.shortcuts.promptAction(PromptShortcut::slower);
    EXPECT_EQ(t.wordsPerMinute(), 60);
    EXPECT_EQ(p.settings.doubleValue("PromptWPM"), 60);

    p.speech.result("eins zwei", true, true);
    EXPECT_EQ(t.word(), 2);
    p.shortcuts.promptAction(PromptShortcut::pause);
    EXPECT_TRUE(t.held());
    EXPECT_EQ(p.speech.log, (QStringList{"start de-DE", "stop"}));
    p.speech.result("drei", true, true); // after stopping: ignored
    EXPECT_EQ(t.word(), 2);
    p.shortcuts.promptAction(PromptShortcut::pause);
    EXPECT_EQ(p.speech.log.last(), "start de-DE");
    EXPECT_EQ(t.follower().position, 2);
}

TEST(Teleprompter, VoiceResultsMoveTheWordAndDeviationsShowTheNote)
{
    Prompter p;
    Teleprompter& t = p.make();
    t.setMode(PromptMode::voice);
    t.beginTake(Prompter::script("Hallo Welt wie geht es"));
    p.phase(Phase::recording);
    p.speech.result("Hallo Welt wie", false, true);
    EXPECT_EQ(t.word(), 2);
    p.speech.result("a b c d e f g", true, true);
    EXPECT_EQ(t.note(), "Abweichung erkannt · warte auf die nächste passende Zeile");
    p.speech.result("wie", true, true);
    EXPECT_FALSE(t.note());
    EXPECT_EQ(t.word(), 3);
    p.speech.failed("kaputt");
    EXPECT_EQ(t.note(), "kaputt");
}

TEST(Teleprompter, TheRunnerAdvancesByMeasuredTimeAndStopsAtTheEnd)
{
    Prompter p;
    Teleprompter& t = p.make();
    t.setMode(PromptMode::automatic);
    QStringList words;
    for (int i = 0; i < 30; ++i)
        words.append("w" + QString::number(i));
    t.beginTake(Prompter::script(words.join(' ')));
    p.phase(Phase::recording);
    QSignalSpy moved(&t, &Teleprompter::wordChanged);
    p.now += 10; // 145 words a minute: 24.17 words
    ASSERT_TRUE(moved.wait());
    EXPECT_EQ(t.word(), 24);
    p.now += 10;
    ASSERT_TRUE(moved.wait());
    EXPECT_EQ(t.word(), 30);

    // A runner that finds itself not wanted ends and clears the driver.
    t.setHeld(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.driver(); }));
}

TEST(Teleprompter, LinesLayOutAndMoveByLines)
{
    const auto measure = [](const QString& text) { return 10.0 * double(text.size()); };
    const QList<PromptLine> lines = PromptLayout::layoutLines("Null eins.\n\nzwei drei vier fünf sechs sieben\n— acht", measure, 200);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], (PromptLine{"Null eins.", 0, 0}));
    EXPECT_EQ(lines[1], (PromptLine{"zwei drei vier fünf", 2, 1}));
    EXPECT_EQ(lines[2], (PromptLine{"sechs sieben", 6, 2}));
    EXPECT_EQ(lines[3], (PromptLine{"— acht", 8, 3})); // the dash counts no word
    EXPECT_EQ(PromptLayout::layoutLines("Donaudampfschifffahrtsgesellschaft", measure, 50).size(), 1);
    EXPECT_EQ(PromptLayout::lineIndex(5, lines), 1);
    EXPECT_EQ(PromptLayout::lineIndex(6, lines), 2);
    EXPECT_EQ(PromptLayout::lineIndex(0, {}), 0);
    // Equal first words: the later line counts.
    EXPECT_EQ(PromptLayout::lineIndex(3, {PromptLine{"a", 0, 0}, PromptLine{"—", 3, 1}, PromptLine{"b", 3, 2}}), 2);

    Prompter p;
    Teleprompter& t = p.make();
    t.setWidth(240); // 200 after the side insets
    t.beginTake(Prompter::script("Null eins.\n\nzwei drei vier fünf sechs sieben\n— acht"));
    EXPECT_EQ(t.lines(), lines);
    t.moveLines(-1);
    EXPECT_EQ(t.word(), 0);
    for (int i = 0; i < 5; ++i)
        t.moveLines(1);
    EXPECT_EQ(t.word(), 8);
}

TEST(Teleprompter, PreviewOnlyWhileTheRecorderIsReady)
{
    Prompter p;
    Teleprompter& t = p.make();
    p.recorderPhase = Phase::recording;
    t.preview(Prompter::script("Text"));
    EXPECT_TRUE(t.text().isEmpty());
    p.recorderPhase = Phase::ready;
    t.preview(Prompter::script("Text"));
    EXPECT_EQ(t.text(), "Text");
    EXPECT_EQ(p.panelLog, (QStringList{"place", "key"}));
    EXPECT_FALSE(t.shouldRun());
    t.setWidth(600);
    EXPECT_EQ(p.panelLog.last(), "place");
}

TEST(Teleprompter, WindowListsWithThePanelAreRefused)
{
    EXPECT_FALSE(RecorderTeleprompter::windowsWithoutPanel({5, 9}, 9));
    EXPECT_TRUE(RecorderTeleprompter::windowsWithoutPanel({5}, 9));
    EXPECT_TRUE(RecorderTeleprompter::windowsWithoutPanel({5}, std::nullopt));
    EXPECT_FALSE(RecorderTeleprompter::windowsWithoutPanel({}, 9));
}

} // namespace
} // namespace vido

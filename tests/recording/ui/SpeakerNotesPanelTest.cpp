#include "recording/RecorderFixture.h"
#include "recording/ui/SpeakerNotesPanel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace vido::test {
namespace {

class SpeakerNotesPanelTest : public RecorderTest {
public:
    SpeakerNotesPanel notes;

    static int panels()
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->windowTitle() == "Sprechernotizen";
        return count;
    }
};

TEST_F(SpeakerNotesPanelTest, ShowsOnlyWhenReadyOrOverAShieldedTakeAndOnce)
{
    make();
    notes.attach(*recorder);
    for (RecorderPhase phase : {RecorderPhase::countdown, RecorderPhase::choosing, RecorderPhase::saving}) {
        recorder->setPhase(phase);
        notes.show();
        EXPECT_EQ(notes.panel(), nullptr) << int(phase);
    }
    recorder->setPhase(RecorderPhase::ready);
    notes.show();
    ASSERT_NE(notes.panel(), nullptr);
    QWidget* panel = notes.panel();
    notes.show();
    EXPECT_EQ(notes.panel(), panel);
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(notes.isVisible());
    EXPECT_EQ(panel->size(), QSize(360, 255));
    EXPECT_EQ(panel->minimumSize(), QSize(240, 150));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(notes.editor()->accessibleName(), "Sprechernotizen");
    EXPECT_EQ(notes.editor()->font().pixelSize(), 16);

    panel->showMinimized();
    EXPECT_FALSE(notes.isVisible());
    panel->close(); // closing hides; the panel stays for the next showing
    EXPECT_FALSE(notes.isVisible());
    notes.show();
    EXPECT_EQ(notes.panel(), panel);
    EXPECT_TRUE(notes.isVisible());
}

TEST_F(SpeakerNotesPanelTest, EachKeystrokeWritesTheDraftOnceAndDraftsComeBack)
{
    ready();
    notes.attach(*recorder);
    recorder->setScriptDraft(ProjectScripts{.teleprompter = "T", .notes = "Hi", .voiceover = "V"});
    notes.show();
    EXPECT_EQ(notes.editor()->toPlainText(), "Hi");
    notes.editor()->moveCursor(QTextCursor::End);
    QSignalSpy writes(recorder.get(), &Recorder::scriptDraftChanged);
    QTest::keyClicks(notes.editor(), "!?");
    EXPECT_EQ(writes.size(), 2);
    EXPECT_EQ(recorder->scriptDraft(), (ProjectScripts{.teleprompter = "T", .notes = "Hi!?", .voiceover = "V"}));
    EXPECT_EQ(notes.editor()->textCursor().position(), 4); // no echo reset the text

    recorder->setScriptDraft(ProjectScripts{.teleprompter = {}, .notes = "Von außen", .voiceover = {}});
    EXPECT_EQ(notes.editor()->toPlainText(), "Von außen");

    // In a take only while the capture keeps our windows out.
    notes.panel()->close();
    start();
    ASSERT_TRUE(recorder->canShowHUD());
    notes.show();
    EXPECT_TRUE(notes.isVisible());
}

} // namespace
} // namespace vido::test

#include "audio/workshop/AudioLegacyFlowControl.h"

#include "editor/session/SessionEditFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace vido::test {
namespace {

using LegacyFlow = SessionEdits;

const QString track = QStringLiteral("recording-0");

AudioTrackEdits flagged(bool withEffect)
{
    AudioTrackEdits edits;
    edits.gain = 1.5;
    edits.envelope = {GainPoint{}};
    if (withEffect)
        edits.effects = {AudioEffect(CompressorEffect{})};
    edits.legacyPreChainAutomation = true;
    return edits;
}

TEST_F(LegacyFlow, OnlyAFlaggedTrackShowsTheNotice)
{
    struct Case {
        const char* name;
        std::optional<std::optional<bool>> flag; // none: the track has no edits
        bool shown;
    };
    for (const Case& c : QList<Case>{{"no edits", std::nullopt, false},
                                     {"no flag", std::optional<bool>(), false},
                                     {"false", false, false},
                                     {"true", true, true}}) {
        SCOPED_TRACE(c.name);
        installChanged([&](EditingProject& p) {
            p.audioEdits.reset();
            if (c.flag) {
                AudioTrackEdits edits;
                edits.legacyPreChainAutomation = *c.flag;
                p.audioEdits = AudioEdits({{track, edits}});
            }
        });
        AudioLegacyFlowControl control(session, track);
        EXPECT_EQ(!control.isHidden(), c.shown);
        EXPECT_EQ(control.findChild<QLabel*>()->text(), QStringLiteral("Bisheriger Signalfluss für diese Spur"));
        EXPECT_EQ(control.switchButton()->text(), QStringLiteral("Auf neuen Signalfluss umstellen"));
    }
}

// With or without an active effect, the switch only removes the flag; undo
// brings it and the notice back.
TEST_F(LegacyFlow, TheSwitchRemovesTheFlagInOneUndoStep)
{
    for (bool withEffect : {true, false}) {
        SCOPED_TRACE(withEffect ? "with effect" : "without effect");
        const AudioTrackEdits stored = flagged(withEffect);
        installChanged([&](EditingProject& p) { p.audioEdits = AudioEdits({{track, stored}}); });
        AudioLegacyFlowControl control(session, track);
        ASSERT_FALSE(control.isHidden());

        QTest::mouseClick(control.switchButton(), Qt::LeftButton);
        AudioTrackEdits expected = stored;
        expected.legacyPreChainAutomation = std::nullopt;
        EXPECT_EQ(session.project().trackEdits(track), expected);
        EXPECT_EQ(session.undoStack().size(), 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(control.isHidden());

        session.undo();
        QCoreApplication::processEvents();
        EXPECT_EQ(session.project().trackEdits(track), stored);
        EXPECT_FALSE(control.isHidden());
    }
}

} // namespace
} // namespace vido::test

#include "editor/timeline/TimelineKeyboardChips.h"

#include "editor/session/SessionFixture.h"
#include "editor/timeline/ActionTitled.h"
#include "platform/input/KeyCodes.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

RecordedInputEvent laneKeyDown(double seconds, int64_t code, uint64_t modifiers)
{
    RecordedInputEvent event;
    event.seconds = seconds;
    event.kind = RecordedInputEvent::Kind::keyDown;
    event.code = code;
    event.modifiers = modifiers;
    event.layoutID = QStringLiteral("de");
    return event;
}

// Ctrl+S twice at 1 s, a typed letter at 5 s, on a 10 s lane 1000 pt wide.
struct ChipsRig {
    SessionRig rig;
    EditorSession& session = *rig;
    std::unique_ptr<TimelineKeyboardChips> chips;

    ChipsRig()
    {
        session.setUrl(QStringLiteral("/nowhere/a.mp4"));
        session.setDuration(10);
        EditingProject project;
        InputRecording input;
        input.keyboardMode = KeyboardRecordingMode::all;
        input.events = {laneKeyDown(1, 1, ModifierFlag::control), laneKeyDown(1, 1, ModifierFlag::control), laneKeyDown(5, 0, 0)};
        project.input = input;
        session.setApplyingHistory(true);
        session.setProject(project);
        session.setApplyingHistory(false);
        chips = std::make_unique<TimelineKeyboardChips>(session);
        chips->resize(1000, 24);
        chips->show();
        EXPECT_TRUE(spinUntil([&] { return chips->times().size() == 3; }));
    }
};

} // namespace

TEST(TimelineKeyboardChips, ChipsSeekOnTapAndTheMenuActsNearThePlayhead)
{
    ChipsRig lane;
    TimelineKeyboardChips& chips = *lane.chips;
    EXPECT_EQ(chips.accessibleName(), QStringLiteral("Aufgezeichnete Tastenkürzel"));
    ASSERT_EQ(chips.chips().size(), 2);
    EXPECT_EQ(chips.chips()[0].label, QStringLiteral("⌃  S"));
    const QImage drawn = chips.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(101 * drawn.width() / 1000, drawn.height() / 2 - 6), Theme::control)
        << "the chip's background starts at its time";

    QTest::mouseClick(&chips, Qt::LeftButton, {}, QPoint(480, 12));
    EXPECT_EQ(lane.rig.player->seeks, QList<double>{5}) << "to the typed letter, which has no chip";

    lane.session.setPosition(9);
    const QList<QAction*> far = chips.menuActions();
    EXPECT_FALSE(actionTitled(far, QStringLiteral("Taste an Abspielposition löschen"))->isEnabled()) << "400 pt away";
    EXPECT_TRUE(actionTitled(far, QStringLiteral("Taste an Abspielposition ausblenden"))->isEnabled());

    const int runs = chips.runsStarted();
    lane.session.setPosition(1.1);
    actionTitled(chips.menuActions(), QStringLiteral("Taste an Abspielposition ausblenden"))->trigger();
    EXPECT_EQ(lane.session.project().hiddenKeys, QList<double>{1}) << "one time hides both presses";
    QTest::qWait(1);
    EXPECT_EQ(chips.runsStarted(), runs) << "hiding only redraws";

    lane.session.setPosition(5.2);
    QAction* remove = actionTitled(chips.menuActions(), QStringLiteral("Taste an Abspielposition löschen"));
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(lane.session.project().input->events.size(), 2);
    QTest::qWait(1);
    EXPECT_EQ(chips.runsStarted(), runs + 1) << "a new event count";
    EXPECT_TRUE(spinUntil([&] { return chips.times().size() == 2; }));

    lane.session.setUrl(QStringLiteral("/nowhere/b.mp4"));
    QTest::qWait(1);
    EXPECT_EQ(chips.runsStarted(), runs + 2);
}

TEST(TimelineKeyboardChips, WithoutRecordedInputTheMenuIsEmpty)
{
    SessionRig rig;
    rig->setDuration(10);
    TimelineKeyboardChips chips(*rig);
    chips.resize(1000, 24);
    QTest::qWait(20);
    EXPECT_TRUE(chips.menuActions().isEmpty());
    QTest::mouseClick(&chips, Qt::LeftButton, {}, QPoint(480, 12));
    EXPECT_TRUE(rig.player->seeks.isEmpty());
}

#include "audio/engine/analysis/AudioOverviewReader.h"
#include "audio/session/AudioAnalysisPart.h"
#include "commands/CommandIds.h"
#include "commands/ui/PlainKeyFilter.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorTrimControls.h"
#include "editor/window/SectionsPopover.h"
#include "editor/window/SilencePopover.h"
#include "editor/window/TimelineHeightHandle.h"
#include "editor/window/TrimControlRules.h"
#include "platform/settings/SettingsStore.h"
#include "support/media/MediaFixtures.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QAction>
#include <QSlider>
#include <QProgressBar>
#include <QTest>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::SessionRig;
using test::spinUntil;
using Pause = AudioOverview::Pause;
using namespace TrimControlRules;

// Stands in for the timeline: takes the scale the way the real one does.
class ScaleProbe : public QWidget {
    Q_OBJECT
public:
    double scale = 1;
    Q_INVOKABLE void setScale(double value) { scale = value; }
};

TEST(TrimControlRulesTest, WhenTheKeysActAndSWouldSplit)
{
    const KeyState open{.projectOpen = true, .inPoint = 0, .position = 5, .effectiveOutPoint = 10, .minimumSpan = 0.05};
    const auto with = [&](auto change) {
        KeyState state = open;
        change(state);
        return state;
    };
    const struct {
        const char* name;
        KeyState state;
        bool active;
        bool splits;
    } cases[] = {
        {"split", open, true, true},
        {"split too near the in point", with([](KeyState& s) { s.position = 0.05; }), true, false},
        {"split too near the out point", with([](KeyState& s) { s.position = 9.95; }), true, false},
        {"no project", with([](KeyState& s) { s.projectOpen = false; }), false, true},
        {"busy", with([](KeyState& s) { s.busy = true; }), false, true},
        {"placing", with([](KeyState& s) { s.placing = true; }), false, true},
        {"palette", with([](KeyState& s) { s.showingCommands = true; }), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keysActive(c.state), c.active);
        EXPECT_EQ(canSplit(c.state), c.splits);
    }
}

TEST(TrimControlRulesTest, SilenceListAndTempoTexts)
{
    EXPECT_EQ(silenceState(true, QStringLiteral("x"), 3), SilenceState::analysing);
    EXPECT_EQ(silenceState(false, QStringLiteral("x"), 3), SilenceState::failed);
    EXPECT_EQ(silenceState(false, std::nullopt, 3), SilenceState::suggestions);
    EXPECT_EQ(silenceState(false, std::nullopt, 0), SilenceState::none);
    EXPECT_EQ(silenceListHeight(1), 39);
    EXPECT_EQ(silenceListHeight(6), 234);
    EXPECT_EQ(silenceListHeight(7), 252);
    EXPECT_EQ(silenceListHeight(500), 252);
    EXPECT_EQ(tempoText(1.5), QStringLiteral("1,50×"));
    EXPECT_EQ(tempoSliderValue(1), 20);
    EXPECT_EQ(tempoSliderValue(9), tempoSliderMaximum);
    EXPECT_EQ(tempoSliderValue(NAN), 20);
    EXPECT_DOUBLE_EQ(tempoOfSliderValue(tempoSliderMinimum), 0.25);
    EXPECT_DOUBLE_EQ(tempoOfSliderValue(tempoSliderMaximum), 4);
}

class TrimControlsTest : public ::testing::Test {
protected:
    TrimControlsTest()
    {
        session().setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        session().setDuration(10);
        session().setAudioTrackCount(1);
        registerEditorCommands(commands_, session(), preview_, [](WindowId) {});
        qApp->installEventFilter(&keys_);
        EditorViewParts parts;
        parts.timeline = [this](EditorSession&, QWidget*) -> QWidget* { return probe_ = new ScaleProbe; };
        parts.commands = &commands_;
        controls_ = std::make_unique<EditorTrimControls>(session(), parts);
        controls_->resize(1100, 296);
        controls_->show();
    }
    ~TrimControlsTest() override { qApp->removeEventFilter(&keys_); }

    // A plain key pressed in the controls' window; true when it ran a command.
    bool press(Qt::Key key)
    {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return keys_.offer(controls_.get(), controls_.get(), event);
    }

    EditorSession& session() { return *rig_; }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // A drag on the handle in global positions, from y 0 by each offset in turn.
    void drag(const QList<int>& offsets)
    {
        TimelineHeightHandle* handle = controls_->handle();
        const QPointF start(10, 5);
        const QPointF global = handle->mapToGlobal(start);
        QMouseEvent press(QEvent::MouseButtonPress, start, global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(handle, &press);
        for (const int offset : offsets) {
            QMouseEvent move(QEvent::MouseMove, start, global + QPointF(0, offset), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(handle, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, start, global, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(handle, &release);
    }
    template <class T = QAbstractButton> T* button(const QString& name)
    {
        return controls_->findChild<T*>(name);
    }

    SessionRig rig_;
    QTemporaryDir dir_;
    SettingsStore settings_{dir_.filePath(QStringLiteral("settings.json"))};
    EditorPreviewSettings preview_{settings_, *rig_};
    CommandRegistry commands_;
    PlainKeyFilter keys_{commands_};
    ScaleProbe* probe_ = nullptr;
    std::unique_ptr<EditorTrimControls> controls_;
};

TEST_F(TrimControlsTest, TheHandleResizesTheBlockWithinItsLimits)
{
    EXPECT_EQ(controls_->timelineHeight(), 296);
    drag({-100, -600});
    EXPECT_EQ(controls_->timelineHeight(), 480);
    EXPECT_EQ(controls_->height(), 480);
    // From the limit further up, then back: it moves only once past the start.
    drag({-50, -10, 10});
    EXPECT_EQ(controls_->timelineHeight(), 470);
    drag({30});
    EXPECT_EQ(controls_->timelineHeight(), 440);
    drag({900});
    EXPECT_EQ(controls_->timelineHeight(), 220);

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(controls_->handle());
    ASSERT_TRUE(access && access->valueInterface());
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Timeline-Höhe"));
    const struct {
        double from;
        bool increment;
        double expected;
    } steps[] = {{470, true, 480}, {480, true, 480}, {230, false, 220}, {300, false, 280}};
    for (const auto& s : steps) {
        controls_->setTimelineHeight(s.from);
        const double now = access->valueInterface()->currentValue().toDouble();
        access->valueInterface()->setCurrentValue(now + (s.increment ? 20 : -20));
        EXPECT_EQ(controls_->timelineHeight(), s.expected) << s.from;
        EXPECT_EQ(access->text(QAccessible::Value), QString::number(qint64(s.expected)));
    }

    // A placement disables the rows, not the handle.
    session().setPlacement(Placement::cover());
    settle();
    EXPECT_FALSE(controls_->findChild<QWidget*>(QStringLiteral("commandRow"))->isEnabled());
    EXPECT_FALSE(controls_->timeline()->isEnabled());
    EXPECT_FALSE(controls_->findChild<QWidget*>(QStringLiteral("trimRow"))->isEnabled());
    controls_->setTimelineHeight(300);
    drag({-40});
    EXPECT_EQ(controls_->timelineHeight(), 340);
}

TEST_F(TrimControlsTest, TimelineZoomStaysWithinOneAndTwelve)
{
    controls_->zoomTimeline(0.8);
    EXPECT_EQ(controls_->scale(), 1);
    for (int press = 0; press < 11; ++press)
        controls_->zoomTimeline(1.25);
    EXPECT_NEAR(controls_->scale(), 11.64, 0.01);
    controls_->zoomTimeline(1.25);
    EXPECT_EQ(controls_->scale(), 12);
    EXPECT_EQ(probe_->scale, 12);
}

// The key letters beside the four commands are a hint on screen only.
TEST_F(TrimControlsTest, TheKeyLettersAreHiddenFromAssistiveTechnology)
{
    QStringList letters;
    for (QLabel* label : controls_->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (text != "S" && text != "Z" && text != "T" && text != "M")
            continue;
        letters.append(text);
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->state().invisible) << text.toStdString();
    }
    EXPECT_EQ(letters, (QStringList{"S", "Z", "T", "M"}));
}

TEST_F(TrimControlsTest, KeysAndButtonsOpenTheSectionsAndRefuseWhenLocked)
{
    session().setPosition(5);
    EXPECT_TRUE(press(Qt::Key_S));
    EXPECT_EQ(session().project().splitPoints, QList<double>{5});
    EXPECT_TRUE(session().showingClips());
    // Declined by the session (a split point too near): the popover opens anyway.
    session().setShowingClips(false);
    session().setPosition(5.01);
    EXPECT_TRUE(press(Qt::Key_S));
    EXPECT_EQ(session().project().splitPoints, QList<double>{5});
    EXPECT_TRUE(session().showingClips());

    // The open popup has the keyboard: T reaches the controls through it and closes it.
    settle();
    ASSERT_TRUE(controls_->sectionsPopover()->isVisible());
    QTest::keyClick(controls_->sectionsPopover(), Qt::Key_T);
    EXPECT_FALSE(session().showingClips());
    settle();
    EXPECT_FALSE(controls_->sectionsPopover()->isVisible());
    session().setShowingClips(true);

    button(QStringLiteral("Tempo"))->click();
    EXPECT_FALSE(session().showingClips());
    button(QStringLiteral("Tempo"))->click();
    EXPECT_TRUE(session().showingClips());

    session().setPosition(0.01);
    settle();
    EXPECT_FALSE(button(QStringLiteral("Teilen"))->isEnabled());
    EXPECT_FALSE(press(Qt::Key_S));

    session().setShowingCommands(true);
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_Z, Qt::Key_T, Qt::Key_M, Qt::Key_Space, Qt::Key_K})
        EXPECT_FALSE(press(key)) << key;
    EXPECT_TRUE(session().project().zooms.isEmpty());
}

TEST_F(TrimControlsTest, ThePauseCheckFollowsTheAnalysis)
{
    QAbstractButton* pauses = button(QStringLiteral("Pausen prüfen"));
    ASSERT_TRUE(pauses);
    AudioAnalysisFacet(session()).analysis().setAnalyzingAudio(true);
    pauses->click();
    settle();
    SilencePopover* popover = controls_->silencePopover();
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->message()->text(), QStringLiteral("Ton wird analysiert …"));
    EXPECT_TRUE(popover->analysing()->isVisible());

    AudioOverview overview;
    overview.pauses = {{1, 2}};
    AudioAnalysisFacet(session()).analysis().setAudioOverview(overview);
    AudioAnalysisFacet(session()).analysis().setAudioAnalysisError(QStringLiteral("Kaputt."));
    AudioAnalysisFacet(session()).analysis().setAnalyzingAudio(false);
    settle();
    EXPECT_EQ(popover->message()->text(), QStringLiteral("Kaputt."));
    EXPECT_FALSE(popover->analysing()->isVisible());
    EXPECT_FALSE(popover->list()->isVisible());

    AudioAnalysisFacet(session()).analysis().setAudioAnalysisError(std::nullopt);
    settle();
    EXPECT_FALSE(popover->message()->isVisible());
    EXPECT_EQ(popover->list()->height(), 39);

    // An hour's worth of pauses: a fixed height and rows only for the view.
    for (int i = 0; i < 400; ++i)
        overview.pauses.append({3 + i * 0.01, 3 + i * 0.01 + 0.005});
    session().setDuration(3600);
    AudioAnalysisFacet(session()).analysis().setAudioOverview(overview);
    settle();
    EXPECT_EQ(popover->list()->height(), 252);
    EXPECT_LT(popover->list()->rowWidgetCount(), 12);

    AudioAnalysisFacet(session()).analysis().setAudioOverview(std::nullopt);
    settle();
    EXPECT_EQ(popover->message()->text(),
              QStringLiteral("Keine längeren stillen Stellen im verbleibenden Schnitt gefunden."));

    // Closing the popup writes the flag back.
    popover->hide();
    EXPECT_FALSE(AudioAnalysisFacet(session()).showingSilence());

    session().setAudioTrackCount(0);
    settle();
    EXPECT_FALSE(pauses->isVisible());
}

// Near the screen's bottom edge both popovers open above their buttons.
TEST_F(TrimControlsTest, PopoversStayOnTheScreen)
{
    EditingProject project = session().project();
    project.splitPoints = QList<double>{2, 4, 6, 8};
    session().setProject(project);
    AudioOverview overview;
    for (int i = 0; i < 8; ++i)
        overview.pauses.append({1.0 + i, 1.6 + i});
    AudioAnalysisFacet(session()).analysis().setAudioOverview(overview);
    const QRect screen = controls_->screen()->availableGeometry();
    for (const int top : {screen.top(), screen.bottom() + 1 - controls_->height()}) {
        SCOPED_TRACE(top);
        controls_->move(screen.left(), top);
        settle();
        for (const bool silence : {true, false}) {
            QWidget* popover = silence ? static_cast<QWidget*>(controls_->silencePopover()) : controls_->sectionsPopover();
            silence ? AudioAnalysisFacet(session()).setShowingSilence(true) : session().setShowingClips(true);
            settle();
            ASSERT_TRUE(popover->isVisible());
            EXPECT_TRUE(screen.contains(popover->frameGeometry())) << silence;
            popover->hide();
            settle();
        }
    }
}

TEST_F(TrimControlsTest, ATempoDragIsOneUndoEntryAndKeepsItsSlider)
{
    EditingProject project = session().project();
    project.splitPoints = QList<double>{4};
    session().setProject(project);
    session().undoStack().clear();
    session().setShowingClips(true);
    settle();
    SectionsPopover* popover = controls_->sectionsPopover();
    ASSERT_EQ(popover->shownEntries(), 2);
    QSlider* slider = popover->entries()[1].slider;
    slider->setSliderDown(true);
    for (const int value : {22, 26, 30}) {
        slider->setValue(value);
        settle();
    }
    slider->setSliderDown(false);
    EXPECT_EQ(popover->entries()[1].slider, slider);
    EXPECT_EQ(TrimFacet(session()).tempo(TrimFacet(session()).sections()[1]), 1.5);
    EXPECT_EQ(session().undoStack().size(), 1);
    EXPECT_EQ(popover->entries()[1].tempo->text(), QLocale().toString(1.5, 'f', 2) + QStringLiteral("×"));

    popover->entries()[1].normal->click();
    settle();
    EXPECT_FALSE(session().project().speed.value_or(QList<SpeedSection>()).size());

    // A drag whose popover closes ends its gesture.
    slider->setSliderDown(true);
    slider->setValue(40);
    session().setShowingClips(false);
    settle();
    EXPECT_FALSE(session().effectGestureActive());
}

// A focused tempo slider keeps only the keys it moves by; the window's
// letters and its undo and redo still work while the popup is open.
TEST_F(TrimControlsTest, AFocusedTempoSliderKeepsOnlyItsOwnKeys)
{
    int undos = 0;
    int redos = 0;
    auto* undo = new QAction(controls_.get());
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(undo, &QAction::triggered, [&] { ++undos; });
    auto* redo = new QAction(controls_.get());
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QObject::connect(redo, &QAction::triggered, [&] { ++redos; });
    controls_->addActions({undo, redo});

    EditingProject project = session().project();
    project.splitPoints = QList<double>{4};
    session().setProject(project);
    session().setShowingClips(true);
    settle();
    SectionsPopover* popover = controls_->sectionsPopover();
    ASSERT_TRUE(popover->isVisible());
    QSlider* slider = popover->entries()[1].slider;
    slider->setFocus();
    const int value = slider->value();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), value + slider->singleStep());
    EXPECT_TRUE(session().showingClips());

    QTest::keyClick(slider, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(slider, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(redos, 1);
    QTest::keyClick(slider, Qt::Key_T);
    EXPECT_FALSE(session().showingClips());
}

TEST_F(TrimControlsTest, ACutSectionOffersRestoreAndLongListsScroll)
{
    EditingProject project = session().project();
    project.splitPoints = QList<double>{2, 4};
    project.cuts = QList<CutRange>{{Uuid::create(), 2, 4}};
    session().setProject(project);
    session().setShowingClips(true);
    settle();
    SectionsPopover* popover = controls_->sectionsPopover();
    ASSERT_EQ(popover->shownEntries(), 3);
    EXPECT_EQ(popover->entries()[1].toggle->text(), QStringLiteral("Wiederherstellen"));
    EXPECT_FALSE(popover->entries()[1].tempoRow->isEnabled());
    EXPECT_EQ(popover->entries()[0].toggle->text(), QStringLiteral("Entfernen"));
    popover->entries()[1].toggle->click();
    settle();
    EXPECT_EQ(popover->entries()[1].toggle->text(), QStringLiteral("Entfernen"));

    // In point at the out point: no sections, the switch and the reset stay.
    project = session().project();
    project.inPoint = 10;
    session().setProject(project);
    settle();
    EXPECT_EQ(popover->shownEntries(), 0);
    EXPECT_TRUE(popover->smoothSwitch()->isVisible() && popover->resetButton()->isVisible());

    project.inPoint = 0;
    QList<double> splits;
    for (int i = 1; i < 20; ++i)
        splits.append(i * 0.5);
    project.splitPoints = splits;
    session().setProject(project);
    settle();
    EXPECT_EQ(popover->shownEntries(), 20);
    EXPECT_LE(popover->scrollArea()->height(), 240);
}

// The real event loop, a real session on a take with sound: tone 3 s,
// silence 2 s, tone 3 s.
TEST(TrimControlsOnATake, SplitListsTwoSectionsAndAPauseIsCut)
{
    const QString movie = test::scratchFolder() + "/trim-take.mp4";
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "testsrc=s=320x240:r=30:d=8", "-f", "lavfi", "-i",
                                 "aevalsrc=if(between(t\\,3\\,5)\\,0\\,0.5*sin(2*PI*440*t)):s=48000:d=8", "-c:v",
                                 "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", movie}));
    SessionRig rig;
    EditorSession& session = *rig;
    AudioAnalysisPart::install(session, {.readAudioOverview = [](QString url, double length, std::stop_token stop) {
                                   return AudioOverviewReader::load(std::move(url), std::nullopt, length, std::move(stop));
                               }});
    QCoro::waitFor(session.open(movie));
    ASSERT_EQ(session.url(), movie);
    ASSERT_TRUE(spinUntil([&] { return !AudioAnalysisFacet(session).analyzingAudio(); }));

    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, session);
    CommandRegistry commands;
    registerEditorCommands(commands, session, preview, [](WindowId) {});
    EditorTrimControls controls(session, {.commands = &commands});
    controls.resize(1100, 296);
    controls.show();
    session.setPosition(2);
    EXPECT_TRUE(commands.run(CommandIds::split));
    ASSERT_TRUE(spinUntil([&] { return controls.sectionsPopover()->isVisible(); }));
    EXPECT_EQ(controls.sectionsPopover()->shownEntries(), 2);
    session.setShowingClips(false);

    controls.findChild<QAbstractButton*>(QStringLiteral("Pausen prüfen"))->click();
    ASSERT_TRUE(spinUntil([&] { return controls.silencePopover()->isVisible(); }));
    const QList<Pause> listed = controls.silencePopover()->list()->suggestions();
    ASSERT_EQ(listed.size(), 1);
    QAbstractButton* remove = nullptr;
    for (QAbstractButton* candidate : controls.silencePopover()->list()->findChildren<QAbstractButton*>())
        if (candidate->text() == QStringLiteral("Entfernen"))
            remove = candidate;
    ASSERT_TRUE(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(session.project().cuts.value_or(QList<CutRange>()).size(), 1);
    EXPECT_EQ(session.project().cuts->first().start, listed[0].start);
    EXPECT_TRUE(spinUntil([&] { return controls.silencePopover()->list()->suggestions().isEmpty(); }));
}

} // namespace
} // namespace vido

#include "TrimControlsTest.moc"

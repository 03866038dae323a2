#include "speech/captions/ui/CaptionLane.h"

#include "base/Background.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/timeline/LaneRows.h"

#include <QAccessible>
#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace vido {
namespace {

using K = CaptionOverride::Kind;

TranscriptWord word(const QString& text, double start, double end)
{
    return TranscriptWord::recognized(text, {start, end});
}

// A two-minute German take whose words stand from 10 s on, shown on a lane
// 600 points wide: five points a second.
struct CaptionRow : test::SessionEdits {
    std::unique_ptr<CaptionLane> lane;

    void open(const QList<TranscriptWord>& words, const QString& language = {})
    {
        session.setDuration(120);
        installChanged([&](EditingProject& p) {
            p.transcriptLanguage = QStringLiteral("de-DE");
            p.transcript = words;
        });
        lane = std::make_unique<CaptionLane>(session, language);
        lane->resize(600, 24);
        lane->setLaneGeometry(600, 120, 24);
        waitForCues();
    }

    void waitForCues()
    {
        backgroundPool(BackgroundPriority::utility).waitForDone();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lane->cues().isEmpty(); }));
    }

    // Changes the project as the user would: one undo step.
    template <class Change> void edit(Change change)
    {
        EditingProject p = session.project();
        change(p);
        session.setProject(std::move(p));
    }

    QList<CaptionOverride> overrides() const { return session.project().captionOverrides.value_or(QList<CaptionOverride>()); }

    QAction* action(const CaptionCue& cue, const QString& text)
    {
        for (QAction* a : lane->cueActions(cue, lane.get()))
            if (a->text() == text)
                return a;
        return nullptr;
    }
};

TEST_F(CaptionRow, BlocksStandAtTheSourceTimeTheirCuesAreShown)
{
    open({word("Hallo", 10, 11), word("Welt.", 11.5, 12.5), word("Zweiter", 60, 60.01)});
    ASSERT_EQ(lane->cues().size(), 2);
    const QRectF first = lane->blockRect(lane->cues()[0]);
    EXPECT_DOUBLE_EQ(first.left(), 50);
    EXPECT_NEAR(first.width(), 5 * (lane->anchors(lane->cues()[0]).second - 10), 1e-6);
    EXPECT_GE(lane->blockRect(lane->cues()[1]).width(), 4) << "a short cue stays clickable";

    // With 2 … 4 s cut away the cue starts 2 s earlier in the output, and is still drawn at 10 s.
    edit([](EditingProject& p) { p.cuts = QList<CutRange>{test::range(2, 4)}; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->cues().value(0).start == 8; }));
    EXPECT_DOUBLE_EQ(lane->blockRect(lane->cues()[0]).left(), 50);

    lane->setLaneGeometry(600, 0, 24);
    EXPECT_TRUE(lane->blockRect(lane->cues()[0]).isEmpty()) << "a lane spanning no time shows no blocks";
}

TEST_F(CaptionRow, ANewerRevisionsCuesWinAndWarningsFollowTheCounts)
{
    open({word("Hallo", 10, 11), word("Welt.", 11.5, 12.5)});
    EXPECT_TRUE(lane->warnings().isEmpty());
    QSignalSpy rebuilt(lane.get(), &CaptionLane::rebuilt);
    const Uuid hallo = session.project().transcript->at(0).id;
    const Uuid welt = session.project().transcript->at(1).id;
    // Two edits before either rebuild ends: only the second one's result is put in place.
    edit([&](EditingProject& p) { p.captionOverrides = QList<CaptionOverride>{{K::text, {hallo}, QList<QString>{"Hi"}, {}}}; });
    edit([&](EditingProject& p) {
        p.cuts = QList<CutRange>{test::range(10, 11), test::range(11.5, 12.5)};
        p.captionOverrides = QList<CaptionOverride>{{K::text, {hallo}, QList<QString>{"Hi"}, {}},
                                                    {K::text, {welt}, QList<QString>{"da"}, {}}};
    });
    backgroundPool(BackgroundPriority::utility).waitForDone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rebuilt.size() >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_TRUE(lane->cues().isEmpty());
    EXPECT_EQ(lane->expired(), 2);
    EXPECT_EQ(lane->warnings(), QStringList{"2 manuelle Änderungen betrafen geschnittene Stellen"});
}

TEST_F(CaptionRow, DraggingAnEndHandleIsOneUndoStep)
{
    open({word("Hallo", 10, 11), word("Welt.", 11.5, 12.5)});
    const CaptionCue cue = lane->cues()[0];
    const QRectF block = lane->blockRect(cue);
    const QPoint handle(int(block.right()) - 2, 12);

    // A press that moves no point is no drag.
    QTest::mousePress(lane.get(), Qt::LeftButton, {}, handle);
    QTest::mouseRelease(lane.get(), Qt::LeftButton, {}, handle);
    EXPECT_TRUE(overrides().isEmpty());

    for (const int dx : {20, 10}) {
        QTest::mousePress(lane.get(), Qt::LeftButton, {}, handle);
        QMouseEvent move(QEvent::MouseMove, handle + QPoint(dx, 0), lane->mapToGlobal(handle + QPoint(dx, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lane.get(), &move);
        QTest::mouseRelease(lane.get(), Qt::LeftButton, {}, handle + QPoint(dx, 0));
    }
    ASSERT_EQ(overrides().size(), 1) << "the second drag of the edge replaces the first";
    EXPECT_EQ(overrides()[0].kind, K::trailing);
    EXPECT_EQ(overrides()[0].words, QList<Uuid>{session.project().transcript->at(1).id});
    // 10 points are 2 seconds after where the handle was drawn.
    EXPECT_NEAR(*overrides()[0].relativeOffset, lane->anchors(cue).second + 2 - 12.5, 1e-6);
    EXPECT_EQ(session.undoStack().size(), 2);
    session.undo();
    ASSERT_EQ(overrides().size(), 1);
    EXPECT_NEAR(*overrides()[0].relativeOffset, lane->anchors(cue).second + 4 - 12.5, 1e-6);
}

TEST_F(CaptionRow, TheMenuSplitsMergesAndResetsAsTheCuesAllow)
{
    open({word("Eins", 10, 10.5), word("zwei", 11, 11.5), word("drei", 12, 12.5), word("vier.", 13, 13.5),
          word("Fünf", 40, 40.5), word("sechs.", 41, 41.5)});
    ASSERT_EQ(lane->cues().size(), 2);
    const CaptionCue first = lane->cues()[0];

    session.setPosition(10.2);
    EXPECT_FALSE(action(first, "Teilen am Abspielkopf")->isEnabled()) << "too near the start";
    EXPECT_FALSE(action(first, "Mit nächstem zusammenführen")->isEnabled()) << "the next cue is half a minute away";
    EXPECT_FALSE(action(lane->cues()[1], "Mit nächstem zusammenführen")->isEnabled()) << "the last cue";

    session.setPosition(11.9);
    QAction* split = action(first, "Teilen am Abspielkopf");
    ASSERT_TRUE(split->isEnabled());
    split->trigger();
    ASSERT_EQ(overrides().size(), 1);
    EXPECT_EQ(overrides()[0].kind, K::split);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->cues().size() == 3; }));

    QAction* merge = action(lane->cues()[0], "Mit nächstem zusammenführen");
    ASSERT_TRUE(merge->isEnabled());
    merge->trigger();
    EXPECT_EQ(overrides().last().kind, K::merge);
    EXPECT_EQ(session.undoStack().size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lane->cues().size() == 2; }));

    action(lane->cues()[0], "Auf automatisch zurücksetzen")->trigger();
    EXPECT_TRUE(overrides().isEmpty());
    EXPECT_EQ(session.undoStack().size(), 3);
}

TEST_F(CaptionRow, AClickOpensTheCuesTextAndReturnStoresIt)
{
    open({word("Hallo", 10, 11), word("Welt.", 11.5, 12.5)});
    const CaptionCue cue = lane->cues()[0];
    QTest::mouseClick(lane.get(), Qt::LeftButton, {}, lane->blockRect(cue).center().toPoint());
    ASSERT_TRUE(lane->textEditor());
    EXPECT_EQ(rig.player->seeks, QList<double>{10});
    EXPECT_EQ(lane->draftField()->text(), "Hallo Welt.");
    EXPECT_EQ(lane->draftField()->placeholderText(), "Untertiteltext");

    lane->draftField()->setText("Hallo Leute");
    QTest::keyClick(lane->draftField(), Qt::Key_Return);
    ASSERT_EQ(overrides().size(), 1);
    EXPECT_EQ(overrides()[0].replacements, (QList<QString>{"Hallo", "Leute"}));
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lane->textEditor(); })) << "committing closes the editor";
}

TEST_F(CaptionRow, AnUnchangedTextKeepsAWordCutOverTwoCuesWhole)
{
    const QString long_ = QString(60, 'a') + QString(60, 'b');
    open({word(long_, 10, 14)});
    ASSERT_GE(lane->cues().size(), 2);
    lane->openEditor(lane->cues()[0], 10);
    QTest::keyClick(lane->draftField(), Qt::Key_Return);
    ASSERT_EQ(overrides().size(), 1);
    EXPECT_EQ(overrides()[0].replacements, QList<QString>{long_});
}

// A two-minute row 100 points a second wide, seen through 640 points.
TEST_F(CaptionRow, OnlyTheTilesAndCuesNearTheViewAreDrawnAndNamed)
{
    open({word("Hallo", 10, 11), word("Welt.", 11.5, 12.5), word("Später", 100, 100.01)});
    QScrollArea view;
    view.resize(640, 60);
    view.setWidget(lane.release());
    auto* row = static_cast<CaptionLane*>(view.widget());
    row->resize(12000, 24);
    row->setLaneGeometry(12000, 120, 24);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* tiles = row->findChild<TiledRow*>();
    ASSERT_TRUE(tiles);
    // The first paint at a size draws straight away; tiles are kept from the next.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        tiles->repaint();
        return tiles->cachedTiles() > 0;
    }));
    EXPECT_LE(tiles->cachedTiles(), 2) << "of 19 tiles only those in view are drawn";

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(accessible);
    const auto names = [&] {
        QStringList names;
        for (int i = 0; i < accessible->childCount(); ++i)
            names.append(accessible->child(i)->text(QAccessible::Name));
        return names;
    };
    EXPECT_EQ(names(), (QStringList{"Untertitelanfang", "Hallo Welt.", "Untertitelende"})) << "the cue at 100 s is far away";
    QAccessibleInterface* end = accessible->child(2);
    EXPECT_EQ(end->role(), QAccessible::Grip);
    EXPECT_EQ(accessible->childAt(end->rect().center().x(), end->rect().center().y()), end);

    accessible->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(row->textEditor());
    EXPECT_EQ(rig.player->seeks, QList<double>{10});
    row->textEditor()->close();

    view.horizontalScrollBar()->setValue(9800);
    EXPECT_FALSE(end->isValid()) << "a kept interface never reads another cue";
    EXPECT_EQ(names(), (QStringList{"Untertitelanfang", "Später", "Untertitelende"}));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        tiles->repaint();
        return tiles->cachedTiles() > 2;
    }));
    EXPECT_LE(tiles->cachedTiles(), 4);
}

TEST_F(CaptionRow, ATranslationsRowHasNoHandlesAndOnlyAReset)
{
    session.setDuration(120);
    installChanged([](EditingProject& p) {
        p.transcriptLanguage = QStringLiteral("de-DE");
        p.transcript = QList<TranscriptWord>{word("Hallo", 10, 11), word("Welt.", 11.5, 12.5)};
        CaptionTranslation english{"de", "en", {}, {}};
        english.segments.append({{p.transcript->at(0).id, p.transcript->at(1).id}, "Hallo Welt.", "Hello world.", {}});
        p.captionTranslations = QList<CaptionTranslation>{english};
    });
    lane = std::make_unique<CaptionLane>(session, "en");
    lane->resize(600, 24);
    lane->setLaneGeometry(600, 120, 24);
    waitForCues();
    const CaptionCue cue = lane->cues()[0];
    EXPECT_EQ(cue.text(), "Hello world.");
    QList<QString> entries;
    for (QAction* a : lane->cueActions(cue, lane.get()))
        entries.append(a->text());
    EXPECT_EQ(entries, QList<QString>{"Auf automatisch zurücksetzen"});

    // Where the untranslated row has its end handle, a press opens the text.
    QTest::mouseClick(lane.get(), Qt::LeftButton, {}, QPoint(int(lane->blockRect(cue).right()) - 2, 12));
    ASSERT_TRUE(lane->textEditor());
    lane->draftField()->setText("Hi");
    QTest::keyClick(lane->draftField(), Qt::Key_Return);
    const CaptionTranslation stored = session.project().captionTranslations->front();
    ASSERT_EQ(stored.overrides.size(), 1);
    EXPECT_EQ(stored.overrides[0].kind, K::text);
    EXPECT_TRUE(overrides().isEmpty()) << "the untranslated captions stay as they were";
}

} // namespace
} // namespace vido

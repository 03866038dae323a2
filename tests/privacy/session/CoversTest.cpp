#include "editor/session/SessionEditFixture.h"
#include "privacy/session/CoverPart.h"

namespace vido::test {
namespace {

struct Covers : SessionEdits {
    CoverPart& covers = SessionFacet(session).part<CoverPart>();
    CoverRegion cover;
    CoverRegion other;

    Covers()
    {
        cover.start = 2;
        cover.end = 5;
        other.start = 6;
        other.end = 7;
        installChanged([&](EditingProject& p) { p.covers = QList<CoverRegion>{other, cover}; });
    }

    const CoverRegion& stored() const { return session.project().covers->last(); }
};

TEST_F(Covers, EdgesMoveFromTheirStoredPlaceWithinTheirLimits)
{
    struct Case {
        bool start;
        double delta;
        double expectedStart;
        double expectedEnd;
    };
    const QList<Case> cases{
        {true, 10, 5 - 1.0 / 30, 5},
        {true, -5, 0, 5},
        {false, 8, 2, 10},
        {false, -4, 2, 2 + 1.0 / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.start ? "start " : "end ") << c.delta);
        covers.dragCoverEdge(cover.id, c.start, c.delta, false);
        ASSERT_TRUE(covers.coverDrag());
        EXPECT_DOUBLE_EQ(covers.coverDrag()->start, c.expectedStart);
        EXPECT_DOUBLE_EQ(covers.coverDrag()->end, c.expectedEnd);
        EXPECT_EQ(stored(), cover);
    }
    EXPECT_EQ(covers.selectedCoverID(), cover.id);
    EXPECT_EQ(session.inspector(), Inspector::cover);
}

TEST_F(Covers, ADragIsShownLiveAndStoredOnceWhenCommitted)
{
    covers.dragCoverEdge(cover.id, true, 1, false);
    covers.dragCoverEdge(cover.id, true, 1.5, false);
    EXPECT_EQ(covers.coverDrag()->start, 3.5);
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_TRUE(rig.player->refreshes.isEmpty());

    covers.dragCoverEdge(cover.id, true, 1.5, true);
    EXPECT_FALSE(covers.coverDrag());
    EXPECT_EQ(stored().start, 3.5);
    EXPECT_EQ(session.project().covers->first(), other);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->refreshes, QList<bool>{false});

    session.undo();
    EXPECT_EQ(stored().start, 2);
}

TEST_F(Covers, UnknownCoversAndNonFiniteDeltasChangeNothing)
{
    covers.dragCoverEdge(cover.id, false, 1, false);
    install(session.project()); // the inspector tab was stored
    const EditingProject before = session.project();
    covers.dragCoverEdge(cover.id, false, std::nan(""), true);
    covers.deleteCover(Uuid::create());
    covers.updateCover(Uuid::create(), [](CoverRegion& c) { c.x = 0.5; });
    EXPECT_TRUE(covers.coverDrag());
    expectUntouched(before);

    covers.dragCoverEdge(Uuid::create(), false, 1, true);
    EXPECT_FALSE(covers.coverDrag());
    expectUntouched(before);
}

TEST_F(Covers, DeletingEndsADragAndLeavesTheSelection)
{
    covers.selectCover(cover.id);
    covers.dragCoverEdge(cover.id, false, 1, false);
    covers.deleteCover(cover.id);
    EXPECT_EQ(session.project().covers, QList<CoverRegion>{other});
    EXPECT_FALSE(covers.coverDrag());
    EXPECT_EQ(covers.selectedCoverID(), cover.id);
    EXPECT_EQ(rig.player->refreshes, QList<bool>{false});
}

TEST_F(Covers, AChangeReachesTheStoredCoverAndThePreview)
{
    covers.updateCover(cover.id, [](CoverRegion& c) { c.style = CoverRegion::Style::pixel; });
    EXPECT_EQ(stored().style, CoverRegion::Style::pixel);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->refreshes, QList<bool>{false});
}

} // namespace
} // namespace vido::test

#include "editor/inspectors/core/CoverEdits.h"
#include "editor/session/SessionEditFixture.h"
#include "privacy/session/CoverFacet.h"

namespace vido::test {
namespace {

struct CoverEdits : SessionEdits {
    CoverFacet covers{session};
    CoverRegion first;
    CoverRegion second;

    CoverEdits()
    {
        first.start = 2;
        first.end = 5;
        second.start = 1;
        second.end = 3;
        installChanged([&](EditingProject& p) { p.covers = QList<CoverRegion>{first, second}; });
    }

    const CoverRegion& stored(qsizetype i) const { return session.project().covers->at(i); }
};

TEST_F(CoverEdits, CoversAreNumberedInStoredOrderAndRenumberedAfterADelete)
{
    EXPECT_TRUE(numberedCovers(std::optional<QList<CoverRegion>>()).isEmpty());
    EXPECT_TRUE(numberedCovers(QList<CoverRegion>()).isEmpty());
    auto numbered = numberedCovers(session.project().covers);
    ASSERT_EQ(numbered.size(), 2);
    EXPECT_EQ(numbered[0].first, 0);
    EXPECT_EQ(numbered[0].second.id, first.id);
    EXPECT_EQ(numbered[1].second.id, second.id);

    covers.deleteCover(first.id);
    numbered = numberedCovers(session.project().covers);
    ASSERT_EQ(numbered.size(), 1);
    EXPECT_EQ(numbered[0].first, 0);
    EXPECT_EQ(numbered[0].second.id, second.id);
}

TEST_F(CoverEdits, StartAndEndAtThePlayheadStayWithinTheirLimits)
{
    const double span = 1.0 / 30;
    struct Case {
        bool start;
        double position;
        double expectedStart;
        double expectedEnd;
    };
    const QList<Case> cases{
        {true, 3, 3, 5},
        {true, 9, 5 - span, 5},
        {false, 4, 2, 4},
        {false, 0.5, 2, 2 + span},
        {false, 12, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.start ? "start at " : "end at ") << c.position);
        installChanged([&](EditingProject& p) { p.covers = QList<CoverRegion>{first, second}; });
        session.setPosition(c.position);
        if (c.start)
            setCoverStartAtPlayhead(session, first.id);
        else
            setCoverEndAtPlayhead(session, first.id);
        EXPECT_DOUBLE_EQ(stored(0).start, c.expectedStart);
        EXPECT_DOUBLE_EQ(stored(0).end, c.expectedEnd);
        EXPECT_EQ(stored(1), second);
    }
    // Never below zero, even for a cover that ends before the minimum span.
    CoverRegion tiny = first;
    tiny.start = 0.01;
    tiny.end = 0.02;
    installChanged([&](EditingProject& p) { p.covers = QList<CoverRegion>{tiny}; });
    session.setPosition(0.015);
    setCoverStartAtPlayhead(session, tiny.id);
    EXPECT_DOUBLE_EQ(stored(0).start, 0);
}

TEST_F(CoverEdits, TheKeyframeCanBeCorrectedFromTheStartUpToButNotAtTheEnd)
{
    EXPECT_TRUE(canCorrectCoverKeyframe(first, 2));
    EXPECT_TRUE(canCorrectCoverKeyframe(first, 4.99));
    EXPECT_FALSE(canCorrectCoverKeyframe(first, 5));
    EXPECT_FALSE(canCorrectCoverKeyframe(first, 1.99));

    session.setPosition(3);
    correctCoverKeyframe(session, second.id);
    EXPECT_EQ(covers.selectedCoverID(), second.id);
    ASSERT_EQ(rig.player->placementsBegun.size(), 1);
    EXPECT_EQ(rig.player->placementsBegun[0], Placement::coverKeyframe(second.id, 3));
}

} // namespace
} // namespace vido::test

#include "editor/session/SessionEditFixture.h"
#include "editor/session/TrimFacet.h"

namespace vido::test {
namespace {

struct Trim : SessionEdits {
    TrimFacet trim{session};
};

TEST_F(Trim, InAndOutPointsKeepTheMinimumSpan)
{
    struct Case {
        const char* name;
        double inPoint;
        std::optional<double> outPoint;
        double playhead;
        bool settingIn;
        double expected;
    };
    const QList<Case> cases{
        {"in near the start", 0, 10, 0.01, true, 0.01},
        {"in beyond the out point", 0, 8, 9, true, 8 - 1.0 / 30},
        {"out before the in point", 4, std::nullopt, 2, false, 4 + 1.0 / 30},
        {"out beyond the source", 0, std::nullopt, 12, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installChanged([&](EditingProject& p) {
            p.inPoint = c.inPoint;
            p.outPoint = c.outPoint;
        });
        session.setPosition(c.playhead);
        c.settingIn ? trim.setInPointAtPlayhead() : trim.setOutPointAtPlayhead();
        EXPECT_DOUBLE_EQ(c.settingIn ? session.project().inPoint : session.project().outPoint.value(), c.expected);
    }
}

TEST_F(Trim, ATrimThatTheCutsWouldEmptyIsRefused)
{
    installChanged([](EditingProject& p) { p.cuts = QList<CutRange>{range(5, 10)}; });
    const EditingProject before = session.project();
    session.setPosition(6);
    trim.setInPointAtPlayhead();
    expectUntouched(before);
    EXPECT_EQ(session.status(), TrimFacet::keepOneSectionText());

    installChanged([](EditingProject& p) { p.cuts = QList<CutRange>{range(0, 5)}; });
    session.setStatus(QString());
    session.setPosition(4);
    trim.setOutPointAtPlayhead();
    EXPECT_EQ(session.status(), TrimFacet::keepOneSectionText());
    EXPECT_FALSE(session.project().outPoint);
}

TEST_F(Trim, SplitsKeepTheMinimumSpanFromEachOther)
{
    installChanged([](EditingProject& p) { p.splitPoints = QList<double>{5}; });
    for (const auto& [at, accepted] : QList<std::pair<double, bool>>{{5.02, false}, {4.96, true}, {0.02, false}}) {
        const qsizetype before = session.project().splitPoints->size();
        session.setPosition(at);
        trim.splitAtPlayhead();
        EXPECT_EQ(session.project().splitPoints->size(), before + (accepted ? 1 : 0)) << at;
    }
    EXPECT_EQ(session.project().splitPoints, (QList<double>{4.96, 5}));

    session.modifyProject([](EditingProject& p) { p.cuts = QList<CutRange>{range(1, 2)}; });
    trim.resetCuts();
    EXPECT_FALSE(session.project().cuts || session.project().splitPoints);
}

TEST_F(Trim, SectionsLieBetweenTheBoundariesInsideTheExportRange)
{
    installChanged([](EditingProject& p) {
        p.splitPoints = QList<double>{3, 7};
        p.cuts = QList<CutRange>{range(7, 12)};
    });
    EXPECT_EQ(spans(trim.sections()), (QList<std::pair<double, double>>{{0, 3}, {3, 7}, {7, 10}}));
    EXPECT_TRUE(trim.isCut(range(7, 10)));
    EXPECT_FALSE(trim.isCut(range(3, 7)));

    installChanged([](EditingProject& p) {
        p.inPoint = 6;
        p.outPoint = 4;
    });
    EXPECT_TRUE(trim.sections().isEmpty());
}

TEST_F(Trim, RestoringASectionSplitsTheCutAroundIt)
{
    const CutRange other = range(9, 9.5);
    installChanged([&](EditingProject& p) { p.cuts = QList<CutRange>{range(2, 8), other}; });
    const Uuid old = session.project().cuts->first().id;
    trim.toggleCut(range(4, 6));
    const QList<CutRange> cuts = *session.project().cuts;
    EXPECT_EQ(spans(cuts), (QList<std::pair<double, double>>{{2, 4}, {6, 8}, {9, 9.5}}));
    EXPECT_TRUE(cuts[0].id != old && cuts[1].id != old && cuts[0].id != cuts[1].id);
    EXPECT_EQ(cuts[2], other);

    trim.toggleCut(range(4, 6));
    EXPECT_EQ(session.project().cuts->last().start, 4);
    EXPECT_EQ(session.undoStack().size(), 2);
}

TEST_F(Trim, CuttingTheLastSectionIsRefused)
{
    const EditingProject before = session.project();
    trim.toggleCut(trim.sections().first());
    expectUntouched(before);
    EXPECT_EQ(session.status(), TrimFacet::keepOneSectionText());
}

TEST_F(Trim, TempoReplacesTheSectionsPartOfEverySpeedSection)
{
    const auto section = [](double start, double end, double rate) {
        return SpeedSection{start, end, rate, QStringLiteral("Auto: Tippen")};
    };
    installChanged([&](EditingProject& p) { p.speed = QList<SpeedSection>{section(1, 3, 8), section(4, 5, 2)}; });
    EXPECT_EQ(trim.tempo(range(1, 3)), 4);
    EXPECT_EQ(trim.tempo(range(6, 8)), 1);

    trim.setTempo(1, range(2, 6));
    EXPECT_EQ(session.project().speed, (QList<SpeedSection>{section(1, 2, 8)}));
    trim.setTempo(1.5, range(0, 1.5));
    EXPECT_EQ(session.project().speed,
              (QList<SpeedSection>{section(1.5, 2, 8), SpeedSection{0, 1.5, 1.5, std::nullopt}}));
    trim.setTempo(1.0005, range(0, 3));
    EXPECT_FALSE(session.project().speed);
}

TEST_F(Trim, NonFiniteNumbersAreIgnored)
{
    const double nan = std::nan("");
    const EditingProject before = session.project();
    trim.setTempo(nan, range(1, 2));
    trim.setTempo(2, range(1, nan));
    trim.cutSection(range(nan, 2));
    trim.toggleCut(range(1, std::numeric_limits<double>::infinity()));
    expectUntouched(before);
}

} // namespace
} // namespace vido::test

#include "editor/inspectors/CommandAnchor.h"
#include "privacy/ui/MaskCard.h"
#include "privacy/ui/MaskInspector.h"
#include "editor/session/SessionEditFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace vido::test {
namespace {

struct MaskInspectorView : SessionEdits {
    CoverFacet covers{session};
    CoverRegion first;
    CoverRegion second;

    MaskInspectorView()
    {
        first.start = 2;
        first.end = 5;
        second.start = 6;
        second.end = 8;
        second.style = CoverRegion::Style::blur;
        installChanged([&](EditingProject& p) { p.covers = QList<CoverRegion>{first, second}; });
    }

    static QString title(MaskCard* card) { return card->titleButton()->accessibleName(); }
};

TEST_F(MaskInspectorView, CardsAreNumberedInStoredOrderAndRenumberedAfterADelete)
{
    MaskInspector inspector(session);
    QList<MaskCard*> cards = inspector.cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(title(cards[0]), QStringLiteral("Maske 1"));
    EXPECT_EQ(cards[1]->deleteButton()->accessibleName(), QStringLiteral("Maske 2 löschen"));
    EXPECT_EQ(cards[0]->stylePicker()->currentText(), QStringLiteral("Fläche"));
    EXPECT_EQ(cards[1]->stylePicker()->currentText(), QStringLiteral("Weichzeichner"));
    // Only the first card answers the palette's "cover.style".
    ASSERT_TRUE(CommandAnchor::find(QStringLiteral("cover.style")));
    EXPECT_EQ(CommandAnchor::find(QStringLiteral("cover.style"))->control(), cards[0]->stylePicker());

    MaskCard* kept = cards[1];
    cards[0]->deleteButton()->click();
    inspector.sync();
    cards = inspector.cards();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0], kept);
    EXPECT_EQ(title(cards[0]), QStringLiteral("Maske 1"));
    EXPECT_EQ(CommandAnchor::find(QStringLiteral("cover.style"))->control(), kept->stylePicker());

    covers.deleteCover(second.id);
    inspector.sync();
    EXPECT_TRUE(inspector.cards().isEmpty());
    EXPECT_FALSE(CommandAnchor::find(QStringLiteral("cover.style")));
}

TEST_F(MaskInspectorView, ACardFollowsADragWhileItsControlsKeepTheStoredCover)
{
    MaskInspector inspector(session);
    session.setPosition(5);
    covers.dragCoverEdge(first.id, false, 2, false);
    inspector.sync();
    MaskCard* card = inspector.cards()[0];
    EXPECT_EQ(card->timesLabel()->text(), QStringLiteral("0:02.00 – 0:07.00"));
    // The stored cover ends at 5: the playhead there is past it.
    EXPECT_FALSE(card->keyframeButton()->isEnabled());
    session.setPosition(2);
    inspector.sync();
    EXPECT_TRUE(card->keyframeButton()->isEnabled());
}

TEST_F(MaskInspectorView, StyleAndTimeButtonsWriteTheCover)
{
    MaskInspector inspector(session);
    MaskCard* card = inspector.cards()[0];
    card->stylePicker()->activated(card->stylePicker()->findData(int(CoverRegion::Style::solid)));
    EXPECT_EQ(session.project().covers->at(0).style, CoverRegion::Style::solid);
    session.setPosition(3);
    card->startHereButton()->click();
    EXPECT_EQ(session.project().covers->at(0).start, 3);
    session.setPosition(9);
    card->endHereButton()->click();
    EXPECT_EQ(session.project().covers->at(0).end, 9);
    card->titleButton()->click();
    EXPECT_EQ(covers.selectedCoverID(), first.id);
    EXPECT_EQ(rig.player->seeks.last(), 3);
}

} // namespace
} // namespace vido::test

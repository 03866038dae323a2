#include "audio/workshop/edits/RegionEdits.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using RegionEdits::Action;

AudioRegionEdit region(double start, double end)
{
    AudioRegionEdit made;
    made.start = start;
    made.end = end;
    return made;
}

TEST(RegionEdits, AFreshSelectionBecomesRegionsThatLaterPressesChange)
{
    AudioTrackEdits edits;
    QSet<Uuid> targets;
    // Two parts, as a selection over two repetitions of the music gives.
    ASSERT_TRUE(RegionEdits::apply(edits, targets, {{1, 2}, {11, 12}}, Action::toggleMute, 0));
    ASSERT_EQ(edits.regions.size(), 2);
    EXPECT_TRUE(edits.regions[0].mute && edits.regions[1].mute);
    EXPECT_EQ(targets, (QSet<Uuid>{edits.regions[0].id, edits.regions[1].id}));

    ASSERT_TRUE(RegionEdits::apply(edits, targets, {{1, 2}, {11, 12}}, Action::toggleMute, 0));
    EXPECT_EQ(edits.regions.size(), 2);
    EXPECT_FALSE(edits.regions[0].mute || edits.regions[1].mute);

    // Targets an undo took away: new regions for the selection.
    QSet<Uuid> gone{Uuid::create()};
    ASSERT_TRUE(RegionEdits::apply(edits, gone, {{3, 4}}, Action::level, -6));
    ASSERT_EQ(edits.regions.size(), 3);
    EXPECT_EQ(edits.regions[2].gainDB, -6);
    EXPECT_EQ(gone, QSet<Uuid>{edits.regions[2].id});

    // Nothing of the material selected: nothing changes, the targets stay.
    const AudioTrackEdits before = edits;
    EXPECT_FALSE(RegionEdits::apply(edits, gone, {}, Action::mute, 0));
    EXPECT_EQ(edits, before);
    EXPECT_EQ(gone, QSet<Uuid>{edits.regions[2].id});
}

TEST(RegionEdits, EachActionChangesOnlyItsField)
{
    struct Case {
        const char* name;
        Action action;
        double length;
        std::function<bool(const AudioRegionEdit&)> expected;
    };
    const QList<Case> cases{
        {"fade in, short", Action::fadeIn, 0.3, [](const auto& r) { return std::abs(r.fadeIn - 0.3) < 1e-12 && r.fadeOut == 0; }},
        {"fade in, long", Action::fadeIn, 2, [](const auto& r) { return r.fadeIn == 0.5 && r.fadeOut == 0; }},
        {"fade out", Action::fadeOut, 2, [](const auto& r) { return r.fadeOut == 0.5 && r.fadeIn == 0; }},
        {"mute twice stays muted", Action::mute, 1, [](const auto& r) { return r.mute && r.gainDB == 0; }},
        {"level", Action::level, 1, [](const auto& r) { return r.gainDB == 4.5 && !r.mute; }},
    };
    for (const Case& c : cases) {
        AudioTrackEdits edits;
        edits.regions = {region(5, 5 + c.length)};
        edits.regions[0].wordIDs = QList<Uuid>{Uuid::create()};
        QSet<Uuid> targets{edits.regions[0].id};
        RegionEdits::apply(edits, targets, {{5, 5 + c.length}}, c.action, 4.5);
        if (c.action == Action::mute)
            RegionEdits::apply(edits, targets, {{5, 5 + c.length}}, c.action, 4.5);
        EXPECT_TRUE(c.expected(edits.regions[0])) << c.name;
        EXPECT_TRUE(edits.regions[0].wordIDs.has_value()) << c.name;
    }
}

TEST(RegionEdits, EdgesKeepATenthOfAMillisecondAndDropTheWordTies)
{
    AudioTrackEdits edits;
    edits.regions = {region(2, 3)};
    edits.regions[0].wordIDs = QList<Uuid>{Uuid::create()};
    const AudioRegionEdit stored = edits.regions[0];
    RegionEdits::moveRegionEdge(edits, stored, false, 1);
    EXPECT_DOUBLE_EQ(edits.regions[0].end, 2.0001);
    EXPECT_FALSE(edits.regions[0].wordIDs.has_value());
    RegionEdits::moveRegionEdge(edits, stored, true, 2.5);
    EXPECT_DOUBLE_EQ(edits.regions[0].start, 2.5);
    // An unknown region changes nothing.
    const AudioTrackEdits before = edits;
    RegionEdits::moveRegionEdge(edits, region(0, 1), true, 0.5);
    EXPECT_EQ(edits, before);
}

TEST(RegionEdits, EnvelopePointsMoveByIdentifierOrAreAppended)
{
    AudioTrackEdits edits;
    RegionEdits::setEnvelopePoint(edits, std::nullopt, 4, -6);
    RegionEdits::setEnvelopePoint(edits, Uuid::create(), 1, 3);
    ASSERT_EQ(edits.envelope.size(), 2);
    EXPECT_EQ(edits.envelope[1].time, 1); // not sorted
    RegionEdits::setEnvelopePoint(edits, edits.envelope[0].id, 2, 18);
    EXPECT_EQ(edits.envelope[0].time, 2);
    EXPECT_EQ(edits.envelope[0].dB, 18);
    RegionEdits::removeEnvelopePoint(edits, edits.envelope[0].id);
    ASSERT_EQ(edits.envelope.size(), 1);
    EXPECT_EQ(edits.envelope[0].time, 1);
}

} // namespace
} // namespace vido

#include "speech/captions/CaptionLaneEdits.h"

#include "CaptionTestWords.h"
#include "model/EditingProject.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using test::shown;
using test::spoken;
using test::straight;
using test::wordId;
using K = CaptionOverride::Kind;
namespace edits = captionLaneEdits;

// Four words over 0 … 4 s, each spoken and shown one second long.
struct LaneEdits : ::testing::Test {
    EditingProject project;
    CaptionCue cue;

    LaneEdits()
    {
        project.transcript = QList<TranscriptWord>{spoken(1, "eins", 0, 1), spoken(2, "zwei", 1, 2),
                                                   spoken(3, "drei", 2, 3), spoken(4, "vier", 3, 4)};
        cue = cueOf({shown(1, "eins", 0, 1), shown(2, "zwei", 1, 2), shown(3, "drei", 2, 3), shown(4, "vier", 3, 4)});
    }

    static CaptionCue cueOf(const QList<CaptionCue::Word>& words, double section = 0)
    {
        CaptionCue c;
        c.words = words;
        c.lines = {words};
        c.section = section;
        c.start = words.front().start;
        c.end = words.back().end;
        return c;
    }
};

TEST_F(LaneEdits, ADraggedEdgeStaysOnTheLaneAndIsKeptAgainstItsWord)
{
    // 50 points to the left on 500 points showing 100 seconds: 10 seconds earlier.
    EXPECT_DOUBLE_EQ(edits::dragTarget(30, -50, 100, 500), 20);
    EXPECT_DOUBLE_EQ(edits::dragTarget(3, -50, 100, 500), 0);
    EXPECT_DOUBLE_EQ(edits::dragTarget(95, 50, 100, 500), 100);
    EXPECT_DOUBLE_EQ(edits::dragTarget(5, 0.5, 100, 0), 55) << "a lane of no width counts as one point";

    EXPECT_EQ(edits::edge(project, cue, true, 0), (CaptionOverride{K::leading, {wordId(1)}, std::nullopt, 0.0}));
    EXPECT_EQ(edits::edge(project, cue, false, 4.5), (CaptionOverride{K::trailing, {wordId(4)}, std::nullopt, 0.5}));
    EXPECT_FALSE(edits::edge(project, CaptionCue(), true, 1)) << "a cue without words";
    EditingProject other;
    EXPECT_FALSE(edits::edge(other, cue, true, 1)) << "a word the project does not hold";
}

TEST_F(LaneEdits, ASplitTakesTheNearestWordBoundaryWellInsideTheCue)
{
    struct Case {
        const char* name;
        double playhead;
        QList<Uuid> words; // empty: no split
        double offset = 0;
    };
    const QList<Case> cases = {
        {"0.7 s after the start still splits", 0.7, {wordId(1), wordId(2)}, -0.3},
        {"just below 0.7 s does not", 0.69, {}},
        {"0.7 s before the end still splits", 3.3, {wordId(3), wordId(4)}, 0.3},
        {"equally near two boundaries: the earlier", 1.5, {wordId(1), wordId(2)}, 0.5},
        {"after the timed range", 4.5, {}},
    };
    const CursorTiming timing = straight(4);
    for (const Case& c : cases) {
        const std::optional<CaptionOverride> split = edits::split(project, cue, timing, c.playhead);
        ASSERT_EQ(split.has_value(), !c.words.isEmpty()) << c.name;
        if (!split)
            continue;
        EXPECT_EQ(split->kind, K::split) << c.name;
        EXPECT_EQ(split->words, c.words) << c.name;
        EXPECT_NEAR(*split->relativeOffset, c.offset, 1e-9) << c.name;
    }

    // Boundaries only near the edges, or between two parts of one word.
    const CaptionCue edgesOnly = cueOf({shown(1, "eins", 0, 0.5), shown(2, "zwei", 0.5, 3.6), shown(3, "drei", 3.6, 4)});
    EXPECT_FALSE(edits::split(project, edgesOnly, timing, 2));
    CaptionCue parts = cueOf({shown(1, "Donaudampf", 0, 2), shown(1, "schifffahrt", 2, 4)});
    parts.words[1].part = 1;
    EXPECT_FALSE(edits::split(project, parts, timing, 2));
}

TEST_F(LaneEdits, OnlyNeighbouringCuesThatFitTogetherMerge)
{
    const CaptionCue first = cueOf({shown(1, "eins", 0, 1), shown(2, "zwei", 1, 2)});
    const CaptionCue second = cueOf({shown(3, "drei", 2, 3), shown(4, "vier", 3, 4)});
    const QList<CaptionCue> cues = {first, second};
    ASSERT_EQ(edits::next(cues, first), second);
    EXPECT_FALSE(edits::next(cues, second)) << "the last cue has no next";
    EXPECT_EQ(edits::merge(first, second, 16.0 / 9),
              (CaptionOverride{K::merge, {wordId(1), wordId(2), wordId(3), wordId(4)}, std::nullopt, std::nullopt}));

    struct Case {
        const char* name;
        CaptionCue next;
    };
    const QList<Case> refused = {
        {"another section", cueOf({shown(3, "drei", 2, 3)}, 5)},
        {"longer than six seconds together", cueOf({shown(3, "drei", 2, 6.5)})},
        {"one word across the boundary", cueOf({shown(2, "zwei", 2, 3)})},
        {"too long for two lines", cueOf({shown(3, QString(50, 'x'), 2, 3), shown(4, QString(50, 'y'), 3, 4)})},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(edits::merge(first, c.next, 16.0 / 9)) << c.name;
}

TEST_F(LaneEdits, ATranslationsTextReplacesEverythingEarlierForTheCue)
{
    const CaptionOverride split{K::split, {wordId(2), wordId(3)}, std::nullopt, 0.1};
    const CaptionOverride elsewhere{K::merge, {wordId(7), wordId(8)}, std::nullopt, std::nullopt};
    project.captionTranslations = QList<CaptionTranslation>{{"de", "es", {}, {split, elsewhere}}};
    const QList<CaptionCue> cues = {cue};

    EditingProject reset = project;
    ASSERT_TRUE(edits::editTranslation(reset, "es", cue, std::nullopt, cues));
    EXPECT_EQ(reset.captionTranslations->front().overrides, QList<CaptionOverride>{elsewhere});

    EditingProject typed = project;
    ASSERT_TRUE(edits::editTranslation(typed, "es", cue, QStringLiteral("uno dos"), cues));
    EXPECT_EQ(typed.captionTranslations->front().overrides,
              (QList<CaptionOverride>{elsewhere,
                                      {K::text, {wordId(1), wordId(2), wordId(3), wordId(4)}, QList<QString>{"uno", "dos", "", ""}, {}}}));
    EXPECT_FALSE(typed.captionOverrides) << "the project's own captions stay as they were";

    // No overrides for the cue: written back unchanged; another language: nothing.
    EditingProject clean = project;
    clean.captionTranslations->front().overrides = {elsewhere};
    ASSERT_TRUE(edits::editTranslation(clean, "es", cue, std::nullopt, cues));
    EXPECT_EQ(clean.captionTranslations->front().overrides, QList<CaptionOverride>{elsewhere});
    EXPECT_FALSE(edits::editTranslation(clean, "fr", cue, QStringLiteral("un"), cues));
}

} // namespace
} // namespace vido

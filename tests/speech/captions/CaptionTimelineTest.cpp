#include "speech/captions/CaptionTimeline.h"

#include "CaptionTestWords.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using test::segment;
using test::seconds;
using test::spoken;
using test::straight;
using test::wordId;
using K = CaptionOverride::Kind;

constexpr double wide = 16.0 / 9;
constexpr double tall = 9.0 / 16;

CaptionTimeline build(const QList<TranscriptWord>& words, const CursorTiming& timing,
                      const QList<CaptionOverride>& overrides = {}, const QList<CaptionEdgeEdit>& edges = {},
                      double aspect = wide)
{
    return CaptionTimeline::build(words, timing, edges, overrides, aspect);
}

struct Span {
    double start;
    double end;
    bool operator==(const Span&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Span& s) { return out << s.start << "…" << s.end; }

QList<Span> times(const CaptionTimeline& timeline)
{
    QList<Span> out;
    for (const CaptionCue& cue : timeline.cues)
        out.append({cue.start, cue.end});
    return out;
}

TEST(CaptionTimeline, SectionsFollowCutsNotRateChanges)
{
    // Source 0–4 and 4–6 (twice as fast) touch; 8–10 follows a cut.
    const CursorTiming timing({segment(0, 0, 4), segment(4, 4, 6, 2), segment(5, 8, 10)}, seconds(0, 7));
    const CaptionTimeline timeline =
        build({spoken(1, "Übergang", 5.5, 8.5), spoken(2, "später", 8.5, 9)}, timing);
    ASSERT_EQ(timeline.cues.size(), 2);
    const CaptionCue& first = timeline.cues[0];
    // The straddling word belongs to the section it begins in and ends with it.
    EXPECT_EQ(first.words, (CaptionTimeline::Words{{wordId(1), 0, "Übergang", 4.75, 5, false}}));
    EXPECT_EQ(first.section, 0);
    EXPECT_EQ(first.sectionEnd, 5);
    EXPECT_EQ(timeline.cues[1].section, 8);
    EXPECT_EQ(timeline.cues[1].sectionStart, 5);
    EXPECT_EQ(timeline.cues[1].words.front().start, 5.5);

    // Without segments one section starts at the timing's start.
    const CaptionTimeline plain = build({spoken(1, "Hallo", 12, 12.5)}, CursorTiming({}, seconds(10, 20)));
    ASSERT_EQ(plain.cues.size(), 1);
    EXPECT_EQ(plain.cues[0].section, 10);
    EXPECT_EQ(plain.cues[0].words.front().start, 2);
    EXPECT_EQ(plain.cues[0].id(), "00000000-0000-0000-0000-000000000001-10-0");
}

TEST(CaptionTimeline, WordParts)
{
    const QString thirty = "Donaudampfschifffahrtskapitän";  // 29 …
    const QString token = thirty + "e";                        // … and 30 characters
    struct Case {
        const char* name;
        QList<CaptionOverride> overrides;
        double aspect;
        QList<std::pair<QString, Span>> expected;
        int expired;
    };
    const QList<Case> cases = {
        {"a replacement with a space makes two parts sharing the time",
         {{K::text, {wordId(1)}, QList<QString>{"zwei Wörter"}, std::nullopt}}, wide,
         {{"zwei", {1, 1.5}}, {"Wörter", {1.5, 2}}}, 0},
        {"a 30-character token at 9:16 becomes 24 + 6", {{K::text, {wordId(1)}, QList<QString>{token}, std::nullopt}},
         tall, {{token.left(24), {1, 1.5}}, {token.mid(24), {1.5, 2}}}, 0},
        {"an empty replacement shows nothing and has not expired",
         {{K::text, {wordId(1)}, QList<QString>{""}, std::nullopt}}, wide, {}, 0},
        {"a text override keeps applying beside a word that was cut",
         {{K::text, {wordId(1), wordId(9)}, QList<QString>{"neu", "weg"}, std::nullopt}}, wide, {{"neu", {1, 2}}}, 1},
        {"a leading override on a cut word expires without effect",
         {{K::leading, {wordId(9)}, std::nullopt, -0.5}}, wide, {{"alt", {1, 2}}}, 1},
    };
    for (const Case& c : cases) {
        const CaptionTimeline timeline = build({spoken(1, "alt", 1, 2)}, straight(10), c.overrides, {}, c.aspect);
        QList<std::pair<QString, Span>> parts;
        for (const CaptionCue& cue : timeline.cues) {
            for (const CaptionCue::Word& word : cue.words)
                parts.append({word.text, {word.start, word.end}});
        }
        EXPECT_EQ(parts, c.expected) << c.name;
        EXPECT_EQ(timeline.expiredOverrides, c.expired) << c.name;
    }
}

TEST(CaptionTimeline, ReadingTimesAndLimits)
{
    struct Case {
        const char* name;
        QList<TranscriptWord> words;
        QList<CaptionOverride> overrides;
        double duration;
        QList<Span> expected;
        int omitted;
    };
    const QString thirtyFour = "Vierunddreißig Zeichen lang ja! ok";
    const QList<Case> cases = {
        {"one short word is shown for a second", {spoken(1, "Hallo", 1, 1.3)}, {}, 10, {{1, 2}}, 0},
        {"a split 0.3 s later still leaves 0.7 s",
         {spoken(1, "Hallo", 0, 0.2), spoken(2, "Welt", 0.3, 0.5)},
         {{K::split, {wordId(1), wordId(2)}, std::nullopt, std::nullopt}}, 10, {{0, 0.7}, {0.7, 1.7}}, 0},
        {"34 characters need two seconds", {spoken(1, thirtyFour, 1, 1.5)}, {}, 10, {{1, 3}}, 0},
        {"never beyond six seconds", {spoken(1, "lang", 0, 9)}, {}, 20, {{0, 6}}, 0},
        {"a 2-second section keeps two cues",
         {spoken(1, "a1", 0, 0.1), spoken(2, "b2", 0.4, 0.5), spoken(3, "c3", 0.8, 0.9), spoken(4, "d4", 1.2, 1.3),
          spoken(5, "e5", 1.6, 1.7)},
         {{K::split, {wordId(1), wordId(2), wordId(3), wordId(4), wordId(5)}, std::nullopt, std::nullopt}}, 2,
         {{0, 0.7}, {0.7, 1.7}}, 3},
        {"groups over the budget are merged where the lines allow",
         {spoken(1, "Eins.", 0, 0.2), spoken(2, "zwei", 1.05, 1.2)}, {}, 1.3, {{0, 1.2}}, 0},
        {"never across a user split",
         {spoken(1, "Eins.", 0, 0.2), spoken(2, "zwei", 1.05, 1.2)},
         {{K::split, {wordId(1), wordId(2)}, std::nullopt, std::nullopt}}, 1.3, {{0, 1}}, 1},
        {"a half-second section drops everything", {spoken(1, "kurz", 0, 0.2)}, {}, 0.5, {}, 1},
    };
    for (const Case& c : cases) {
        const CaptionTimeline timeline = build(c.words, straight(c.duration), c.overrides);
        EXPECT_EQ(times(timeline), c.expected) << c.name;
        EXPECT_EQ(timeline.omittedGroups, c.omitted) << c.name;
    }
}

TEST(CaptionTimeline, ManualEdgesAndSplits)
{
    const QList<TranscriptWord> words = {spoken(1, "Erstens.", 1, 1.5), spoken(2, "Zweitens", 4, 4.5),
                                         spoken(3, "danach", 4.6, 5)};
    const CursorTiming timing = straight(20);
    ASSERT_EQ(times(build(words, timing)), (QList<Span>{{1, 2}, {4, 5}}));
    struct Case {
        const char* name;
        QList<CaptionOverride> overrides;
        QList<CaptionEdgeEdit> edges;
        QList<Span> expected;
    };
    const QList<Case> cases = {
        {"a leading offset moves the start before the word", {{K::leading, {wordId(2)}, std::nullopt, -0.5}}, {},
         {{1, 2}, {3.5, 5}}},
        {"the start stays after the previous cue", {{K::leading, {wordId(2)}, std::nullopt, -3.5}}, {},
         {{1, 2}, {2, 5}}},
        {"an edge edit sets the end", {}, {{wordId(2), 99, 0, std::nullopt, 7}}, {{1, 2}, {4, 7}}},
        {"an edge edit of another part does nothing", {}, {{wordId(2), 0, 1, std::nullopt, 7}}, {{1, 2}, {4, 5}}},
        {"a trailing override wins over the edge edit", {{K::trailing, {wordId(3)}, std::nullopt, 1}},
         {{wordId(2), 0, 0, std::nullopt, 9}}, {{1, 2}, {4, 6}}},
        {"a split at offset 0 moves the boundary to the later word",
         {{K::split, {wordId(1), wordId(2)}, std::nullopt, 0}}, {}, {{1, 4}, {4, 5}}},
        {"a split offset is ignored beside a leading override",
         {{K::split, {wordId(1), wordId(2)}, std::nullopt, 0}, {K::leading, {wordId(2)}, std::nullopt, -1}}, {},
         {{1, 2}, {3, 5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(times(build(words, timing, c.overrides, c.edges)), c.expected) << c.name;
}

TEST(CaptionTimeline, CueIndexAndMerging)
{
    const QList<TranscriptWord> words = {spoken(1, "Eins", 0, 0.5), spoken(2, "Zwei", 0.6, 1),
                                         spoken(3, "Drei", 14, 14.5)};
    const CaptionTimeline timeline =
        build(words, straight(20), {{K::split, {wordId(1), wordId(2)}, std::nullopt, std::nullopt}});
    ASSERT_EQ(times(timeline), (QList<Span>{{0, 0.7}, {0.7, 1.7}, {14, 15}}));
    EXPECT_EQ(timeline.cueIndex(0.7), 1);
    EXPECT_EQ(timeline.cueIndex(0.699), 0);
    EXPECT_EQ(timeline.cueIndex(1.7), std::nullopt);
    EXPECT_EQ(timeline.cueIndex(-1), std::nullopt);
    EXPECT_EQ(timeline.cueIndex(14), 2);

    EXPECT_TRUE(timeline.cues[0].canMerge(timeline.cues[1], wide));
    CaptionCue late = timeline.cues[1];
    late.end = 6.5;
    EXPECT_FALSE(timeline.cues[0].canMerge(late, wide));
    CaptionCue elsewhere = timeline.cues[1];
    elsewhere.section = 3;
    EXPECT_FALSE(timeline.cues[0].canMerge(elsewhere, wide));
    CaptionCue sameWord = timeline.cues[1];
    sameWord.words.front().id = wordId(1);
    EXPECT_FALSE(timeline.cues[0].canMerge(sameWord, wide));
}

} // namespace
} // namespace vido

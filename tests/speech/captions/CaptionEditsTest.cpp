#include "speech/captions/CaptionEdits.h"

#include "CaptionTestWords.h"
#include "model/EditingProject.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spoken;
using test::straight;
using test::wordId;
using K = CaptionOverride::Kind;

CaptionCue cueOf(QList<int> ids)
{
    CaptionCue cue;
    for (int id : ids)
        cue.words.append({wordId(id), 0, "x", 0, 1, false});
    cue.lines = {cue.words};
    return cue;
}

TEST(CaptionEdits, SetTextSpreadsTheTokensOverTheCuesWords)
{
    struct Case {
        const char* name;
        QString text;
        QList<int> ids;
        QList<QString> expected;
    };
    const QList<Case> cases = {
        {"the last word takes the rest", "eins zwei  drei", {1, 2}, {"eins", "zwei drei"}},
        {"words beyond the tokens get nothing", "nur", {1, 2, 3}, {"nur", "", ""}},
        {"an empty text empties every word", " ", {1, 2}, {"", ""}},
    };
    for (const Case& c : cases) {
        EditingProject project;
        const CaptionCue cue = cueOf(c.ids);
        setCaptionText(project, c.text, cue, CaptionTimeline{{cue}});
        QList<Uuid> ids;
        for (int id : c.ids)
            ids.append(wordId(id));
        EXPECT_EQ(project.captionOverrides, (QList<CaptionOverride>{{K::text, ids, c.expected, std::nullopt}})) << c.name;
    }
    EditingProject untouched;
    setCaptionText(untouched, "egal", CaptionCue(), CaptionTimeline());
    EXPECT_FALSE(untouched.captionOverrides);
}

TEST(CaptionEdits, ALongWordSplitOverTwoCuesKeepsItsOtherPart)
{
    // 31 characters spoken over 13 s: at 9:16 its parts of 24 and 7 fall
    // into two cues, since no cue spans more than six seconds.
    const QString word = "Rindfleischetikettierungsgesetz";
    ASSERT_EQ(word.size(), 31);
    EditingProject project;
    project.transcript = QList<TranscriptWord>{spoken(1, word, 0, 13)};
    const CursorTiming timing = straight(20);
    const CaptionTimeline before = transcriptCaptionTimeline(project, timing, 9.0 / 16);
    ASSERT_EQ(before.cues.size(), 2);
    EXPECT_EQ(before.cues[1].text(), word.mid(24));

    for (const CaptionCue& cue : before.cues) {
        EditingProject edited = project;
        setCaptionText(edited, cue.text(), cue, before);
        EXPECT_EQ(edited.captionOverrides->front().replacements, QList<QString>{word});
        EXPECT_EQ(transcriptCaptionTimeline(edited, timing, 9.0 / 16), before);
    }
}

TEST(CaptionEdits, ResetRemovesWhatNamesTheCuesWords)
{
    EditingProject project;
    project.captionOverrides = QList<CaptionOverride>{
        {K::text, {wordId(1), wordId(2), wordId(3)}, QList<QString>{"a", "b", "c"}, std::nullopt},
        {K::merge, {wordId(1), wordId(2)}, std::nullopt, std::nullopt},
        {K::leading, {wordId(4)}, std::nullopt, 0.5},
    };
    project.captionEdges = QList<CaptionEdgeEdit>{{wordId(2), 0, 0, 1.0, std::nullopt}, {wordId(3), 0, 0, 2.0, std::nullopt}};
    resetCaptions(project, cueOf({2}));
    EXPECT_EQ(project.captionOverrides,
              (QList<CaptionOverride>{{K::text, {wordId(1), wordId(3)}, QList<QString>{"a", "c"}, std::nullopt},
                                      {K::leading, {wordId(4)}, std::nullopt, 0.5}}));
    EXPECT_EQ(project.captionEdges, (QList<CaptionEdgeEdit>{{wordId(3), 0, 0, 2.0, std::nullopt}}));

    EditingProject empty;
    resetCaptions(empty, cueOf({2}));
    EXPECT_FALSE(empty.captionOverrides);
    EXPECT_FALSE(empty.captionEdges);
}

} // namespace
} // namespace vido

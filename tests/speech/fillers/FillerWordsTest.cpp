#include "speech/fillers/FillerLexicon.h"
#include "speech/fillers/FillerWords.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

constexpr double tolerance = 1e-9;

// Windows of 0.02 s, loud (0.02) exactly at the given index ranges.
QList<float> levels(std::initializer_list<std::pair<int, int>> loud, int count = 40)
{
    QList<float> out(count, 0.001f);
    for (const auto& [from, to] : loud)
        for (int i = from; i <= to; ++i)
            out[i] = 0.02f;
    return out;
}

void expectSpans(const QList<SpeechSpan>& spans, const QList<SpeechSpan>& expected)
{
    ASSERT_EQ(spans.size(), expected.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        EXPECT_NEAR(spans[i].start, expected[i].start, tolerance) << i;
        EXPECT_NEAR(spans[i].end, expected[i].end, tolerance) << i;
    }
}

TEST(FillerWords, SpeechActivityBridgesShortQuietStretchesAndSplitsLongOnes)
{
    expectSpans(FillerWords::speechActivity(levels({{10, 20}, {28, 30}}), 0.02), {{0.20, 0.62}});
    expectSpans(FillerWords::speechActivity(levels({{10, 20}, {29, 30}}), 0.02), {{0.20, 0.42}, {0.58, 0.62}});
    // A run open at the end closes there; the loud level itself counts.
    QList<float> edge = levels({{38, 39}});
    edge[0] = 0.0126f;
    expectSpans(FillerWords::speechActivity(edge, 0.02), {{0.0, 0.02}, {0.76, 0.80}});
    EXPECT_TRUE(FillerWords::speechActivity(levels({{1, 5}}), 0).isEmpty());
    EXPECT_TRUE(FillerWords::speechActivity({}, 0.02).isEmpty());
    EXPECT_TRUE(FillerWords::speechActivity(levels({}), 0.02).isEmpty());
}

TEST(FillerWords, ALongWordStartingWithANoiseStartsAtItsSpeech)
{
    const TranscriptWord word = TranscriptWord::recognized(QStringLiteral("Tutorial"), {2.00, 2.80}, 0.7, 1);
    const QList<SpeechSpan> activity = {{2.00, 2.20}, {2.35, 2.80}};
    const QList<TranscriptWord> refined = FillerWords::refineWordStarts({word}, activity, QStringLiteral("en-US"));
    ASSERT_EQ(refined.size(), 1);
    TranscriptWord expected = word;
    expected.span = {2.35, 2.80};
    expected.recognizerSpan = SpeechSpan{2.00, 2.80};
    EXPECT_EQ(refined[0], expected);

    // A word moved before keeps the span it was first recognised with.
    TranscriptWord moved = word;
    moved.recognizerSpan = SpeechSpan{1.90, 2.80};
    EXPECT_EQ(FillerWords::refineWordStarts({moved}, activity, QStringLiteral("en"))[0].recognizerSpan,
              (SpeechSpan{1.90, 2.80}));
}

TEST(FillerWords, WordsTheRefinementLeavesAlone)
{
    struct Case {
        const char* name;
        TranscriptWord word;
        QList<SpeechSpan> activity;
        QString language;
    };
    const auto at = [](const char* text, double start, double end) {
        return TranscriptWord::recognized(QString::fromUtf8(text), {start, end}, 0.7);
    };
    const QList<Case> cases = {
        {"shorter than 0.55 s", at("Tutorial", 2.30, 2.80), {{2.30, 2.45}, {2.55, 2.80}}, QStringLiteral("en")},
        {"a single activity span", at("Tutorial", 2.00, 2.80), {{2.00, 2.80}}, QStringLiteral("en")},
        {"a built-in filler", at("Basically,", 2.00, 2.80), {{2.00, 2.20}, {2.35, 2.80}}, QStringLiteral("en-GB")},
        {"a German filler", at("Sozusagen", 2.00, 2.80), {{2.00, 2.20}, {2.35, 2.80}}, QStringLiteral("DE-de")},
        {"the last span too short", at("Tutorial", 2.00, 2.80), {{2.00, 2.20}, {2.50, 2.80}}, QStringLiteral("en")},
        {"the noise too long", at("Tutorial", 1.50, 2.80), {{1.50, 2.30}, {2.40, 2.80}}, QStringLiteral("en")},
        {"the noise too short", at("Tutorial", 2.00, 2.80), {{2.00, 2.05}, {2.35, 2.80}}, QStringLiteral("en")},
        {"the noise before the word", at("Tutorial", 2.00, 2.80), {{1.90, 2.20}, {2.35, 2.80}}, QStringLiteral("en")},
        {"no activity", at("Tutorial", 2.00, 2.80), {}, QStringLiteral("en")},
    };
    for (const Case& c : cases) {
        const QList<TranscriptWord> refined = FillerWords::refineWordStarts({c.word}, c.activity, c.language);
        ASSERT_EQ(refined.size(), 1) << c.name;
        EXPECT_EQ(refined[0], c.word) << c.name;
    }
}

TEST(FillerWords, RefinementSortsByStartAndKeepsEqualStartsInOrder)
{
    const TranscriptWord late = TranscriptWord::recognized(QStringLiteral("late"), {5, 5.2});
    const TranscriptWord first = TranscriptWord::recognized(QStringLiteral("first"), {1, 1.2});
    const TranscriptWord second = TranscriptWord::recognized(QStringLiteral("second"), {1, 1.3});
    const QList<TranscriptWord> sorted = FillerWords::refineWordStarts({late, first, second}, {}, QStringLiteral("en"));
    EXPECT_EQ(sorted, (QList<TranscriptWord>{first, second, late}));
}

TEST(FillerLexicon, BuiltInListsByTheStartOfTheIdentifier)
{
    EXPECT_EQ(FillerLexicon::defaults(QStringLiteral("de-DE")).pure.first(), QStringLiteral("äh"));
    EXPECT_EQ(FillerLexicon::defaults(QStringLiteral("DE-de")), FillerLexicon::defaults(QStringLiteral("de")));
    EXPECT_EQ(FillerLexicon::defaults(QStringLiteral("en-GB")).ambiguous,
              (QStringList{"like", "you know", "basically", "actually", "so"}));
    EXPECT_EQ(FillerLexicon::defaults(QStringLiteral("fr-FR")), FillerLexicon());
}

} // namespace
} // namespace vido

#include "speech/types/TranscriptStitching.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

TranscriptWord word(const char* text, double start, double end, std::optional<double> confidence = 0.5)
{
    return TranscriptWord::recognized(QString::fromUtf8(text), {start, end}, confidence);
}

QStringList texts(const QList<TranscriptWord>& words)
{
    QStringList out;
    for (const TranscriptWord& w : words)
        out << QStringLiteral("%1@%2").arg(w.originalText).arg(w.span.start);
    return out;
}

TEST(TranscriptStitching, NormalizedWordTrimsPunctuationAndSpaceAtTheEndsOnly)
{
    EXPECT_EQ(TranscriptStitching::normalizedWord(QStringLiteral(" Ähm,")), QStringLiteral("ähm"));
    EXPECT_EQ(TranscriptStitching::normalizedWord(QStringLiteral("don't")), QStringLiteral("don't"));
    EXPECT_EQ(TranscriptStitching::normalizedWord(QStringLiteral("e-mail")), QStringLiteral("e-mail"));
    EXPECT_EQ(TranscriptStitching::normalizedWord(QStringLiteral("...")), QString());
    EXPECT_EQ(TranscriptStitching::normalizedWord(QStringLiteral("\n„You know?“ ")), QStringLiteral("you know"));
}

struct StitchCase {
    const char* name;
    QList<TranscriptWord> existing;
    QList<TranscriptWord> added;
    double boundary;
    QStringList expected;
};

TEST(TranscriptStitching, JoinsAWindowKeepingWordsOfTheOverlapOnce)
{
    const QList<StitchCase> cases = {
        {"no existing words: the new ones sorted", {}, {word("b", 49, 49.5), word("a", 48.5, 48.9)}, 48,
         {"a@48.5", "b@49"}},
        {"a duplicate with the higher confidence replaces the old word",
         {word("Hallo,", 49.2, 49.6, 0.4)}, {word("hallo", 49.25, 49.7, 0.9)}, 48, {"hallo@49.25"}},
        {"a duplicate with the lower confidence is dropped",
         {word("Hallo,", 49.2, 49.6, 0.9)}, {word("hallo", 49.25, 49.7, 0.4)}, 48, {"Hallo,@49.2"}},
        {"equal confidences keep the old word",
         {word("hallo", 49.2, 49.6, 0.5)}, {word("hallo", 49.25, 49.7, 0.5)}, 48, {"hallo@49.2"}},
        {"an old word without confidence gives way only to a positive one",
         {word("hallo", 49.2, 49.6, std::nullopt)}, {word("hallo", 49.25, 49.7, 0.0)}, 48, {"hallo@49.2"}},
        {"a new word without confidence never replaces",
         {word("hallo", 49.2, 49.6, 0.1)}, {word("hallo", 49.25, 49.7, std::nullopt)}, 48, {"hallo@49.2"}},
        {"two duplicates of one word: the second is appended",
         {word("go", 49.0, 49.3)}, {word("go", 49.05, 49.3), word("go", 49.1, 49.35)}, 48, {"go@49", "go@49.1"}},
        {"an empty key is never a duplicate", {word("...", 49.0, 49.3)}, {word("...", 49.0, 49.3)}, 48,
         {"...@49", "...@49"}},
        {"words ending before the tail are never replaced",
         {word("go", 47.0, 47.9, 0.1), word("stop", 47.55, 47.6, 0.1)}, {word("go", 47.05, 47.5, 0.9)}, 48,
         {"go@47", "go@47.05", "stop@47.55"}},
        {"a start 0.2 s away without overlap is another word",
         {word("go", 49.0, 49.15)}, {word("go", 49.2, 49.4)}, 48, {"go@49", "go@49.2"}},
        {"starts under 0.13 s apart match without overlapping spans",
         {word("go", 49.0, 49.05, 0.1)}, {word("go", 49.1, 49.3, 0.9)}, 48, {"go@49.1"}},
        {"an old word further than 2.5 s from the boundary is no duplicate",
         {word("long", 45.0, 48.0)}, {word("long", 45.1, 48.0)}, 48, {"long@45", "long@45.1"}},
        {"the latest matching tail word is taken",
         {word("go", 48.9, 49.3, 0.1), word("go", 49.1, 49.5, 0.1)}, {word("go", 49.12, 49.4, 0.9)}, 48,
         {"go@48.9", "go@49.12"}},
    };
    for (const StitchCase& c : cases)
        EXPECT_EQ(texts(TranscriptStitching::stitch(c.existing, c.added, c.boundary)), c.expected) << c.name;
}

TEST(TranscriptStitching, AReplacedWordIsTheNewWordWhole)
{
    const TranscriptWord added = word("hallo", 49.25, 49.7, 0.9);
    const QList<TranscriptWord> joined = TranscriptStitching::stitch({word("Hallo,", 49.2, 49.6, 0.4)}, {added}, 48);
    ASSERT_EQ(joined.size(), 1);
    EXPECT_EQ(joined[0], added);
}

} // namespace
} // namespace vido

#include "speech/types/TranscriptStitching.h"

#include <QFile>

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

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
    // The end of the earlier window; the boundary itself when nothing was heard twice.
    double overlapEnd;
    QStringList expected;
};

TEST(TranscriptStitching, MergesAWordHeardAlikeByBothWindows)
{
    const QList<StitchCase> cases = {
        {"the first window: its words sorted", {}, {word("b", 49, 49.5), word("a", 48.5, 48.9)}, 48, 48,
         {"a@48.5", "b@49"}},
        {"a duplicate with the higher confidence replaces the old word",
         {word("Hallo,", 49.2, 49.6, 0.4)}, {word("hallo", 49.25, 49.7, 0.9)}, 48, 50, {"hallo@49.25"}},
        {"a duplicate with the lower confidence is dropped",
         {word("Hallo,", 49.2, 49.6, 0.9)}, {word("hallo", 49.25, 49.7, 0.4)}, 48, 50, {"Hallo,@49.2"}},
        {"equal confidences keep the old word",
         {word("hallo", 49.2, 49.6, 0.5)}, {word("hallo", 49.25, 49.7, 0.5)}, 48, 50, {"hallo@49.2"}},
        {"an old word without confidence gives way only to a positive one",
         {word("hallo", 49.2, 49.6, std::nullopt)}, {word("hallo", 49.25, 49.7, 0.0)}, 48, 50, {"hallo@49.2"}},
        {"a new word without confidence never replaces",
         {word("hallo", 49.2, 49.6, 0.1)}, {word("hallo", 49.25, 49.7, std::nullopt)}, 48, 50, {"hallo@49.2"}},
        {"two duplicates of one word: the second is appended",
         {word("go", 49.0, 49.1)}, {word("go", 49.02, 49.1), word("go", 49.1, 49.2)}, 48, 50, {"go@49", "go@49.1"}},
        // Merged, the more confident old word would stay.
        {"an empty key is never a duplicate", {word("...", 49.6, 49.8, 0.9)}, {word("...", 49.6, 49.8, 0.1)}, 48,
         50, {"...@49.6"}},
        {"words ending before the tail are never replaced",
         {word("go", 47.0, 47.9, 0.1), word("stop", 47.55, 47.6, 0.1)}, {word("go", 47.05, 47.5, 0.9)}, 48, 48,
         {"go@47", "go@47.05", "stop@47.55"}},
        {"a start 0.2 s away without overlap is another word",
         {word("go", 48.85, 49.0)}, {word("go", 49.05, 49.2)}, 48, 50, {"go@48.85", "go@49.05"}},
        {"starts under 0.13 s apart match without overlapping spans",
         {word("go", 49.0, 49.05, 0.1)}, {word("go", 49.1, 49.3, 0.9)}, 48, 50, {"go@49.1"}},
        {"an old word further than 2.5 s from the boundary is no duplicate",
         {word("long", 45.0, 48.0)}, {word("long", 45.1, 48.0)}, 48, 48, {"long@45", "long@45.1"}},
        {"the latest matching tail word is taken",
         {word("go", 48.9, 49.3, 0.1), word("go", 49.1, 49.5, 0.1)}, {word("go", 49.12, 49.4, 0.9)}, 48, 48,
         {"go@48.9", "go@49.12"}},
    };
    for (const StitchCase& c : cases)
        EXPECT_EQ(texts(TranscriptStitching::stitch(c.existing, c.added, c.boundary, c.overlapEnd)), c.expected)
            << c.name;
}

TEST(TranscriptStitching, KeepsEachStretchOfTheOverlapFromOneWindow)
{
    const QList<StitchCase> cases = {
        {"each window keeps the half away from its cut edge",
         {word("before", 47.2, 47.8), word("old", 48.1, 48.4), word("edge", 49.6, 49.9)},
         {word("noise", 48.0, 48.3), word("new", 49.5, 49.8), word("after", 50.2, 50.6)}, 48, 50,
         {"before@47.2", "old@48.1", "new@49.5", "after@50.2"}},
        {"the hand-over falls where both windows have a word edge",
         {word("a", 48.2, 48.6), word("b", 48.6, 49.3), word("c", 49.3, 49.7)},
         {word("x", 48.1, 48.5), word("y", 48.5, 49.3), word("z", 49.3, 49.9)}, 48, 50,
         {"a@48.2", "b@48.6", "z@49.3"}},
        // No edge is shared: the hand-over cuts the new window's word, which
        // lies mostly on the old window's side.
        {"a word across the hand-over comes from the window it mostly lies in",
         {word("one", 48.3, 48.9), word("across", 48.9, 49.5)},
         {word("early", 48.4, 49.1), word("two", 49.1, 49.4), word("three", 49.4, 49.8)}, 48, 50,
         {"one@48.3", "two@49.1", "three@49.4"}},
        {"nothing heard before the hand-over keeps the new window's edge out",
         {}, {word("edge", 48.1, 48.5), word("kept", 49.2, 49.6)}, 48, 50, {"kept@49.2"}},
        {"a word reaching outside the overlap stays",
         {word("long", 47.0, 49.9)}, {word("tail", 48.0, 48.6), word("next", 49.9, 50.4)}, 48, 50,
         {"long@47", "next@49.9"}},
    };
    for (const StitchCase& c : cases)
        EXPECT_EQ(texts(TranscriptStitching::stitch(c.existing, c.added, c.boundary, c.overlapEnd)), c.expected)
            << c.name;
}

// Two windows' words at a seam, as the recogniser heard them.
struct RecordedSeam {
    double boundary = 0;
    double overlapEnd = 0;
    QList<TranscriptWord> earlier;
    QList<TranscriptWord> later;
};

QList<RecordedSeam> recordedSeams()
{
    QList<RecordedSeam> seams;
    QFile file(QStringLiteral(VIDO_TEST_DATA "/seams.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        ADD_FAILURE() << "fixture missing: seams.txt";
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (f.value(0) == QLatin1String("seam") && f.size() == 3)
            seams.append({f[1].toDouble(), f[2].toDouble(), {}, {}});
        else if (f.size() == 5 && !seams.isEmpty())
            (f[0] == QLatin1String("earlier") ? seams.last().earlier : seams.last().later)
                .append(TranscriptWord::recognized(f[4].trimmed(), {f[1].toDouble(), f[2].toDouble()}, f[3].toDouble()));
    }
    return seams;
}

bool holds(const QList<TranscriptWord>& words, const TranscriptWord& w)
{
    return std::any_of(words.begin(), words.end(), [&](const TranscriptWord& o) {
        return o.originalText == w.originalText && o.span == w.span;
    });
}

TEST(TranscriptStitching, RecordedSeamsSayEveryWordOnce)
{
    // Two windows time one word edge a few frames apart.
    constexpr double tolerance = 0.05;
    const QList<RecordedSeam> seams = recordedSeams();
    ASSERT_EQ(seams.size(), 5);
    for (const RecordedSeam& seam : seams) {
        const QList<TranscriptWord> joined =
            TranscriptStitching::stitch(seam.earlier, seam.later, seam.boundary, seam.overlapEnd);
        const QString at = QStringLiteral("seam at %1 s: ").arg(seam.boundary);
        for (qsizetype i = 0; i + 1 < joined.size(); ++i)
            for (qsizetype j = i + 1; j < joined.size() && joined[j].span.start < joined[i].span.end; ++j)
                EXPECT_LE(std::min(joined[i].span.end, joined[j].span.end) - joined[j].span.start, tolerance)
                    << qPrintable(at) << qPrintable(texts({joined[i], joined[j]}).join(u' '));
        // Outside the overlap only one window heard anything.
        for (const TranscriptWord& w : seam.earlier + seam.later) {
            if (w.span.end <= seam.boundary || w.span.start >= seam.overlapEnd) {
                EXPECT_TRUE(holds(joined, w)) << qPrintable(at) << "lost " << qPrintable(texts({w})[0]);
            }
        }
        // Heard alike by both windows: once, whichever copy.
        for (const TranscriptWord& old : seam.earlier)
            for (const TranscriptWord& heard : seam.later) {
                if (old.originalText != heard.originalText || std::abs(old.span.start - heard.span.start) >= 0.13)
                    continue;
                const auto copies = std::count_if(joined.begin(), joined.end(), [&](const TranscriptWord& o) {
                    return o.originalText == old.originalText && (o.span == old.span || o.span == heard.span);
                });
                EXPECT_EQ(copies, 1) << qPrintable(at) << qPrintable(texts({old})[0]);
            }
    }
}

TEST(TranscriptStitching, AReplacedWordIsTheNewWordWhole)
{
    const TranscriptWord added = word("hallo", 49.25, 49.7, 0.9);
    const QList<TranscriptWord> joined = TranscriptStitching::stitch({word("Hallo,", 49.2, 49.6, 0.4)}, {added}, 48, 50);
    ASSERT_EQ(joined.size(), 1);
    EXPECT_EQ(joined[0], added);
}

} // namespace
} // namespace vido

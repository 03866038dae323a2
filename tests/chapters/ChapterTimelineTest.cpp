#include "chapters/ChapterTimeline.h"
#include "model/EditingProject.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vido;

namespace {

Uuid wordId(int n) { return Uuid(Uuid::Bytes{0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(n)}); }

// Words numbered 0, 1, … at the given output times.
ChapterTimeline timelineOf(double duration, const QList<double>& outputs)
{
    ChapterTimeline timeline{{}, duration};
    for (qsizetype i = 0; i < outputs.size(); ++i)
        timeline.words.append({wordId(int(i)), QStringLiteral("w"), outputs[i], outputs[i]});
    return timeline;
}

ChapterMarker markerOn(int word, QString title = QStringLiteral("Kapitel"))
{
    return {Uuid::create(), wordId(word), std::move(title)};
}

} // namespace

TEST(ChapterTimeline, ResolvesMarkersWithSpacingAndCountRules)
{
    struct Case {
        const char* name;
        double duration;
        QList<double> words;
        QList<int> markers; // word numbers, in marker order
        QList<double> starts; // of the result
        QList<int> from; // the markers the result keeps, by position in `markers`
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QList<double> every20;
    QList<int> reversed;
    for (int i = 0; i < 14; ++i) {
        every20.append(5 + 20 * i);
        reversed.prepend(i);
    }
    const QList<Case> cases{
        {"29.9 s are too short", 29.9, {0, 10, 20}, {0, 1, 2}, {}, {}},
        {"not a number is too short", nan, {0, 10, 20}, {0, 1, 2}, {}, {}},
        {"exactly 30 s", 30, {0, 10, 20}, {0, 1, 2}, {0, 10, 20}, {0, 1, 2}},
        {"30 s within a nanosecond", 30 - 1e-12, {0, 10, 20}, {0, 1, 2}, {0, 10, 20}, {0, 1, 2}},
        {"spacing counts from 0", 60, {5, 12, 40}, {0, 1, 2}, {0, 12, 40}, {0, 1, 2}},
        {"too close to the one before", 60, {0, 3, 25}, {0, 1, 2}, {}, {}},
        {"a nanosecond short of 10 s counts", 60, {0, 10 - 1e-10, 30}, {0, 1, 2}, {0, 10 - 1e-10, 30}, {0, 1, 2}},
        {"too close to the end", 60, {0, 20, 40, 55}, {0, 1, 2, 3}, {0, 20, 40}, {0, 1, 2}},
        {"exactly 10 s before the end", 60, {0, 20, 50}, {0, 1, 2}, {0, 20, 50}, {0, 1, 2}},
        {"at or after the end", 60, {0, 20, 40, 60, 70}, {3, 4, 0, 1, 2}, {0, 20, 40}, {2, 3, 4}},
        {"unknown word", 60, {0, 20, 40}, {0, 7, 1, 2}, {0, 20, 40}, {0, 2, 3}},
        {"sorted by start, equal starts keep marker order", 60, {40, 0, 20}, {0, 1, 2}, {0, 20, 40}, {1, 2, 0}},
        {"same word twice late: both kept", 60, {20, 40}, {0, 0, 1}, {0, 20, 40}, {0, 1, 2}},
        {"same word twice early: second skipped", 60, {5, 40}, {0, 0, 1}, {}, {}},
        {"14 markers give the first 12 in time", 300, every20, reversed,
         {0, 25, 45, 65, 85, 105, 125, 145, 165, 185, 205, 225}, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {"no words", 60, {}, {0, 1, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        QList<ChapterMarker> markers;
        for (const int word : c.markers)
            markers.append(markerOn(word));
        const QList<ResolvedChapter> resolved = timelineOf(c.duration, c.words).resolve(markers);
        ASSERT_EQ(resolved.size(), c.starts.size()) << c.name;
        for (qsizetype i = 0; i < resolved.size(); ++i) {
            EXPECT_EQ(resolved[i].start, c.starts[i]) << c.name << " #" << i;
            EXPECT_EQ(resolved[i].marker, markers[c.from[i]]) << c.name << " #" << i;
        }
    }
}

TEST(ChapterTimeline, BlankTitlesAndRepeatedWordsResolveAsPlaced)
{
    // A repeated word id counts at its earliest time.
    ChapterTimeline timeline = timelineOf(90, {0, 20, 40, 60});
    timeline.words.append({wordId(3), QStringLiteral("w"), 30, 30});
    const QList<ChapterMarker> markers{markerOn(0, QStringLiteral("Start")), markerOn(1, QStringLiteral(" \n\t\u00A0")),
                                       markerOn(2, QStringLiteral("  Mitte ")), markerOn(3, QStringLiteral("Ende"))};
    const QList<ResolvedChapter> resolved = timeline.resolve(markers);
    ASSERT_EQ(resolved.size(), 3);
    EXPECT_EQ(resolved[1].start, 30);
    EXPECT_EQ(resolved[1].marker, markers[3]);
    EXPECT_EQ(resolved[2].marker.title, QStringLiteral("  Mitte "));
    EXPECT_EQ(ChapterTimeline::listText(resolved), QStringLiteral("0:00 Start\n0:30 Ende\n0:40   Mitte \n"));
    EXPECT_EQ(ChapterTimeline::listText({}), QString());
    EXPECT_EQ(ChapterTimeline::listText({{markerOn(0, QStringLiteral("Schluss")), 3725.4}}),
              QStringLiteral("1:02:05 Schluss\n"));
}

TEST(ChapterTimeline, WordsArePlacedOnTheEditedOutputOfTheRange)
{
    EditingProject project;
    project.cuts = QList<CutRange>{{Uuid::create(), 10, 20}};
    project.speed = QList<SpeedSection>{{30, 40, 2, {}}};
    QList<TranscriptWord> transcript;
    for (const double start : {1.0, 50.0, 12.0, 25.0, 35.0, 4.0, 25.0, 59.0, 80.0})
        transcript.append(TranscriptWord::recognized(QStringLiteral("w%1").arg(start), {start, start + 0.2}));
    transcript[0].correctedText = QStringLiteral("korrigiert");
    project.transcript = transcript;

    const ChapterTimeline timeline = ChapterTimeline::makeWords(project, MediaTimeRange::fromSeconds(2, 60));
    // 2 … 10 (8 s), 20 … 30 (10 s), 30 … 40 at twice the rate (5 s), 40 … 60 (20 s).
    EXPECT_DOUBLE_EQ(timeline.duration, 43);
    const struct {
        int word;
        double output;
    } expected[] = {{5, 2}, {3, 13}, {6, 13}, {4, 20.5}, {1, 33}, {7, 42}};
    ASSERT_EQ(timeline.words.size(), std::size(expected));
    for (qsizetype i = 0; i < timeline.words.size(); ++i) {
        const ChapterWord& word = timeline.words[i];
        const TranscriptWord& source = transcript[expected[i].word];
        EXPECT_EQ(word.id, source.id) << i;
        EXPECT_EQ(word.text, source.text()) << i;
        EXPECT_EQ(word.source, source.span.start) << i;
        EXPECT_NEAR(word.output, expected[i].output, 1e-9) << i;
    }

    EXPECT_TRUE(ChapterTimeline::makeWords(EditingProject(), MediaTimeRange::fromSeconds(0, 60)).words.isEmpty());
    project.transcript.reset();
    const ChapterTimeline none = ChapterTimeline::makeWords(project, MediaTimeRange::fromSeconds(2, 60));
    EXPECT_TRUE(none.words.isEmpty());
    EXPECT_TRUE(none.resolve({markerOn(0)}).isEmpty());
}

#include "base/Cancelled.h"
#include "chapters/ChapterGenerator.h"
#include "chapters/ChapterTimeline.h"
#include "chapters/ScriptedChapterModel.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Kind = ChapterGenerator::Failure::Kind;

// Word i starts i × step seconds into the output.
ChapterTimeline timeline(qsizetype count, double duration, const std::function<QString(qsizetype)>& text,
                         double step = 1)
{
    ChapterTimeline t;
    t.duration = duration;
    for (qsizetype i = 0; i < count; ++i)
        t.words.append({Uuid::create(), text(i), i * step, i * step});
    return t;
}

QString numbered(qsizetype i) { return QStringLiteral("w%1").arg(i); }

std::optional<Kind> failureOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const ChapterGenerator::Failure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

TEST(ChapterGeneration, TooShortOrTooFewWordsFailBeforeAnyCall)
{
    const struct {
        const char* name;
        double duration;
        qsizetype words;
        Kind failure;
    } cases[] = {
        {"exactly 30 s and 3 words pass", 30.0, 3, Kind::invalidResult},
        {"29.9 s", 29.9, 3, Kind::insufficientTranscript},
        {"two words", 30.0, 2, Kind::insufficientTranscript},
        {"no number", std::nan(""), 3, Kind::insufficientTranscript},
    };
    for (const auto& c : cases) {
        ScriptedChapterModel model;
        EXPECT_EQ(failureOf([&] { ChapterGenerator::generate(timeline(c.words, c.duration, numbered), "de", model); }),
                  c.failure)
            << c.name;
        EXPECT_EQ(model.sources.isEmpty(), c.failure == Kind::insufficientTranscript) << c.name;
    }
}

TEST(ChapterGeneration, WordsAreNumberedTwelveALineAndCutIntoChunks)
{
    const QString long100 = QString(250, QLatin1Char('a'));
    const QString euro = QString(100, QChar(0x20AC)); // 300 bytes a word
    const struct {
        const char* name;
        qsizetype words;
        std::function<QString(qsizetype)> text;
        QList<qsizetype> chunkStarts;
        QList<qsizetype> linesPerChunk;
    } cases[] = {
        {"13 words", 13, numbered, {0}, {2}},
        {"the 26th line opens a chunk", 26 * 12, numbered, {0, 300}, {25, 1}},
        {"a line past 2800 bytes opens a chunk", 48, [&](qsizetype) { return long100; }, {0, 24}, {2, 2}},
        {"a line larger than a chunk stands alone", 24, [&](qsizetype) { return euro; }, {0, 12}, {1, 1}},
    };
    for (const auto& c : cases) {
        ScriptedChapterModel model;
        failureOf([&] { ChapterGenerator::generate(timeline(c.words, 4000, c.text), "de", model); });
        ASSERT_EQ(model.sources.size(), c.chunkStarts.size()) << c.name;
        // Calls of one batch arrive in any order.
        std::sort(model.sources.begin(), model.sources.end(), [](const QString& a, const QString& b) {
            return a.section(QLatin1Char(' '), 0, 0).toLongLong() < b.section(QLatin1Char(' '), 0, 0).toLongLong();
        });
        for (qsizetype i = 0; i < c.chunkStarts.size(); ++i) {
            const QString& source = model.sources[i];
            EXPECT_TRUE(source.startsWith(QStringLiteral("%1 %1s ").arg(c.chunkStarts[i]))) << c.name;
            EXPECT_TRUE(source.endsWith(QLatin1Char('\n'))) << c.name;
            EXPECT_EQ(source.count(QLatin1Char('\n')), c.linesPerChunk[i]) << c.name;
            EXPECT_FALSE(source.contains(QString(101, QLatin1Char('a')))) << c.name;
        }
    }
    ScriptedChapterModel model;
    failureOf([&] { ChapterGenerator::generate(timeline(13, 60, numbered, 2.5), "de", model); });
    EXPECT_EQ(model.sources.value(0), QStringLiteral("0 0s w0 w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11\n12 30s w12\n"));
}

TEST(ChapterGeneration, ChunkSummaryLinesKeepFourLineStartsOfTheChunk)
{
    const QString x70(70, QLatin1Char('x'));
    const struct {
        const char* name;
        ChapterSection answer;
        QString line;
    } cases[] = {
        {"filtered",
         {QStringLiteral("  Erste \n Hälfte "),
          {{5, "fünf"}, {24, "außerhalb"}, {12, " Zweites\tThema "}, {0, x70}, {12, "doppelt"}, {0, "noch"}, {12, "fünfter"}}},
         QStringLiteral("0 (0\u201336s): Erste Hälfte [12 (36s) Zweites Thema | 0 (0s) %1 | 12 (36s) doppelt | 0 (0s) noch]")
             .arg(QString(65, QLatin1Char('x')))},
        {"no candidates", {QStringLiteral("Leer"), {}}, QStringLiteral("0 (0\u201336s): Leer []")},
    };
    for (const auto& c : cases) {
        ScriptedChapterModel model;
        model.section = [&](const QString&, std::stop_token) { return c.answer; };
        failureOf([&] { ChapterGenerator::generate(timeline(13, 60, numbered, 3), "de", model); });
        ASSERT_EQ(model.composed.size(), 2) << c.name;
        EXPECT_EQ(model.composed[0].first, c.line) << c.name;
    }
}

TEST(ChapterGeneration, LongSummariesAreMergedSixAtATimeUntilTheyFit)
{
    const QString clef = QStringLiteral("\U0001D11E"); // four bytes
    ScriptedChapterModel model;
    model.section = [&](const QString& source, std::stop_token) {
        ChapterSection answer;
        static const QRegularExpression first(QStringLiteral("^(\\d+) "), QRegularExpression::MultilineOption);
        for (auto it = first.globalMatch(source); it.hasNext();)
            answer.markers.append({it.next().captured(1).toLongLong(), clef.repeated(60)});
        answer.summary = clef.repeated(200);
        return answer;
    };
    // 25 chunks of two long lines each.
    failureOf([&] { ChapterGenerator::generate(timeline(600, 700, [](qsizetype) { return QString(100, 'a'); }), "de", model); });

    ASSERT_EQ(model.sources.size(), 25 + 5 + 1);
    EXPECT_EQ(model.sources[25].count(QLatin1Char('\n')), 5);
    EXPECT_TRUE(model.sources[25].startsWith(QStringLiteral("0 (0\u201323s): ")));
    QStringList starts;
    for (const QString& line : model.sources[30].split(QLatin1Char('\n')))
        starts.append(line.section(QLatin1Char(' '), 0, 1));
    EXPECT_EQ(starts, QStringList({"0 (0s):", "144 (144s):", "288 (288s):", "432 (432s):", "576 (576s):"}));
    ASSERT_FALSE(model.composed.isEmpty());
    const QString summaries = model.composed[0].first;
    EXPECT_FALSE(summaries.contains(QLatin1Char('\n')));
    EXPECT_TRUE(summaries.startsWith(QStringLiteral("0 (0s): ") + clef.repeated(140) + QStringLiteral(" [0 (0s) ")));
    EXPECT_LE(summaries.toUtf8().size(), 4000);
}

struct Stage2 {
    ChapterTimeline words = timeline(120, 130, numbered);
    ScriptedChapterModel model;

    Stage2()
    {
        model.section = [](const QString&, std::stop_token) {
            return ChapterSection{QStringLiteral("Alles"), {{0, "a"}, {36, "b"}, {72, "c"}, {96, "d"}}};
        };
    }

    static ChapterDraft base()
    {
        return {{{0, "Einleitung"}, {36, "Mitte"}, {72, "Ende"}, {96, "Schluss"}},
                {"Eins", "Zwei", "Drei"},
                "Kurz",
                "Lang",
                {"a", "b", "c", "d", "e"}};
    }

    QList<std::pair<qsizetype, QString>> markers(const ChapterDocument& document) const
    {
        QList<std::pair<qsizetype, QString>> result;
        for (const ChapterMarker& m : document.markers) {
            const auto at = std::find_if(words.words.begin(), words.words.end(),
                                         [&](const ChapterWord& w) { return w.id == m.wordID; });
            result.append({at - words.words.begin(), m.title});
        }
        return result;
    }
};

TEST(ChapterGeneration, TheSecondStageAnswerIsFilteredAndChecked)
{
    using Markers = QList<std::pair<qsizetype, QString>>;
    const Markers all{{0, "Einleitung"}, {36, "Mitte"}, {72, "Ende"}, {96, "Schluss"}};
    const struct {
        const char* name;
        std::function<void(ChapterDraft&)> change;
        std::optional<Markers> markers; // none: rejected twice
    } cases[] = {
        {"as proposed", [](ChapterDraft&) {}, all},
        {"model order is sorted", [](ChapterDraft& d) { std::reverse(d.markers.begin(), d.markers.end()); }, all},
        {"never offered", [](ChapterDraft& d) { d.markers.append({48, "Neu"}); }, all},
        {"first of one index", [](ChapterDraft& d) { d.markers.append({36, "Andere"}); }, all},
        {"title repeated in other case", [](ChapterDraft& d) { d.markers[3].title = "  MITTE"; }, all.mid(0, 3)},
        {"blank title", [](ChapterDraft& d) { d.markers[3].title = " \n "; }, all.mid(0, 3)},
        {"titles cleaned", [](ChapterDraft& d) { d.markers[0].title = " Einleitung\t"; }, all},
        {"two chapters", [](ChapterDraft& d) { d.markers = d.markers.mid(0, 2); }, std::nullopt},
        {"two titles", [](ChapterDraft& d) { d.titles = {"Eins", "eins", "Zwei"}; }, std::nullopt},
        {"four distinct tags", [](ChapterDraft& d) { d.tags = {"a", "B", "b", "c", "d"}; }, std::nullopt},
        {"empty description", [](ChapterDraft& d) { d.longDescription = "  "; }, std::nullopt},
    };
    for (const auto& c : cases) {
        Stage2 s;
        ChapterDraft draft = Stage2::base();
        c.change(draft);
        s.model.draft = [&](bool) { return draft; };
        std::optional<ChapterDocument> document;
        const auto failure = failureOf([&] { document = ChapterGenerator::generate(s.words, "de", s.model); });
        EXPECT_EQ(s.model.composed.size(), c.markers ? 1 : 2) << c.name;
        if (!c.markers) {
            EXPECT_EQ(failure, Kind::invalidResult) << c.name;
            continue;
        }
        ASSERT_TRUE(document) << c.name;
        EXPECT_EQ(s.markers(*document), *c.markers) << c.name;
    }
}

TEST(ChapterGeneration, TitlesAndTagsAreCutToTheirCountsAndARejectedAnswerIsAskedOnceMore)
{
    Stage2 s;
    s.model.draft = [](bool retry) {
        ChapterDraft d = Stage2::base();
        d.titles = {"Eins", "Zwei", "Drei", "Vier"};
        d.tags = retry ? QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"} : QStringList{};
        d.shortDescription = QString(300, QLatin1Char('k'));
        return d;
    };
    const ChapterDocument document = ChapterGenerator::generate(s.words, "de", s.model);
    ASSERT_EQ(s.model.composed.size(), 2);
    EXPECT_FALSE(s.model.composed[0].second);
    EXPECT_TRUE(s.model.composed[1].second);
    EXPECT_EQ(document.titles, QStringList({"Eins", "Zwei", "Drei"}));
    EXPECT_EQ(document.tags.size(), 10);
    EXPECT_EQ(document.shortDescription.size(), 250);
    EXPECT_EQ(document.longDescription, QStringLiteral("Lang"));
}

TEST(ChapterGeneration, AModelErrorEndsTheGenerationUnchanged)
{
    Stage2 s;
    s.model.draft = [](bool) -> ChapterDraft { throw Error(QStringLiteral("Modell weg")); };
    EXPECT_THROW(
        {
            try {
                ChapterGenerator::generate(s.words, "de", s.model);
            } catch (const Error& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Modell weg"));
                EXPECT_EQ(dynamic_cast<const ChapterGenerator::Failure*>(&e), nullptr);
                throw;
            }
        },
        Error);
    EXPECT_EQ(s.model.composed.size(), 1);

    std::stop_source stopped;
    stopped.request_stop();
    ScriptedChapterModel idle;
    EXPECT_THROW(ChapterGenerator::generate(s.words, "de", idle, stopped.get_token()), Cancelled);
    EXPECT_TRUE(idle.sources.isEmpty());
}

// Seven chunks of two long lines: batches of three, three and one.
ChapterTimeline sevenChunks() { return timeline(7 * 24, 400, [](qsizetype) { return QString(100, 'a'); }); }

qsizetype chunkOf(const QString& source) { return source.section(QLatin1Char(' '), 0, 0).toLongLong() / 24; }

TEST(ChapterGeneration, ABatchRunsUpToThreeCallsAtOnceAndKeepsChunkOrder)
{
    ScriptedChapterModel model;
    model.section = [&](const QString& source, std::stop_token) {
        const qsizetype chunk = chunkOf(source);
        const int batchEnd = chunk < 6 ? (chunk / 3 + 1) * 3 : 7;
        const qsizetype batchStart = chunk / 3 * 3;
        // All of the batch arrive, then they finish last chunk first.
        model.waitFor([&] { return model.sources.size() >= batchEnd; });
        model.waitFor([&] { return model.finished >= batchStart + (batchEnd - 1 - chunk); });
        return ChapterSection{QStringLiteral("Teil %1").arg(chunk), {}};
    };
    failureOf([&] { ChapterGenerator::generate(sevenChunks(), "de", model); });
    EXPECT_EQ(model.peak, 3);
    ASSERT_FALSE(model.composed.isEmpty());
    const QStringList lines = model.composed[0].first.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    for (qsizetype i = 0; i < 7; ++i)
        EXPECT_TRUE(lines[i].contains(QStringLiteral("Teil %1 ").arg(i))) << lines[i].toStdString();
}

TEST(ChapterGeneration, AFailedCallStopsItsSiblingsAndIsThrownUnchanged)
{
    ScriptedChapterModel model;
    std::atomic<int> stopped = 0;
    model.section = [&](const QString& source, std::stop_token stop) -> ChapterSection {
        if (chunkOf(source) == 1) {
            model.waitFor([&] { return model.inFlight == 3; });
            throw Error(QStringLiteral("Teil kaputt"));
        }
        model.waitFor([] { return false; }, stop);
        if (stop.stop_requested())
            ++stopped;
        throwIfStopped(stop);
        return {};
    };
    try {
        ChapterGenerator::generate(sevenChunks(), "de", model);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Teil kaputt"));
    }
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(model.sources.size(), 3);
    EXPECT_TRUE(model.composed.isEmpty());
}

} // namespace
} // namespace vido::test

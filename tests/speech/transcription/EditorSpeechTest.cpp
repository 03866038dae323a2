#include "speech/transcription/EditorSpeech.h"

#include "base/Cancelled.h"
#include "speech/transcription/AnalyzerTranscription.h"
#include "speech/transcription/RecognizerTranscription.h"
#include "speech/transcription/TranscriptionFailure.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

struct Report {
    bool downloading;
    double fraction;
    bool operator==(const Report&) const = default;
};

// Reports what it is told to and answers with its words.
class FakeEngine : public TranscriptionEngine {
public:
    QList<Report> reports;
    QList<TranscriptWord> words;

    QList<TranscriptWord> transcribe(const TranscriptionRequest&, const TranscriptionConsent&,
                                     const TranscriptionProgress& progress, std::stop_token) override
    {
        for (const Report& r : reports)
            progress(r.downloading, r.fraction);
        return words;
    }
};

// A long word after a short noise: the overview's levels move its start to 2.35 s.
TranscriptWord longWord() { return TranscriptWord::recognized(QStringLiteral("tutorial"), {2.0, 2.8}, 0.6, 1); }

AudioOverview noiseThenSpeech()
{
    AudioOverview overview;
    overview.interval = 0.05;
    overview.levels = QList<float>(80, 0.0f);
    for (int i = 40; i < 44; ++i) // 2.00–2.20
        overview.levels[i] = 0.1f;
    for (int i = 47; i < 56; ++i) // 2.35–2.80
        overview.levels[i] = 0.1f;
    return overview;
}

struct Recognised {
    QList<TranscriptWord> words;
    QList<Report> reports;
};

Recognised run(FakeEngine& engine, const EditorSpeech::OverviewReader& overview, std::stop_token stop = {})
{
    Recognised result;
    result.words = EditorSpeech::transcribe(
        engine, {.file = QStringLiteral("/no/such.mp4"), .track = 1, .language = QStringLiteral("en-US"), .duration = 10},
        [](const QString&) { return true; },
        [&result](bool downloading, double fraction) { result.reports.append({downloading, fraction}); }, stop, overview);
    return result;
}

AudioOverview readable(const QString&, int, double, std::stop_token) { return noiseThenSpeech(); }
AudioOverview unreadable(const QString& file, int, double, std::stop_token) { throw Error(file); }

TEST(EditorSpeech, ScalesTheEnginesProgressAndEndsWithTheRefinedWords)
{
    FakeEngine engine;
    engine.reports = {{true, 0.5}, {false, 0.5}, {false, 1.0}};
    engine.words = {longWord()};
    const Recognised result = run(engine, readable);
    EXPECT_EQ(result.reports, (QList<Report>{{true, 0.5}, {false, 0.475}, {false, 0.95}, {false, 1.0}}));
    ASSERT_EQ(result.words.size(), 1);
    EXPECT_NEAR(result.words[0].span.start, 2.35, 1e-9);
    EXPECT_EQ(result.words[0].recognizerSpan, (SpeechSpan{2.0, 2.8}));
    EXPECT_EQ(result.words[0].id, engine.words[0].id);
}

TEST(EditorSpeech, AnUnreadableOverviewLeavesTheWordsUnrefined)
{
    FakeEngine engine;
    engine.words = {longWord()};
    const Recognised result = run(engine, unreadable);
    EXPECT_EQ(result.words, engine.words);
    EXPECT_EQ(result.reports, (QList<Report>{{false, 1.0}}));
}

TEST(EditorSpeech, NoWordsMeansNoFinalReport)
{
    FakeEngine engine;
    engine.reports = {{false, 1.0}};
    bool overviewRead = false;
    const Recognised result = run(engine, [&](const QString&, int, double, std::stop_token) {
        overviewRead = true;
        return noiseThenSpeech();
    });
    EXPECT_TRUE(result.words.isEmpty());
    EXPECT_EQ(result.reports, (QList<Report>{{false, 0.95}}));
    EXPECT_FALSE(overviewRead);
}

TEST(EditorSpeech, CancellingDuringTheRefinementGivesNoWords)
{
    FakeEngine engine;
    engine.words = {longWord()};
    std::stop_source stop;
    EXPECT_THROW(run(engine,
                     [&stop](const QString&, int, double, std::stop_token) {
                         stop.request_stop();
                         return noiseThenSpeech();
                     },
                     stop.get_token()),
                 Cancelled);
}

TEST(EditorSpeech, TheAnalyzerOnlyWhereThePlatformOffersIt)
{
    EXPECT_FALSE(AnalyzerTranscription::offered());
    EXPECT_NE(dynamic_cast<RecognizerTranscription*>(EditorSpeech::engine().get()), nullptr);
    const std::unique_ptr<TranscriptionEngine> analyzer = EditorSpeech::engine(true);
    ASSERT_NE(dynamic_cast<AnalyzerTranscription*>(analyzer.get()), nullptr);
    // Unavailable before any file is read.
    try {
        analyzer->transcribe({.file = QStringLiteral("/no/such.mp4"), .track = 0, .language = QStringLiteral("en-US"),
                              .duration = 5},
                             {}, {}, {});
        FAIL();
    } catch (const TranscriptionFailure& failure) {
        EXPECT_EQ(failure.kind(), TranscriptionFailure::Kind::unavailable);
        EXPECT_EQ(failure.message(),
                  QStringLiteral("Die lokale Spracherkennung für diese Sprache ist auf diesem Computer gerade nicht verfügbar."));
    }
}

TEST(EditorSpeech, DefaultLanguageIsAnIdentifier)
{
    const QString language = EditorSpeech::defaultLanguage();
    EXPECT_FALSE(language.isEmpty());
    EXPECT_NE(language, QStringLiteral("C"));
}

} // namespace
} // namespace vido

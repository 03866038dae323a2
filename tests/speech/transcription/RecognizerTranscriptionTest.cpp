#include "speech/transcription/RecognizerTranscription.h"

#include "base/Cancelled.h"
#include "platform/capture/MonotonicClock.h"
#include "support/media/MediaFixtures.h"

#include <QFile>

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace vido {
namespace {

using namespace std::chrono_literals;
using speech::RecognizedWord;

// Silent AAC audio of `seconds`, made once.
QString silentMovie(int seconds)
{
    const QString path = test::scratchFolder() + QStringLiteral("/silent-%1.m4a").arg(seconds);
    if (!QFile::exists(path))
        test::runFfmpeg({"-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono", "-t", QString::number(seconds), "-c:a", "aac",
                         path});
    return path;
}

// Answers every window with the words its script gives for the window's
// length in seconds; English only.
class ScriptedRecognizer : public speech::SpeechRecognizer {
public:
    std::function<std::vector<RecognizedWord>(double seconds)> script = [](double) {
        return std::vector<RecognizedWord>{{QStringLiteral("word"), 1.0, 1.5, 0.8}};
    };
    std::mutex mutex;
    QList<double> heard;

    bool available(const QString& language) const override { return language.startsWith(QLatin1String("en")); }
    std::vector<RecognizedWord> recognize(const QString&, std::span<const int16_t> samples, std::stop_token stop,
                                          std::chrono::nanoseconds) override
    {
        throwIfStopped(stop);
        const double seconds = double(samples.size()) / sampleRate;
        {
            const std::lock_guard lock(mutex);
            heard.append(seconds);
        }
        return script(seconds);
    }
};

struct Outcome {
    QList<TranscriptWord> words;
    QList<double> progress;
};

Outcome transcribe(std::shared_ptr<speech::SpeechRecognizer> recognizer, const QString& file, double duration,
                   int track = 0, int decoders = 2, QString language = QStringLiteral("en-US"),
                   std::shared_ptr<const media::MediaProber> prober = {})
{
    RecognizerTranscription engine({.recognizer = std::move(recognizer), .prober = std::move(prober),
                                .windowAllowance = 120s, .decoders = decoders});
    Outcome outcome;
    outcome.words = engine.transcribe(
        {.file = file, .track = track, .language = language, .duration = duration}, {},
        [&outcome](bool downloading, double fraction) {
            EXPECT_FALSE(downloading);
            outcome.progress.append(fraction);
        },
        {});
    return outcome;
}

QList<double> starts(const QList<TranscriptWord>& words)
{
    QList<double> out;
    for (const TranscriptWord& w : words)
        out.append(w.span.start);
    return out;
}

TEST(RecognizerTranscription, AShortTrackIsOneWindow)
{
    auto recognizer = std::make_shared<ScriptedRecognizer>();
    const Outcome outcome = transcribe(recognizer, silentMovie(30), 30, 0);
    EXPECT_EQ(outcome.progress, QList<double>{1.0});
    ASSERT_EQ(recognizer->heard.size(), 1);
    EXPECT_NEAR(recognizer->heard[0], 30, 0.01);
    ASSERT_EQ(outcome.words.size(), 1);
    const TranscriptWord& word = outcome.words[0];
    EXPECT_EQ(word.originalText, QStringLiteral("word"));
    EXPECT_EQ(word.span, (SpeechSpan{1.0, 1.5}));
    EXPECT_EQ(word.confidence, 0.8);
    EXPECT_EQ(word.speakerTrack, 0);
    EXPECT_FALSE(word.correctedText || word.recognizerSpan);
}

TEST(RecognizerTranscription, ALongTrackIsOverlappingWindowsShiftedToTheFile)
{
    auto recognizer = std::make_shared<ScriptedRecognizer>();
    const Outcome outcome = transcribe(recognizer, silentMovie(120), 120);
    EXPECT_EQ(outcome.progress, (QList<double>{50.0 / 120, 98.0 / 120, 1.0}));
    std::sort(recognizer->heard.begin(), recognizer->heard.end());
    ASSERT_EQ(recognizer->heard.size(), 3);
    EXPECT_NEAR(recognizer->heard[0], 24, 0.01);
    EXPECT_NEAR(recognizer->heard[1], 50, 0.01);
    EXPECT_NEAR(recognizer->heard[2], 50, 0.01);
    EXPECT_EQ(starts(outcome.words), (QList<double>{1.0, 49.0, 97.0}));
}

TEST(RecognizerTranscription, AShortDurationClipsAndDropsWords)
{
    auto recognizer = std::make_shared<ScriptedRecognizer>();
    recognizer->script = [](double) {
        return std::vector<RecognizedWord>{{QStringLiteral("kept"), 5, 6, 0.5},
                                           {QStringLiteral("clipped"), 10.5, 11.5, 0.5},
                                           {QStringLiteral("dropped"), 11, 11.4, 0.5}};
    };
    const Outcome outcome = transcribe(recognizer, silentMovie(30), 11);
    ASSERT_EQ(recognizer->heard.size(), 1);
    EXPECT_NEAR(recognizer->heard[0], 11, 0.01);
    ASSERT_EQ(outcome.words.size(), 2);
    EXPECT_EQ(outcome.words[1].originalText, QStringLiteral("clipped"));
    EXPECT_EQ(outcome.words[1].span, (SpeechSpan{10.5, 11}));
    EXPECT_EQ(outcome.progress, QList<double>{1.0});
}

TEST(RecognizerTranscription, AWindowWithoutSpeechAddsNothingAndGoesOn)
{
    auto recognizer = std::make_shared<ScriptedRecognizer>();
    int calls = 0;
    recognizer->script = [&calls](double) {
        return ++calls == 2 ? std::vector<RecognizedWord>{}
                            : std::vector<RecognizedWord>{{QStringLiteral("word"), 3, 3.5, 0.5}};
    };
    const Outcome outcome = transcribe(recognizer, silentMovie(120), 120, 0, 1);
    EXPECT_EQ(starts(outcome.words), (QList<double>{3.0, 99.0}));
    EXPECT_EQ(outcome.progress.size(), 3);
}

TEST(RecognizerTranscription, TwoDecodersGiveWhatOneGives)
{
    auto recognizer = std::make_shared<ScriptedRecognizer>();
    recognizer->script = [](double seconds) {
        // Slower for short windows, so the last one finishes first.
        std::this_thread::sleep_for(seconds < 40 ? 30ms : 5ms);
        std::vector<RecognizedWord> words;
        for (double at = 0.5; at + 0.4 < seconds; at += 7.3)
            words.push_back({QStringLiteral("w%1").arg(int(at)), at, at + 0.4, at / 100});
        words.push_back({QStringLiteral("seam"), seconds - 1.2, seconds - 0.9, seconds / 100});
        return words;
    };
    const Outcome one = transcribe(recognizer, silentMovie(120), 120, 0, 1);
    const Outcome two = transcribe(recognizer, silentMovie(120), 120, 0, 2);
    EXPECT_EQ(one.progress, two.progress);
    ASSERT_EQ(one.words.size(), two.words.size());
    for (qsizetype i = 0; i < one.words.size(); ++i) {
        EXPECT_EQ(one.words[i].originalText, two.words[i].originalText);
        EXPECT_EQ(one.words[i].span, two.words[i].span);
        EXPECT_EQ(one.words[i].confidence, two.words[i].confidence);
    }
}

TEST(RecognizerTranscription, RefusesWhatItCannotDo)
{
    auto recognizer = std::make_shared<ScriptedRecognizer>();
    const auto failure = [&](const QString& file, int track, const QString& language) {
        try {
            transcribe(recognizer, file, 30, track, 2, language);
        } catch (const TranscriptionFailure& failure) {
            return std::optional(failure.kind());
        }
        return std::optional<TranscriptionFailure::Kind>();
    };
    // German is refused before the file is opened.
    EXPECT_EQ(failure(QStringLiteral("/no/such/movie.mp4"), 0, QStringLiteral("de-DE")),
              TranscriptionFailure::Kind::unavailable);
    EXPECT_EQ(failure(silentMovie(30), -1, QStringLiteral("en-US")), TranscriptionFailure::Kind::audio);
    EXPECT_EQ(failure(silentMovie(30), 1, QStringLiteral("en-US")), TranscriptionFailure::Kind::audio);
    EXPECT_THROW(transcribe(recognizer, QStringLiteral("/no/such/movie.mp4"), 30), Error);
    EXPECT_TRUE(recognizer->heard.isEmpty());
}

TEST(RecognizerTranscription, ARecognizerThatNeverAnswersTimesOut)
{
    // Searches for ever, spending processor time.
    class Hanging : public ScriptedRecognizer {
        std::vector<RecognizedWord> recognize(const QString&, std::span<const int16_t>, std::stop_token stop,
                                              std::chrono::nanoseconds allowance) override
        {
            const uint64_t begun = threadCpuNanoseconds();
            while (threadCpuNanoseconds() - begun < uint64_t(allowance.count()))
                throwIfStopped(stop);
            throw speech::RecognitionTimedOut();
        }
    };
    RecognizerTranscription engine({.recognizer = std::make_shared<Hanging>(), .prober = {}, .windowAllowance = 50ms,
                                .decoders = 2});
    try {
        engine.transcribe({.file = silentMovie(120), .track = 0, .language = QStringLiteral("en"), .duration = 120}, {},
                          {}, {});
        FAIL();
    } catch (const TranscriptionFailure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Die lokale Spracherkennung hat zu lange auf eine Antwort gewartet."));
    }
}

TEST(RecognizerTranscription, ATrackStartingBeforeZeroIsHeardFromZero)
{
    class EarlyTrack : public media::MediaProber {
    public:
        media::MediaInfo probe(const QString& path, std::stop_token stop) const override
        {
            media::MediaInfo info = media::FFmpegProber().probe(path, stop);
            for (media::TrackInfo& track : info.tracks)
                if (track.kind == media::TrackKind::audio) {
                    track.start = -2;
                    track.duration += 2;
                }
            return info;
        }
    };
    auto recognizer = std::make_shared<ScriptedRecognizer>();
    const Outcome outcome = transcribe(recognizer, silentMovie(30), 40, 0, 2, QStringLiteral("en-US"),
                                       std::make_shared<EarlyTrack>());
    ASSERT_EQ(recognizer->heard.size(), 1);
    EXPECT_NEAR(recognizer->heard[0], 30, 0.03);
    EXPECT_EQ(starts(outcome.words), QList<double>{1.0});
}

} // namespace
} // namespace vido

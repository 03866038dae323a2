#include "speech/transcription/EditorSpeech.h"

#include "base/Cancelled.h"
#include "speech/transcription/RecognizerTranscription.h"
#include "speech/types/TranscriptStitching.h"
#include "support/media/MediaFixtures.h"
#include "support/speech/SpokenAudio.h"

#include <QDir>
#include <QUuid>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace vido {
namespace {

constexpr double movieLength = 72;

// Speech on track 1 from 2 s to about 70 s; one sentence runs across the
// seam of the first two windows (48–50 s).
QString talkingMovie()
{
    static const QString path = [] {
        const QString movie = test::scratchFolder() + QStringLiteral("/talking.mp4");
        const QStringList sentences = {
            QStringLiteral("Welcome to this short tutorial about the editor."),
            QStringLiteral("First we open the file menu and pick a recording."),
            QStringLiteral("Then we move the playhead to the start of the scene."),
            QStringLiteral("The timeline shows every cut that we made so far."),
            QStringLiteral("Press the space bar to play the video again."),
            QStringLiteral("Now we add a zoom where the mouse clicks the button."),
            QStringLiteral("This sentence runs right across the window seam of the recognizer."),
            QStringLiteral("After that we export the movie to the desktop folder."),
            QStringLiteral("Thank you for watching and see you next time."),
        };
        const QList<double> starts = {2, 9, 16, 23, 30, 37, 46.5, 55, 62};
        QList<test::Line> lines;
        for (qsizetype i = 0; i < sentences.size(); ++i)
            lines.append({starts[i], sentences[i]});
        test::spokenMovie(movie, lines, movieLength);
        return movie;
    }();
    return path;
}

QList<TranscriptWord> transcribeTrack(int track, double duration, std::stop_token stop = {},
                                 TranscriptionProgress progress = {})
{
    RecognizerTranscription engine;
    return EditorSpeech::transcribe(
        engine, {.file = talkingMovie(), .track = track, .language = QStringLiteral("en-US"), .duration = duration},
        {}, progress, stop);
}

TEST(RealMovie, WordsComeFromTheSpokenTrackOnceAcrossTheSeam)
{
    EXPECT_TRUE(transcribeTrack(0, movieLength).isEmpty());

    const double duration = 68;
    QList<double> reports;
    std::mutex mutex;
    const QList<TranscriptWord> words = transcribeTrack(1, duration, {}, [&](bool downloading, double fraction) {
        EXPECT_FALSE(downloading);
        const std::lock_guard lock(mutex);
        reports.append(fraction);
    });
    ASSERT_GE(words.size(), 40);
    EXPECT_EQ(reports.last(), 1.0);
    EXPECT_EQ(reports.size(), 3);
    double previous = 0;
    bool heardAtTheSeam = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const TranscriptWord& word = words[i];
        EXPECT_GE(word.span.start, previous);
        previous = word.span.start;
        EXPECT_GT(word.span.start, 1.5);
        EXPECT_LE(word.span.end, duration);
        EXPECT_EQ(word.speakerTrack, 1);
        heardAtTheSeam = heardAtTheSeam || (word.span.start > 47.5 && word.span.start < 50.5);
        for (qsizetype j = i + 1; j < words.size() && words[j].span.start - word.span.start < 0.13; ++j)
            EXPECT_NE(TranscriptStitching::normalizedWord(words[j].text()), TranscriptStitching::normalizedWord(word.text()))
                << word.originalText.toStdString() << " at " << word.span.start;
    }
    EXPECT_TRUE(heardAtTheSeam);
}

// How soon it stops is a speed figure (bench/transcription.sh); the
// recogniser's stop between blocks has its own test.
TEST(RealMovie, CancellingInTheSecondWindowStopsItAndLeavesNoFiles)
{
    const QString movie = talkingMovie();
    const QString temporary = test::scratchFolder() + QStringLiteral("/tmp-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toUtf8());

    std::stop_source stop;
    std::atomic<bool> firstWindowDone = false;
    std::atomic<bool> cancelled = false;
    // Any other failure is reported, not left to end the whole suite.
    std::string failure;
    std::thread running([&] {
        try {
            transcribeTrack(1, movieLength, stop.get_token(), [&](bool, double) { firstWindowDone = true; });
        } catch (const Cancelled&) {
            cancelled = true;
        } catch (const std::exception& error) {
            failure = error.what();
        }
    });
    const auto started = std::chrono::steady_clock::now();
    while (!firstWindowDone && std::chrono::steady_clock::now() - started < std::chrono::minutes(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(firstWindowDone) << "the first window never ended";
    stop.request_stop();
    running.join();
    qputenv("TMPDIR", previousTemporary);

    EXPECT_TRUE(cancelled) << failure;
    EXPECT_TRUE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
} // namespace vido

#include "platform/speech/PocketSphinxRecognizer.h"

#include "base/Cancelled.h"
#include "support/media/MediaFixtures.h"
#include "support/speech/SpokenAudio.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vido::speech {
namespace {

using namespace std::chrono_literals;

constexpr double lead = 3.0;
constexpr double tail = 4.0;
constexpr double reach = 0.3;

constexpr std::chrono::nanoseconds plenty = 10min;

// One sentence between 3 s and 4 s of silence, as 16 kHz samples.
struct Sentence {
    test::Spoken spoken;
    std::vector<int16_t> samples;
};

const Sentence& sentence()
{
    static const Sentence made = [] {
        Sentence s;
        s.spoken = test::speak(QStringLiteral("Please open the file menu and choose save as to keep a copy of the project."));
        const QString padded = s.spoken.wav + QStringLiteral(".padded.wav");
        test::runFfmpeg({QStringLiteral("-i"), s.spoken.wav, QStringLiteral("-af"),
                         QStringLiteral("adelay=%1:all=1,apad=pad_dur=%2").arg(int(lead * 1000)).arg(tail), padded});
        s.samples = test::samples16k(padded);
        return s;
    }();
    return made;
}

TEST(PocketSphinxRecognizer, HearsSpokenEnglishInsideTheSpokenStretch)
{
    PocketSphinxRecognizer recognizer;
    ASSERT_TRUE(recognizer.available(QStringLiteral("en-US")));
    const Sentence& s = sentence();
    ASSERT_FALSE(s.samples.empty());
    const std::vector<RecognizedWord> words = recognizer.recognize(QStringLiteral("en-US"), s.samples, {}, plenty);

    EXPECT_GE(double(words.size()), 0.5 * s.spoken.words);
    EXPECT_LE(double(words.size()), 2.0 * s.spoken.words);
    double previous = -1;
    for (const RecognizedWord& word : words) {
        EXPECT_GE(word.start, lead - reach) << word.text.toStdString();
        EXPECT_LE(word.end, lead + s.spoken.length + reach) << word.text.toStdString();
        EXPECT_LT(word.start, word.end);
        EXPECT_GE(word.start, previous);
        previous = word.start;
        EXPECT_GE(word.confidence, 0.0);
        EXPECT_LE(word.confidence, 1.0);
        EXPECT_EQ(word.text, word.text.toLower());
        EXPECT_FALSE(word.text.contains(QLatin1Char('('))) << word.text.toStdString();
        EXPECT_FALSE(word.text.startsWith(QLatin1Char('<')) || word.text.startsWith(QLatin1Char('['))
                     || word.text.startsWith(QLatin1String("++")))
            << word.text.toStdString();
    }

    // A decoder used again starts its times afresh.
    EXPECT_EQ(recognizer.recognize(QStringLiteral("en"), s.samples, {}, plenty), words);
}

// Six sentences with short pauses, so that one utterance ends and the next
// begins within half a second; each word keeps the time it was spoken at.
TEST(PocketSphinxRecognizer, UtterancesCloseTogetherKeepTheirOwnTimes)
{
    const QStringList lines{
        QStringLiteral("Welcome to this short tutorial about recording your screen."),
        QStringLiteral("First open the application and choose the display you want to record."),
        QStringLiteral("Then press the red button to start."),
        QStringLiteral("Everything you do on the screen is kept in the take, together with your voice from the microphone."),
        QStringLiteral("When you are done, press the button again."),
        QStringLiteral("The editor opens the new recording at once.")};
    constexpr double pause = 0.4;
    std::vector<int16_t> samples;
    QList<std::pair<double, double>> spoken;
    for (const QString& line : lines) {
        const std::vector<int16_t> said = test::samples16k(test::speak(line).wav);
        ASSERT_FALSE(said.empty());
        const double from = double(samples.size()) / SpeechRecognizer::sampleRate;
        samples.insert(samples.end(), said.begin(), said.end());
        spoken.append({from, double(samples.size()) / SpeechRecognizer::sampleRate});
        samples.insert(samples.end(), size_t(pause * SpeechRecognizer::sampleRate), 0);
    }

    const std::vector<RecognizedWord> words =
        PocketSphinxRecognizer().recognize(QStringLiteral("en-US"), samples, {}, plenty);
    ASSERT_GE(words.size(), size_t(lines.size()));
    const RecognizedWord* previous = nullptr;
    for (const RecognizedWord& word : words) {
        const bool inALine = std::any_of(spoken.begin(), spoken.end(), [&](const auto& line) {
            return word.start >= line.first - reach && word.end <= line.second + reach;
        });
        EXPECT_TRUE(inALine) << word.text.toStdString() << " at " << word.start;
        if (previous) {
            EXPECT_GE(word.start, previous->end) << previous->text.toStdString() << " then " << word.text.toStdString();
        }
        previous = &word;
    }
}

TEST(PocketSphinxRecognizer, SilenceGivesNoWords)
{
    PocketSphinxRecognizer recognizer;
    const std::vector<int16_t> silence(size_t(SpeechRecognizer::sampleRate) * 5, 0);
    EXPECT_TRUE(recognizer.recognize(QStringLiteral("en-US"), silence, {}, plenty).empty());
    EXPECT_TRUE(recognizer.recognize(QStringLiteral("en-US"), {}, {}, plenty).empty());
}

TEST(PocketSphinxRecognizer, OnlyEnglishWithAnInstalledModel)
{
    PocketSphinxRecognizer installed;
    EXPECT_TRUE(installed.available(QStringLiteral("en")));
    EXPECT_TRUE(installed.available(QStringLiteral("en_GB")));
    EXPECT_FALSE(installed.available(QStringLiteral("de-DE")));
    EXPECT_FALSE(installed.available(QStringLiteral("fr")));
    EXPECT_FALSE(installed.available(QString()));
    EXPECT_FALSE(PocketSphinxRecognizer(test::scratchFolder() + QStringLiteral("/no-model")).available(QStringLiteral("en-US")));
}

TEST(PocketSphinxRecognizer, StopsOnRequestAndWhenItsProcessorTimeIsSpent)
{
    PocketSphinxRecognizer recognizer;
    const Sentence& s = sentence();
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(recognizer.recognize(QStringLiteral("en-US"), s.samples, stop.get_token(), plenty), Cancelled);
    EXPECT_THROW(recognizer.recognize(QStringLiteral("en-US"), s.samples, {}, 0ns), RecognitionTimedOut);
    // The decoder that stopped mid-window serves the next window as new.
    EXPECT_FALSE(recognizer.recognize(QStringLiteral("en-US"), s.samples, {}, plenty).empty());
}

} // namespace
} // namespace vido::speech

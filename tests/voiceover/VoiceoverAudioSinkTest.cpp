#include "voiceover/VoiceoverAudioSink.h"

#include "base/Cancelled.h"
#include "support/media/MediaFixtures.h"
#include "voiceover/types/VoiceoverFailure.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

using namespace vido;

namespace {

constexpr double rate = 1000; // a frame a millisecond keeps the times readable

tts::AudioBuffer frames(int64_t count)
{
    tts::AudioBuffer buffer;
    buffer.sampleRate = rate;
    buffer.samples = QByteArray(qsizetype(count * 2), '\0');
    return buffer;
}

tts::AudioBuffer end() { return tts::AudioBuffer{.sampleRate = rate, .samples = {}}; }

// A marker for the word starting at `location`, heard at `seconds`.
tts::WordMarker mark(qsizetype location, qsizetype length, double seconds)
{
    return {location, length, std::llround(seconds * rate) * 2};
}

struct Synthesis {
    QString url = test::freshScratchFolder(QStringLiteral("voiceover-sink")) + QStringLiteral("/clip.caf");
    std::optional<VoiceoverAudioSink::Outcome> outcome;
    int completions = 0;
    VoiceoverAudioSink sink;

    explicit Synthesis(const QString& text)
        : sink(text, url)
    {
        sink.setCompletion([this](VoiceoverAudioSink::Outcome o) {
            outcome = std::move(o);
            ++completions;
        });
    }
    QStringList words() const
    {
        QStringList result;
        for (const TranscriptWord& word : outcome->result->words)
            result.append(QStringLiteral("%1@%2-%3").arg(word.text()).arg(word.span.start).arg(word.span.end));
        return result;
    }
};

} // namespace

TEST(VoiceoverAudioSink, WordTimesComeFromMarkersOrNotAtAll)
{
    struct Case {
        const char* name;
        QString text;
        QList<tts::WordMarker> marks;
        QList<std::pair<qsizetype, qsizetype>> spoken;
        QStringList words;
    };
    const Case cases[] = {
        {"one marker a token", "Hallo schöne Welt", {mark(0, 5, 0), mark(6, 6, 0.4), mark(13, 4, 0.7)}, {},
         {"Hallo@0-0.4", "schöne@0.4-0.7", "Welt@0.7-1"}},
        {"whitespace only", " \n\t ", {}, {}, {}},
        {"empty markers lengthened by spoken ranges", "Hallo Welt", {mark(0, 0, 0.1), mark(6, 0, 0.5)},
         {{0, 5}, {6, 4}}, {"Hallo@0.1-0.5", "Welt@0.5-1"}},
        {"empty markers alone", "Hallo Welt", {mark(0, 0, 0.1), mark(6, 0, 0.5)}, {}, {}},
        {"the earlier of two markers in a token", "Hallo Welt", {mark(0, 5, 0.2), mark(2, 2, 0.1), mark(6, 4, 0.5)},
         {}, {"Hallo@0.1-0.5", "Welt@0.5-1"}},
        {"a token without a marker", "Hallo schöne Welt", {mark(0, 5, 0), mark(13, 4, 0.7)}, {}, {}},
        {"times going back", "Hallo Welt", {mark(0, 5, 0.5), mark(6, 4, 0.2)}, {}, {}},
        {"a marker beyond the audio", "Hallo Welt", {mark(0, 5, 0), mark(6, 4, 3)}, {}, {}},
        {"a marker outside the text", "Hallo", {mark(0, 5, 0), mark(40, 3, 0.5)}, {}, {"Hallo@0-1"}},
        // Tokens without letters or digits sit between their neighbours.
        {"an unspoken dash and emoji", "Schritt – eins 👋", {mark(0, 7, 0), mark(10, 4, 0.6)}, {},
         {"Schritt@0-0.3", "–@0.3-0.6", "eins@0.6-0.8", "👋@0.8-1"}},
    };
    for (const Case& c : cases) {
        Synthesis run(c.text);
        run.sink.receive(frames(400));
        run.sink.addMarkers(c.marks);
        for (const auto& [location, length] : c.spoken)
            run.sink.addSpokenRange(location, length);
        run.sink.receive(frames(600));
        run.sink.receive(end());
        ASSERT_TRUE(run.outcome && run.outcome->result) << c.name;
        EXPECT_DOUBLE_EQ(run.outcome->result->duration, 1) << c.name;
        EXPECT_EQ(run.words(), c.words) << c.name;
    }
}

TEST(VoiceoverAudioSink, CompletesExactlyOnce)
{
    {
        Synthesis run("Hallo");
        run.sink.receive(end());
        ASSERT_TRUE(run.outcome && run.outcome->failure);
        EXPECT_THROW(std::rethrow_exception(run.outcome->failure), VoiceoverFailure);
        EXPECT_FALSE(QFile::exists(run.url)); // nothing heard, no file
    }
    {
        Synthesis run("Hallo");
        run.sink.receive(frames(100));
        EXPECT_TRUE(run.sink.fail(std::make_exception_ptr(Cancelled())));
        EXPECT_FALSE(run.sink.fail(std::make_exception_ptr(Cancelled())));
        const qint64 size = QFileInfo(run.url).size();
        run.sink.receive(frames(100));
        run.sink.addMarkers({mark(0, 5, 0)});
        run.sink.receive(end());
        EXPECT_EQ(run.completions, 1);
        EXPECT_THROW(std::rethrow_exception(run.outcome->failure), Cancelled);
        EXPECT_EQ(QFileInfo(run.url).size(), size); // late buffers are not written
    }
    {
        Synthesis run("Hallo");
        run.sink.receive(frames(100));
        run.sink.receive(end());
        EXPECT_FALSE(run.sink.fail(std::make_exception_ptr(Cancelled())));
        EXPECT_EQ(run.completions, 1);
        EXPECT_TRUE(run.outcome->result);
    }
}

TEST(VoiceoverAudioSink, AFileThatCannotBeWrittenEndsTheSynthesis)
{
    VoiceoverAudioSink sink(QStringLiteral("Hallo"), QStringLiteral("/proc/keine/Datei.caf"));
    std::optional<VoiceoverAudioSink::Outcome> outcome;
    sink.setCompletion([&](VoiceoverAudioSink::Outcome o) { outcome = std::move(o); });
    sink.receive(frames(100));
    ASSERT_TRUE(outcome && outcome->failure);
    EXPECT_THROW(std::rethrow_exception(outcome->failure), Error);
}

#include "platform/tts/EspeakSynthesizer.h"

#include <QStringList>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace vido::tts;

namespace {

// What one synthesis delivered, gathered from the worker thread.
struct Collected {
    std::mutex lock;
    std::condition_variable changed;
    QList<AudioBuffer> buffers;
    QList<WordMarker> markers;
    bool ended = false;

    SpeechSynthesizer::Callbacks callbacks()
    {
        return {.buffer =
                    [this](const AudioBuffer& buffer) {
                        std::lock_guard guard(lock);
                        if (buffer.samples.isEmpty())
                            ended = true;
                        else
                            buffers.append(buffer);
                        changed.notify_all();
                    },
                .markers =
                    [this](const QList<WordMarker>& list) {
                        std::lock_guard guard(lock);
                        markers.append(list);
                    }};
    }
    void waitForEnd()
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return ended; });
    }
    int64_t bytes()
    {
        int64_t total = 0;
        for (const AudioBuffer& buffer : buffers)
            total += buffer.samples.size();
        return total;
    }
};

QString voiceFor(EspeakSynthesizer& synthesizer, const QString& language)
{
    for (const Voice& voice : synthesizer.voices()) {
        if (voice.language == language)
            return voice.id;
    }
    return {};
}

} // namespace

TEST(EspeakSynthesizer, OffersGermanAndEnglishVoicesWithoutTheMissingOnes)
{
    EspeakSynthesizer synthesizer;
    const QList<Voice> voices = synthesizer.voices();
    const auto has = [&](const char* id, const char* language) {
        return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) {
            return v.id == QLatin1String(id) && v.language == QLatin1String(language) && !v.name.isEmpty();
        });
    };
    EXPECT_TRUE(has("gmw/de", "de"));
    EXPECT_TRUE(has("gmw/en", "en-gb"));
    EXPECT_TRUE(std::none_of(voices.begin(), voices.end(), [](const Voice& v) { return v.id.startsWith("mb/"); }));
    EXPECT_FALSE(synthesizer.write({.text = "Hallo", .voiceID = "mb/mb-de1"}, {}));
}

TEST(EspeakSynthesizer, StreamsMonoSixteenBitWithWordMarkersInUtf16)
{
    struct Case {
        const char* language;
        QString text;
        QStringList words; // the text at each marker
    };
    const Case cases[] = {
        {"de", QStringLiteral("Schritt 1 – Datei öffnen, dann * klicken."),
         {"Schritt", "1", "Datei", "öffnen", "dann", "klicken"}},
        {"de", QStringLiteral("Grüße 👋 aus Berlin"), {"Grüße", "aus", "Berlin"}},
        {"en-gb", QStringLiteral("Open the file, then click."), {"Open", "the", "file", "then", "click"}},
    };
    EspeakSynthesizer synthesizer;
    for (const Case& c : cases) {
        Collected collected;
        ASSERT_TRUE(synthesizer.write({.text = c.text, .voiceID = voiceFor(synthesizer, c.language)},
                                      collected.callbacks()));
        collected.waitForEnd();
        ASSERT_FALSE(collected.buffers.isEmpty()) << c.language;
        for (const AudioBuffer& buffer : collected.buffers) {
            EXPECT_EQ(buffer.sampleRate, 22050);
            EXPECT_EQ(buffer.channels, 1);
            EXPECT_EQ(buffer.bytesPerFrame, 2);
        }
        QStringList spoken;
        int64_t previous = -1;
        for (const WordMarker& marker : collected.markers) {
            const QString word = c.text.mid(marker.location, marker.length);
            // Markers of punctuation alone carry no word.
            if (word.isEmpty() || !word.front().isLetterOrNumber())
                continue;
            spoken.append(word);
            EXPECT_GT(marker.byteOffset, previous) << word.toStdString();
            EXPECT_LT(marker.byteOffset, collected.bytes()) << word.toStdString();
            previous = marker.byteOffset;
        }
        EXPECT_EQ(spoken, c.words) << c.text.toStdString();
    }
}

TEST(EspeakSynthesizer, StopEndsTheSynthesisEarly)
{
    EspeakSynthesizer synthesizer;
    const QString voice = voiceFor(synthesizer, "de");
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("Dies ist ein langer Satz, der lange gesprochen wird. ");

    Collected whole;
    ASSERT_TRUE(synthesizer.write({.text = text.left(200), .voiceID = voice}, whole.callbacks()));
    whole.waitForEnd();

    Collected stopped;
    ASSERT_TRUE(synthesizer.write({.text = text, .voiceID = voice}, stopped.callbacks()));
    {
        std::unique_lock guard(stopped.lock);
        stopped.changed.wait(guard, [&] { return !stopped.buffers.isEmpty() || stopped.ended; });
    }
    synthesizer.stop();
    stopped.waitForEnd();
    // Far less than the first 200 characters, let alone the whole text.
    EXPECT_LT(stopped.bytes(), whole.bytes());
}

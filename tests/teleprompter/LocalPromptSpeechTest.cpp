#include "teleprompter/LocalPromptSpeech.h"

#include "base/Error.h"
#include "platform/speech/PocketSphinxRecognizer.h"
#include "support/media/MediaFixtures.h"
#include "support/speech/ScriptReading.h"
#include "support/speech/SpokenAudio.h"
#include "teleprompter/PrompterFixture.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace vido {
namespace {

// A microphone that hears a recording: its samples in 1024-frame buffers
// from a thread of its own, as fast as they are taken.
class RecordedMicrophone final : public LocalPromptSpeech::Microphone {
public:
    RecordedMicrophone(const std::vector<int16_t>& samples, LocalPromptSpeech::Samples deliver, std::atomic<bool>& done)
        : thread_([&samples, deliver = std::move(deliver), &done] {
              for (size_t at = 0; at < samples.size(); at += LocalPromptSpeech::bufferFrames) {
                  const size_t end = std::min(at + LocalPromptSpeech::bufferFrames, samples.size());
                  deliver(std::vector<int16_t>(samples.begin() + ptrdiff_t(at), samples.begin() + ptrdiff_t(end)));
              }
              done = true;
          })
    {
    }
    ~RecordedMicrophone() override { thread_.join(); }

private:
    std::thread thread_;
};

// Recognition at half real time, as on a small laptop or under a sanitizer:
// the model takes seconds to load, and each buffer of sound takes twice as
// long as it lasts. Silence stays quick, as the recogniser's own voice
// detector skips it, so a lag can be caught up.
class HalfSpeedRecognizer final : public speech::StreamingRecognizer {
public:
    explicit HalfSpeedRecognizer(speech::StreamingRecognizer& inner) : inner_(inner) {}

    bool available(const QString& language) const override { return inner_.available(language); }
    std::unique_ptr<speech::SpeechStream> open(const QString& language, const QString& script,
                                               speech::SpeechStream::Heard heard) override
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        auto stream = std::make_unique<Stream>(inner_.open(language, script, std::move(heard)));
        std::this_thread::sleep_until(until);
        return stream;
    }

private:
    struct Stream final : speech::SpeechStream {
        explicit Stream(std::unique_ptr<speech::SpeechStream> inner) : inner(std::move(inner)) {}
        void feed(std::span<const int16_t> samples) override
        {
            const bool sound = std::any_of(samples.begin(), samples.end(), [](int16_t s) { return std::abs(s) > 32; });
            const auto until = std::chrono::steady_clock::now()
                               + std::chrono::microseconds(2'000'000 * int64_t(samples.size()) / LocalPromptSpeech::sampleRate);
            inner->feed(samples);
            if (sound)
                std::this_thread::sleep_until(until);
        }
        void finish() override { inner->finish(); }
        std::unique_ptr<speech::SpeechStream> inner;
    };
    speech::StreamingRecognizer& inner_;
};

struct Listening {
    speech::PocketSphinxRecognizer recognizer;
    bool access = true;
    bool microphoneFails = false;
    int microphonesOpened = 0;
    std::atomic<bool> heardAll = false;
    LocalPromptSpeech speech{{
        .recognizer = recognizer,
        .microphoneAccess = [this] { return access; },
        .openMicrophone = [this](LocalPromptSpeech::Samples samples,
                                 std::function<void()>) -> std::unique_ptr<LocalPromptSpeech::Microphone> {
            ++microphonesOpened;
            if (microphoneFails)
                throw Error("kein Gerät");
            return std::make_unique<RecordedMicrophone>(test::readingSamples(), std::move(samples), heardAll);
        },
    }};
};

TEST(LocalPromptSpeech, AnEnglishReadingMovesThePromptThroughTheScript)
{
    Listening listening;
    Prompter p;
    p.speechService = &listening.speech;
    Teleprompter& t = p.make();
    t.setLanguage("en-US");
    t.setMode(PromptMode::voice);
    t.beginTake(Prompter::script(test::readingScript));
    p.phase(RecorderPhase::recording);
    const int words = int(t.follower().words.size());
    ASSERT_GE(words, 40);
    // Decoding runs far faster than speech. Where the recogniser loses words
    // of espeak-ng's voice, the follower finds the reader again further on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listening.heardAll.load(); }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.word() >= words * 9 / 10; }, 60000)) << t.word() << " of " << words;
    EXPECT_FALSE(t.note());
    EXPECT_EQ(listening.microphonesOpened, 1);
}

TEST(LocalPromptSpeech, RunsThatCannotListenSayWhy)
{
    struct Case {
        const char* language;
        bool access;
        bool microphoneFails;
        const char* message;
        int microphones;
    };
    const Case cases[] = {
        {"de-DE", true, false, "Für diese Sprache steht keine lokale Vido-Erkennung zur Verfügung.", 0},
        {"en-US", false, false, "Die lokale Sprachverfolgung benötigt Mikrofon- und Spracherkennungszugriff.", 0},
        {"en-US", true, true, "Das Standardmikrofon des Systems ist für die Sprachverfolgung nicht verfügbar.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Listening listening;
        listening.access = c.access;
        listening.microphoneFails = c.microphoneFails;
        QStringList failures;
        int results = 0;
        listening.speech.start(
            c.language, test::readingScript, [&](const QString&, bool, bool) { ++results; },
            [&](const QString& message) { failures.append(message); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return failures.size() == 1; }, 30000));
        EXPECT_EQ(failures.front(), QString::fromUtf8(c.message));
        EXPECT_EQ(listening.microphonesOpened, c.microphones);
        EXPECT_EQ(results, 0);
    }
}

TEST(LocalPromptSpeech, NothingOfAStoppedRunArrives)
{
    Listening listening;
    int results = 0;
    listening.speech.start(
        "en-US", test::readingScript, [&](const QString&, bool, bool) { ++results; }, [](const QString&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listening.heardAll.load(); }, 30000));
    listening.speech.stop();
    results = 0;
    // A later run's answer comes after everything the first one queued.
    bool failed = false;
    listening.speech.start(
        "de-DE", {}, [&](const QString&, bool, bool) { ++results; }, [&](const QString&) { failed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed; }, 120000));
    EXPECT_EQ(results, 0);
}

// A microphone of its own on the test's sound server: a null sink whose
// monitor is remapped as a source, heard as the default source by this
// process. What is played into the sink reaches the real microphone.
struct SinkMicrophone {
    const QString sink = QStringLiteral("vido_prompt_feed");
    const QString source = QStringLiteral("vido_prompt_mic");
    QStringList modules;
    QByteArray oldSource = qgetenv("PULSE_SOURCE");

    bool load(const QStringList& arguments)
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), QStringList{QStringLiteral("load-module")} + arguments);
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
            return false;
        modules.prepend(QString::fromUtf8(pactl.readAllStandardOutput()).trimmed());
        return true;
    }
    bool open()
    {
        if (!load({"module-null-sink", "sink_name=" + sink, "rate=16000", "channels=1"}) ||
            !load({"module-remap-source", "master=" + sink + ".monitor", "source_name=" + source}))
            return false;
        qputenv("PULSE_SOURCE", source.toUtf8());
        return true;
    }
    ~SinkMicrophone()
    {
        for (const QString& module : modules)
            QProcess::execute(QStringLiteral("pactl"), {"unload-module", module});
        if (oldSource.isNull())
            qunsetenv("PULSE_SOURCE");
        else
            qputenv("PULSE_SOURCE", oldSource);
    }
};

// espeak-ng's reading of a script's first sentence played into the sound
// server, heard by the real PulseAudio microphone as main.cpp opens it, and
// recognised at half real time: the prompt lags, then follows it, and
// sentences off the script then show the deviation note. (At the script's
// end nothing more is compared.)
TEST(LocalPromptSpeech, AReadingIntoTheSoundServerMovesThePromptAndAnOffScriptSentenceShowsTheNote)
{
    SinkMicrophone microphone;
    if (!microphone.open())
        GTEST_SKIP() << "no sound server";
    speech::PocketSphinxRecognizer pocketSphinx;
    HalfSpeedRecognizer recognizer(pocketSphinx);
    LocalPromptSpeech speech({.recognizer = recognizer,
                              .microphoneAccess = [] { return true; },
                              .openMicrophone = &LocalPromptSpeech::defaultMicrophone});
    Prompter p;
    p.speechService = &speech;
    Teleprompter& t = p.make();
    t.setLanguage("en-US");
    t.setMode(PromptMode::voice);
    const QString script = test::readingScript.section(u'.', 0, 1) + u'.';
    t.beginTake(Prompter::script(script));
    p.phase(RecorderPhase::recording);
    const int words = int(t.follower().words.size());
    ASSERT_EQ(words, 19);
    QStringList notes;
    QObject::connect(&t, &Teleprompter::noteChanged, [&] { notes.append(t.note().value_or(QString())); });
    QProcess player;
    const auto play = [&](const QString& text) {
        const test::Spoken spoken = test::speak(text);
        const QString padded = spoken.wav + QStringLiteral(".padded.wav");
        if (!test::runFfmpeg({"-i", spoken.wav, "-af", "adelay=1000:all=1,apad=pad_dur=1", padded}))
            return false;
        player.start(QStringLiteral("paplay"), {"--device=" + microphone.sink, padded});
        return QTest::qWaitFor([&] { return player.state() == QProcess::NotRunning; }, 120000) &&
               player.exitCode() == 0;
    };

    // The event loop delivers the results while the reading plays.
    ASSERT_TRUE(play(test::readingScript.section(u'.', 0, 0) + u'.')) << player.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.word() >= 7; }, 30000)) << t.word() << " of " << words;
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u'|').toStdString();

    ASSERT_TRUE(play(QStringLiteral("Yesterday my grandmother baked seven loaves of bread, painted a fence purple and "
                                    "sailed across a lake with her neighbour's goat. Afterwards everybody sang old "
                                    "songs about fishing boats, cherry orchards and snowy mountain villages.")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.note().has_value(); }, 30000)) << t.word();
    EXPECT_EQ(t.note().value_or(QString()), "Abweichung erkannt · warte auf die nächste passende Zeile");
}

} // namespace
} // namespace vido

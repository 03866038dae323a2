#include "voiceover/VoiceoverSynthesis.h"

#include "base/Cancelled.h"
#include "editor/session/SessionFixture.h"
#include "support/media/MediaFixtures.h"
#include "platform/tts/EspeakSynthesizer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vido;

namespace {

// Runs `task` to its end on the event loop; what it threw is rethrown.
template <class T> T await(QCoro::Task<T> task)
{
    std::optional<T> value;
    std::exception_ptr failure;
    bool done = false;
    auto body = [&]() -> QCoro::Task<> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto running = body();
    EXPECT_TRUE(test::spinUntil([&] { return done; }, 60000));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

// A synthesizer that accepts every utterance and never answers.
struct SilentSynthesizer final : tts::SpeechSynthesizer {
    int stops = 0;
    QList<tts::Voice> voices() override { return {{"stumm", "Stumm", "de"}}; }
    bool write(const tts::Utterance&, Callbacks) override { return true; }
    void stop() override { ++stops; }
};

QString voiceOf(VoiceoverSynthesis& engine, const QString& language)
{
    for (const tts::Voice& voice : engine.voices()) {
        if (voice.language == language)
            return voice.id;
    }
    return {};
}

double soxDuration(const QString& path)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {"--i", "-D", path});
    sox.waitForFinished(30000);
    return sox.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

TEST(VoiceoverSynthesis, RealParagraphsBecomeCafFilesWithAWordPerToken)
{
    VoiceoverSynthesis engine(std::make_shared<tts::EspeakSynthesizer>());
    const QString folder = test::freshScratchFolder(QStringLiteral("voiceover-real"));
    struct Case {
        const char* language;
        QString text;
    };
    const Case cases[] = {
        {"de", QStringLiteral("Öffne zuerst das Menü „Datei“ – dann klickst du auf Speichern.")},
        {"en-gb", QStringLiteral("First open the File menu, then click Save.")},
    };
    for (const Case& c : cases) {
        const QString url = folder + QStringLiteral("/%1.caf").arg(c.language);
        const VoiceoverAudioSink::Result result =
            await(engine.generate(c.text, {.voiceID = voiceOf(engine, c.language), .rate = 0.5f, .pitch = 1},
                                  url));
        const QJsonObject stream = test::probeJson(url, {"-show_streams", "-show_format"});
        const QJsonObject audio = stream["streams"].toArray().at(0).toObject();
        EXPECT_EQ(stream["format"].toObject()["format_name"].toString(), "caf");
        EXPECT_EQ(audio["codec_name"].toString(), "pcm_s16le");
        EXPECT_EQ(audio["sample_rate"].toString(), "22050");
        EXPECT_EQ(audio["channels"].toInt(), 1);
        EXPECT_NEAR(audio["duration"].toString().toDouble(), result.duration, 1e-4);
        EXPECT_NEAR(soxDuration(url), result.duration, 1e-4);

        const QStringList tokens = c.text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_EQ(result.words.size(), tokens.size()) << c.language;
        double previous = -1;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const TranscriptWord& word = result.words[i];
            EXPECT_EQ(word.text(), tokens[i]);
            EXPECT_GT(word.span.start, previous);
            EXPECT_GE(word.span.start, 0);
            EXPECT_LE(word.span.end, result.duration);
            previous = word.span.start;
        }
    }
}

TEST(VoiceoverSynthesis, RefusalsStopsAndTheWatchdog)
{
    VoiceoverSynthesis engine(std::make_shared<tts::EspeakSynthesizer>());
    const QString folder = test::freshScratchFolder(QStringLiteral("voiceover-stops"));
    const VoiceoverSettings german{.voiceID = voiceOf(engine, "de"), .rate = 0.5f, .pitch = 1};

    EXPECT_THROW(await(engine.generate("Hallo", {.voiceID = "keine/stimme"}, folder + "/a.caf")), VoiceoverFailure);

    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("Ein langer Absatz, der eine Weile gesprochen wird. ");
    // A second synthesis while one runs is refused; stop ends the first.
    auto first = engine.generate(longText, german, folder + "/b.caf");
    EXPECT_TRUE(engine.synthesising());
    EXPECT_THROW(await(engine.generate("Hallo", german, folder + "/c.caf")), VoiceoverFailure);
    engine.stop();
    EXPECT_THROW(await(std::move(first)), Cancelled);
    EXPECT_FALSE(engine.synthesising());

    // The caller's stop request cancels as well.
    std::stop_source stop;
    auto second = engine.generate(longText, german, folder + "/d.caf", stop.get_token());
    stop.request_stop();
    EXPECT_THROW(await(std::move(second)), Cancelled);

    auto silent = std::make_shared<SilentSynthesizer>();
    VoiceoverSynthesis hanging(silent, std::chrono::milliseconds(50));
    try {
        await(hanging.generate("Hallo", {.voiceID = "stumm"}, folder + "/e.caf"));
        ADD_FAILURE() << "no failure";
    } catch (const VoiceoverFailure& failure) {
        EXPECT_EQ(failure.kind(), VoiceoverFailure::Kind::noAudio);
    }
    EXPECT_EQ(silent->stops, 1);
    EXPECT_FALSE(hanging.synthesising());
}

#include "voiceover/types/VoiceoverClip.h"
#include "voiceover/types/VoiceoverOriginal.h"

#include "model/types/AudioEdits.h"
#include "model/types/TestCoding.h"

#include <gtest/gtest.h>

using namespace vido;
using vido::testing::encoded;
using vido::testing::readFailure;
using vido::testing::roundTripped;

namespace {

const QByteArray clipJson = R"({"id":"0A1B2C3D-0000-4000-8000-000000000061","audioID":"0A1B2C3D-0000-4000-8000-000000000062",)"
                            R"("script":"Hallo","settings":{"voiceID":"gmw/de","rate":0.45,"pitch":1.25},"start":12,)"
                            R"("trimStart":0.5,"length":2,"duration":3,"words":[]})";

TranscriptWord word(const char* text, double start, double end)
{
    return TranscriptWord::recognized(QString::fromUtf8(text), {start, end});
}

} // namespace

TEST(VoiceoverTypes, ClipsRoundTripWithFloatRateAndPitch)
{
    const VoiceoverClip clip = vido::testing::decoded<VoiceoverClip>(clipJson);
    EXPECT_EQ(clip.settings.rate, 0.45f);
    EXPECT_EQ(clip.settings.pitch, 1.25f);
    EXPECT_EQ(encoded(clip), clipJson);

    VoiceoverClip spoken = clip;
    spoken.words = {word("Hallo", 0, 0.5), word("Welt", 0.5, 1.25)};
    spoken.settings.rate = 0.3f;
    EXPECT_EQ(roundTripped(spoken), spoken);
}

TEST(VoiceoverTypes, EveryKeyIsRequiredAndTheModeIsOneOfThree)
{
    for (const char* key : {"id", "audioID", "script", "settings", "start", "trimStart", "length", "duration", "words"}) {
        json::Writer writer;
        const json::Document document = json::Document::parse(clipJson);
        writer.beginObject();
        for (const auto& [name, value] : document.root().members()) {
            if (name != key) {
                writer.key(name);
                writer.raw(value.toJson());
            }
        }
        writer.endObject();
        const auto failure = readFailure<VoiceoverClip>(writer.takeBytes());
        ASSERT_TRUE(failure) << key;
        EXPECT_EQ(failure->kind, json::DecodingError::Kind::KeyNotFound) << key;
    }
    QByteArray noPitch = clipJson;
    noPitch.replace(R"(,"pitch":1.25)", "");
    EXPECT_TRUE(readFailure<VoiceoverClip>(noPitch));
    QByteArray textRate = clipJson;
    textRate.replace(R"("rate":0.45)", R"("rate":"schnell")");
    EXPECT_TRUE(readFailure<VoiceoverClip>(textRate));
    QByteArray badID = clipJson;
    badID.replace(R"("id":"0A1B2C3D-0000-4000-8000-000000000061")", R"("id":"x")");
    EXPECT_TRUE(readFailure<VoiceoverClip>(badID));

    EXPECT_EQ(enumFromRaw<VoiceoverOriginal>("duck"), VoiceoverOriginal::duck);
    EXPECT_EQ(enumFromRaw<VoiceoverOriginal>("lowered"), std::nullopt);
    EXPECT_EQ(enumFromRaw<VoiceoverOriginal>("Mute"), std::nullopt);
}

TEST(VoiceoverTypes, CaptionWordsAreCutToTheWindowInTimelineTime)
{
    VoiceoverClip clip{.start = 10, .trimStart = 2, .length = 3, .duration = 8};
    TranscriptWord corrected = word("Hallo", 1.5, 2.4);
    corrected.correctedText = QStringLiteral("Hallöchen");
    clip.words = {corrected, word("drin", 4.8, 5.6), word("draußen", 5, 6)};
    EXPECT_EQ(clip.end(), 13);

    const QList<TranscriptWord> captions = clip.captionWords();
    ASSERT_EQ(captions.size(), 2);
    EXPECT_EQ(captions[0].originalText, "Hallöchen");
    EXPECT_FALSE(captions[0].correctedText);
    EXPECT_EQ(captions[0].id, corrected.id);
    EXPECT_DOUBLE_EQ(captions[0].span.start, 10);
    EXPECT_DOUBLE_EQ(captions[0].span.end, 10.4);
    EXPECT_DOUBLE_EQ(captions[1].span.start, 12.8);
    EXPECT_DOUBLE_EQ(captions[1].span.end, 13);
}

TEST(VoiceoverTypes, AudioLivesInThePackageOrBesideTheMovie)
{
    VoiceoverClip clip;
    clip.id = *Uuid::fromString(std::string_view("11111111-2222-4333-8444-555555555555"));
    clip.audioID = *Uuid::fromString(std::string_view("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"));
    const QString file = QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE.caf");
    struct Case {
        const char* movie;
        QString expected;
    };
    const Case cases[] = {
        {"/p/Demo.btlive/recording.mp4", "/p/Demo.btlive/voiceover/" + file},
        {"/p/Demo.BTLIVE/recording.mp4", "/p/Demo.BTLIVE/voiceover/" + file},
        {"/p/Filme/Demo.mov", "/p/Filme/Demo.voiceover/" + file},
        {"/p/Filme/Demo.take.mov", "/p/Filme/Demo.take.voiceover/" + file},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clip.audioURL(QString::fromUtf8(c.movie)), c.expected) << c.movie;
    EXPECT_EQ(AudioEdits::voiceoverTrackKey(clip.id), "voiceover-11111111-2222-4333-8444-555555555555");
}

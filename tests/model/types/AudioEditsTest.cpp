#include "model/types/AudioEdits.h"
#include "model/types/TestCoding.h"

using namespace vido;
using namespace vido::testing;
using Kind = json::DecodingError::Kind;

namespace {

const QByteArray defaultTrackJson =
    R"({"gain":1,"mute":false,"regions":[],"envelope":[],"effects":[],"quietNoiseReduction":false,"enhanceVoice":false})";

AudioRegionEdit region(double start, double end, std::optional<QList<Uuid>> words = {})
{
    return {Uuid::create(), start, end, -6, false, 0.01, 0.02, {}, std::move(words), {}};
}

} // namespace

TEST(AudioEdits, DefaultTrackIsTheSevenAlwaysWrittenKeys)
{
    EXPECT_EQ(encoded(AudioTrackEdits()), defaultTrackJson);
    EXPECT_EQ(decoded<AudioTrackEdits>(defaultTrackJson), AudioTrackEdits());

    const auto failure = readFailure<AudioTrackEdits>(QByteArray(defaultTrackJson).replace(R"("effects":[],)", ""));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, Kind::KeyNotFound);
    EXPECT_EQ(failure->path, "effects");
}

TEST(AudioEdits, EverythingSetRoundTrips)
{
    AudioTrackEdits track;
    track.clipGainDB = -3;
    track.normalizationLimited = true;
    track.syncMilliseconds = 40;
    track.roomTone = AudioRoomTone{1.5, 3};
    track.spectralRegions = QList{AudioSpectralRegion{Uuid::create(), 1, 2, 100, 400, -12, Uuid::create()},
                                  AudioSpectralRegion{Uuid::create(), 3, 4, 50, 60, -24, {}}};
    track.legacyPreChainAutomation = false;
    track.gain = 0.5;
    track.mute = true;
    AudioRegionEdit wordRegion = region(1, 2, QList{Uuid::create()});
    wordRegion.fillRoomTone = true;
    wordRegion.wordGainDB = -40;
    track.regions = {wordRegion, region(5, 6)};
    track.envelope = {GainPoint{Uuid::create(), 0.5, -2}};
    track.effects = {AudioEffect(GateEffect{}), AudioEffect(AudioEffect::Unknown{"x", JSONValue(2.0)})};
    track.quietNoiseReduction = true;
    track.enhanceVoice = true;

    AudioEdits edits({{AudioEdits::recordingTrackKey(0), track}, {AudioEdits::musicTrackKey(), AudioTrackEdits()}},
                     {AudioEffect(LimiterEffect{})});
    edits.normalization = AudioNormalization{AudioNormalization::Target::custom, -20, -2};
    EXPECT_EQ(roundTripped(edits), edits);

    const QByteArray json = encoded(edits);
    EXPECT_TRUE(json.contains(R"("master":[)"));
    EXPECT_FALSE(json.contains("masterChain"));
    EXPECT_EQ(encoded(AudioEdits()), R"({"tracks":{}})");
}

TEST(AudioEdits, EmptyMasterChainIsStoredAsAbsentButReadAsEmpty)
{
    AudioEdits edits({}, {AudioEffect(UtilityEffect{})});
    ASSERT_TRUE(edits.masterChain);
    edits.setMasterEffects({});
    EXPECT_FALSE(edits.masterChain);
    EXPECT_TRUE(edits.masterEffects().isEmpty());
    EXPECT_FALSE(AudioEdits({}, {}).masterChain);

    const AudioEdits read = decoded<AudioEdits>(R"({"tracks":{},"master":[]})");
    ASSERT_TRUE(read.masterChain);
    EXPECT_TRUE(read.masterChain->isEmpty());
    EXPECT_TRUE(read.effectChains().isEmpty());
}

TEST(AudioEdits, TrackKeysAndEffectChains)
{
    EXPECT_EQ(AudioEdits::recordingTrackKey(0), "recording-0");
    EXPECT_EQ(AudioEdits::musicTrackKey(), "music");
    const Uuid clip = *Uuid::fromString(std::string_view("6F1C0A2B-0000-4000-8000-00000000ABCD"));
    EXPECT_EQ(AudioEdits::voiceoverTrackKey(clip), "voiceover-6f1c0a2b-0000-4000-8000-00000000abcd");

    AudioTrackEdits withChain;
    withChain.effects = {AudioEffect(CompressorEffect{})};
    const AudioEdits edits({{"recording-1", withChain}, {"music", AudioTrackEdits()}}, withChain.effects);
    const auto chains = edits.effectChains();
    EXPECT_EQ(chains.keys(), (QStringList{"master", "recording-1"}));
    EXPECT_EQ(chains.value("master"), withChain.effects);
}

TEST(AudioEdits, WhatCountsAsAChangedTrack)
{
    const auto changed = [](auto change) {
        AudioTrackEdits track;
        change(track);
        return track.hasChanges();
    };
    EXPECT_FALSE(changed([](AudioTrackEdits&) {}));
    EXPECT_FALSE(changed([](AudioTrackEdits& t) {
        AudioEffect bypassed(AudioEffect::kindOf<CompressorEffect>);
        bypassed.bypass = true;
        t.effects = {bypassed, AudioEffect(AudioEffect::Unknown{"future", {}})};
        t.roomTone = AudioRoomTone{0, 1};
        t.normalizationLimited = true;
        t.legacyPreChainAutomation = true;
        t.syncMilliseconds = 0;
        t.spectralRegions = QList<AudioSpectralRegion>{};
    }));
    EXPECT_TRUE(changed([](AudioTrackEdits& t) { t.clipGainDB = 0; }));
    EXPECT_TRUE(changed([](AudioTrackEdits& t) { t.syncMilliseconds = 1; }));
    EXPECT_TRUE(changed([](AudioTrackEdits& t) { t.gain = 0.99; }));
    EXPECT_TRUE(changed([](AudioTrackEdits& t) { t.enhanceVoice = true; }));
    EXPECT_TRUE(changed([](AudioTrackEdits& t) { t.envelope = {GainPoint{Uuid::create(), 0, 0}}; }));
    EXPECT_TRUE(changed([](AudioTrackEdits& t) { t.effects = {AudioEffect(DehumEffect{})}; }));

    for (const auto& [stored, effective] : {std::pair{3500.0, 2000.0}, {-2500.0, -2000.0}, {12.5, 12.5}}) {
        AudioTrackEdits track;
        track.syncMilliseconds = stored;
        EXPECT_EQ(track.syncOffsetMilliseconds(), effective);
    }
    EXPECT_EQ(AudioTrackEdits().syncOffsetMilliseconds(), 0);
}

TEST(AudioEdits, LegacySettingsConvertBothWays)
{
    struct Case {
        TrackSettings settings;
        double gain;
        bool enhanceVoice;
    };
    for (const Case& c : {Case{{1.5f, true, {}}, 1.0, false}, Case{{0.4f, false, true}, double(0.4f), true},
                          Case{{-1, false, false}, 0, false}, Case{{std::nanf(""), false, {}}, 0, false}}) {
        const AudioTrackEdits track(c.settings);
        EXPECT_EQ(track.gain, c.gain);
        EXPECT_EQ(track.quietNoiseReduction, c.settings.quietNoiseReduction);
        EXPECT_EQ(track.enhanceVoice, c.enhanceVoice);
        AudioTrackEdits rest = track;
        rest.gain = 1;
        rest.quietNoiseReduction = false;
        rest.enhanceVoice = false;
        EXPECT_EQ(rest, AudioTrackEdits());
    }
    EXPECT_EQ(AudioTrackEdits(TrackSettings{0.4f, true, {}}).legacySettings(), (TrackSettings{0.4f, true, false}));
}

TEST(AudioEdits, WordBoundRegionsFollowTheirWords)
{
    const TranscriptWord w1 = TranscriptWord::recognized(QStringLiteral("eins"), {2.0, 2.4});
    const TranscriptWord w2 = TranscriptWord::recognized(QStringLiteral("zwei"), {2.5, 3.1});
    TranscriptWord duplicate = TranscriptWord::recognized(QStringLiteral("später"), {9, 10});
    duplicate.id = w1.id;

    AudioTrackEdits track;
    track.regions = {region(0, 1, QList{w2.id, w1.id}), region(4, 5, QList{w1.id, Uuid::create()}),
                     region(6, 7, QList<Uuid>{}), region(8, 9)};
    const AudioTrackEdits resolved = track.resolvingWordRegions({w1, w2, duplicate});
    EXPECT_EQ(resolved.regions[0].start, 2.0);
    EXPECT_EQ(resolved.regions[0].end, 3.1);
    EXPECT_EQ(resolved.regions[0].wordIDs, track.regions[0].wordIDs);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(resolved.regions[i], track.regions[i]);
    AudioTrackEdits rest = resolved;
    rest.regions = track.regions;
    EXPECT_EQ(rest, track);
    EXPECT_EQ(track.resolvingWordRegions({}), track);
}

TEST(AudioEdits, EngineRecordsReadAndFail)
{
    const auto normalization = decoded<AudioNormalization>(R"({"target":"podcast","customLUFS":-18,"ceiling":-1})");
    EXPECT_EQ(normalization.target, AudioNormalization::Target::podcast);
    EXPECT_EQ(encoded(AudioNormalization()), R"({"target":"youtube","customLUFS":-18,"ceiling":-1})");
    EXPECT_EQ(decoded<AudioRoomTone>(R"({"start":1.5,"end":3.0})"), (AudioRoomTone{1.5, 3}));

    const AudioSpectralRegion ungrouped =
        decoded<AudioSpectralRegion>(R"({"id":"6F1C0A2B-0000-4000-8000-00000000ABCD","start":1,"end":2,"low":10,"high":20,"gainDB":-24})");
    EXPECT_FALSE(ungrouped.groupID);
    EXPECT_EQ(ungrouped.groupKey(), ungrouped.id);

    struct Case {
        QByteArray json;
        std::function<std::optional<ReadFailure>(const QByteArray&)> read;
        Kind kind;
        QString path;
    };
    const QList<Case> cases{
        {R"({"target":"podcast","customLUFS":-18})", readFailure<AudioNormalization>, Kind::KeyNotFound, "ceiling"},
        {R"({"target":"loud","customLUFS":-18,"ceiling":-1})", readFailure<AudioNormalization>, Kind::DataCorrupted,
         "target"},
        {R"({"start":1.5})", readFailure<AudioRoomTone>, Kind::KeyNotFound, "end"},
        {R"({"id":"6F1C0A2B-0000-4000-8000-00000000ABCD","start":1,"end":2,"low":10,"high":20})",
         readFailure<AudioSpectralRegion>, Kind::KeyNotFound, "gainDB"},
        {R"({"tracks":{"music":{"gain":1}}})", readFailure<AudioEdits>, Kind::KeyNotFound, "tracks.music.mute"},
        {R"({"master":[]})", readFailure<AudioEdits>, Kind::KeyNotFound, "tracks"},
        {R"({"tracks":{},"master":[{"id":"6F1C0A2B-0000-4000-8000-00000000ABCD","kind":"limiter","params":{"ceiling":-1}}]})",
         readFailure<AudioEdits>, Kind::KeyNotFound, "master[0].params.release"},
    };
    for (const Case& c : cases) {
        const auto failure = c.read(c.json);
        ASSERT_TRUE(failure) << c.json.constData();
        EXPECT_EQ(failure->kind, c.kind) << c.json.constData();
        EXPECT_EQ(failure->path, c.path) << c.json.constData();
    }
}

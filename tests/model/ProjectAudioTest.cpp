#include "model/ProjectFile.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

QByteArray documentOf(const char* members)
{
    return QByteArray(R"({"inPoint":0,"zoomEnabled":true,"clicks":[],"zooms":[],)") + members + "}";
}

EditingProject readAndMigrate(const QByteArray& json)
{
    EditingProject project = ProjectFile::decode(json);
    ProjectFile::migrateAudio(project);
    return project;
}

// One track with an effect and a gain (should be marked), one with only an
// effect, one with only a gain.
const char* threeTracks = R"("audioEdits":{"tracks":{
    "recording-0":{"gain":0.5,"mute":false,"regions":[],"envelope":[],"quietNoiseReduction":false,"enhanceVoice":false,
                   "effects":[{"id":"6F1C0A2B-0000-4000-8000-000000000001","kind":"gate","bypass":true,"params":null}]},
    "recording-1":{"gain":1,"mute":false,"regions":[],"envelope":[],"quietNoiseReduction":false,"enhanceVoice":false,
                   "effects":[{"id":"6F1C0A2B-0000-4000-8000-000000000002","kind":"future"}]},
    "music":{"gain":0.5,"mute":false,"regions":[],"envelope":[],"effects":[],"quietNoiseReduction":false,"enhanceVoice":false}}})";

} // namespace

TEST(ProjectAudio, SchemaBelow23MovesLegacySettingsIntoAudioEdits)
{
    const EditingProject project = readAndMigrate(documentOf(
        R"("schemaVersion":22,"audio":[{"volume":1.5,"quietNoiseReduction":true},{"volume":0.4,"quietNoiseReduction":false}])"));
    EXPECT_FALSE(project.audio);
    ASSERT_TRUE(project.audioEdits);
    EXPECT_FALSE(project.audioEdits->normalization);
    EXPECT_FALSE(project.audioEdits->masterChain);
    ASSERT_EQ(project.audioEdits->tracks.keys(), (QStringList{"recording-0", "recording-1"}));
    const AudioTrackEdits first = project.audioEdits->tracks.value("recording-0");
    EXPECT_EQ(first.gain, 1);
    EXPECT_TRUE(first.quietNoiseReduction);
    const AudioTrackEdits second = project.audioEdits->tracks.value("recording-1");
    EXPECT_EQ(second.gain, double(0.4f));
    EXPECT_FALSE(second.quietNoiseReduction || second.enhanceVoice);
    EXPECT_FALSE(ProjectFile::encode(project).contains(R"("audio":)"));

    // Absent counts as older than every version.
    EXPECT_FALSE(readAndMigrate(documentOf(R"("audio":[{"volume":1,"quietNoiseReduction":false}])")).audio);
    // From 23 on the legacy list stays as it is.
    EXPECT_TRUE(readAndMigrate(documentOf(R"("schemaVersion":23,"audio":[{"volume":1,"quietNoiseReduction":false}])")).audio);
}

TEST(ProjectAudio, ExistingAudioEditsKeepTheLegacyListAndAreOnlyMarked)
{
    const EditingProject project = readAndMigrate(
        documentOf((QByteArray(R"("schemaVersion":22,"audio":[{"volume":0.2,"quietNoiseReduction":true}],)") + threeTracks)
                       .constData()));
    ASSERT_TRUE(project.audio);
    EXPECT_EQ(project.audioEdits->tracks.size(), 3);
    EXPECT_EQ(project.audioEdits->tracks.value("recording-0").legacyPreChainAutomation, true);
}

TEST(ProjectAudio, SchemaBelow25MarksAutomationBeforeTheChain)
{
    const EditingProject project =
        readAndMigrate(documentOf((QByteArray(R"("schemaVersion":24,)") + threeTracks).constData()));
    const auto& tracks = project.audioEdits->tracks;
    EXPECT_EQ(tracks.value("recording-0").legacyPreChainAutomation, true);
    EXPECT_FALSE(tracks.value("recording-1").legacyPreChainAutomation);
    EXPECT_FALSE(tracks.value("music").legacyPreChainAutomation);

    const QByteArray current = documentOf((QByteArray(R"("schemaVersion":25,)") + threeTracks).constData());
    EXPECT_EQ(readAndMigrate(current), ProjectFile::decode(current));

    // The marker is never cleared.
    EditingProject marked = project;
    marked.audioEdits->tracks["music"].legacyPreChainAutomation = false;
    marked.markLegacyPreChainAutomation();
    EXPECT_EQ(marked.audioEdits->tracks.value("music").legacyPreChainAutomation, false);
}

TEST(ProjectAudio, TrackEditsAnswerForEveryKey)
{
    EditingProject legacy;
    legacy.audio = QList<TrackSettings>{{0.3f, false, {}}, {0.7f, true, true}};
    EXPECT_EQ(legacy.trackEdits("recording-1"), AudioTrackEdits(TrackSettings{0.7f, true, true}));
    EXPECT_EQ(legacy.trackEdits("recording-+1"), AudioTrackEdits(TrackSettings{0.7f, true, true}));
    for (const char* key : {"recording-3", "recording--1", "recording-", "recording-x", "recording-1 ", "music",
                            "voiceover-6f1c0a2b-0000-4000-8000-00000000abcd", "recording-99999999999999999999"})
        EXPECT_EQ(legacy.trackEdits(QString::fromUtf8(key)), AudioTrackEdits()) << key;
    EXPECT_EQ(EditingProject().trackEdits("recording-0"), AudioTrackEdits());

    // Stored edits win and their word-bound regions follow the transcript.
    const TranscriptWord word = TranscriptWord::recognized(QStringLiteral("so"), {4, 4.5});
    AudioTrackEdits stored;
    stored.regions = {AudioRegionEdit{Uuid::create(), 1, 2, -60, true, 0, 0, {}, QList{word.id}, {}}};
    EditingProject edited = legacy;
    edited.audioEdits = AudioEdits({{"recording-0", stored}});
    const AudioTrackEdits effective = edited.trackEdits("recording-0");
    EXPECT_EQ(effective.regions[0].start, 1); // no transcript: the stored times
    edited.transcript = QList{word};
    EXPECT_EQ(edited.trackEdits("recording-0").regions[0].start, 4);
    EXPECT_EQ(edited.trackEdits("recording-0").regions[0].end, 4.5);
    // A key without an entry still falls back to the legacy settings.
    EXPECT_EQ(edited.trackEdits("recording-1"), AudioTrackEdits(TrackSettings{0.7f, true, true}));
}

TEST(ProjectAudio, WhetherAProjectHasAudioEdits)
{
    EditingProject project;
    EXPECT_FALSE(project.hasAudioEdits());
    project.audioEdits = AudioEdits({{"recording-0", AudioTrackEdits()}, {"music", AudioTrackEdits()}});
    EXPECT_FALSE(project.hasAudioEdits());

    AudioEffect bypassed(AudioEffect::kindOf<LimiterEffect>);
    bypassed.bypass = true;
    project.audioEdits->setMasterEffects({bypassed});
    EXPECT_FALSE(project.hasAudioEdits());
    project.audioEdits->setMasterEffects({AudioEffect(LimiterEffect{})});
    EXPECT_TRUE(project.hasAudioEdits());

    project.audioEdits->setMasterEffects({});
    project.audioEdits->normalization = AudioNormalization();
    EXPECT_TRUE(project.hasAudioEdits());
    project.audioEdits->normalization.reset();
    project.audioEdits->tracks["music"].mute = true;
    EXPECT_TRUE(project.hasAudioEdits());
}

TEST(ProjectAudio, ANewTranscriptKeepsWordBoundRegionsWhereTheOldWordsWere)
{
    const TranscriptWord w1 = TranscriptWord::recognized(QStringLiteral("so"), {2.0, 2.4});
    const TranscriptWord w2 = TranscriptWord::recognized(QStringLiteral("geht"), {2.5, 3.1});
    AudioTrackEdits track;
    track.regions = {AudioRegionEdit{Uuid::create(), 7, 8, -60, true, 0, 0, {}, QList{w1.id, w2.id}, {}},
                     AudioRegionEdit{Uuid::create(), 1, 1.5, -6, false, 0, 0, {}, {}, {}}};
    const QList<TranscriptWord> renamed = {TranscriptWord::recognized(QStringLiteral("so"), {5, 5.4})};

    EditingProject project;
    project.audioEdits = AudioEdits({{"recording-0", track}, {"music", track}});
    project.transcript = QList{w1, w2};
    project.replaceTranscript(renamed);
    EXPECT_EQ(project.transcript, renamed);
    for (const char* key : {"recording-0", "music"}) {
        const AudioTrackEdits effective = project.trackEdits(QString::fromUtf8(key));
        EXPECT_EQ(effective.regions[0].start, 2.0) << key;
        EXPECT_EQ(effective.regions[0].end, 3.1) << key;
        EXPECT_EQ(effective.regions[1], track.regions[1]) << key;
    }

    // Without an outgoing transcript nothing is re-timed.
    EditingProject fresh;
    fresh.audioEdits = AudioEdits({{"recording-0", track}});
    fresh.replaceTranscript(renamed);
    EXPECT_EQ(fresh.audioEdits->tracks.value("recording-0"), track);
    EXPECT_EQ(fresh.transcript, renamed);
}

#include "audio/effects/core/EffectAnalysisSource.h"
#include "audio/effects/core/EffectChain.h"
#include "audio/effects/core/EffectPresetList.h"
#include "audio/workshop/core/WorkshopTrack.h"
#include "audio/workshop/edits/AudioFacet.h"

#include "editor/session/SessionFixture.h"
#include "platform/settings/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido {
namespace {


QList<Uuid> ids(const QList<AudioEffect>& chain)
{
    QList<Uuid> list;
    for (const AudioEffect& effect : chain)
        list.push_back(effect.id);
    return list;
}

TEST(EffectChain, MovesAndDropsFindEffectsByIdentifier)
{
    const QList<AudioEffect> abc{AudioEffect(EqualizerEffect{}), AudioEffect(CompressorEffect{}),
                                 AudioEffect(LimiterEffect{})};
    const Uuid a = abc[0].id, b = abc[1].id, c = abc[2].id;
    struct Case {
        const char* name;
        std::optional<QList<AudioEffect>> result;
        std::optional<QList<Uuid>> expected;
    };
    const Case cases[] = {
        {"A onto C", EffectChain::dropped(abc, EffectChain::dragText(a), 2), QList<Uuid>{b, c, a}},
        {"C onto A", EffectChain::dropped(abc, EffectChain::dragText(c), 0), QList<Uuid>{c, a, b}},
        {"lower-case text", EffectChain::dropped(abc, a.toString().toLower(), 1), QList<Uuid>{b, a, c}},
        {"own row", EffectChain::dropped(abc, EffectChain::dragText(b), 1), std::nullopt},
        {"foreign UUID", EffectChain::dropped(abc, EffectChain::dragText(Uuid::create()), 0), std::nullopt},
        {"not a UUID", EffectChain::dropped(abc, QStringLiteral("Kompressor"), 0), std::nullopt},
        {"up from the first", EffectChain::moved(abc, a, -1), std::nullopt},
        {"down from the last", EffectChain::moved(abc, c, 3), std::nullopt},
        {"down", EffectChain::moved(abc, a, 1), QList<Uuid>{b, a, c}},
    };
    for (const Case& test : cases) {
        ASSERT_EQ(test.result.has_value(), test.expected.has_value()) << test.name;
        if (test.result) {
            EXPECT_EQ(ids(*test.result), *test.expected) << test.name;
        }
    }
    EXPECT_EQ(EffectChain::dragText(a), a.toString().toUpper());

    // Adding always appends; removing drops every entry of a doubled identifier.
    QList<AudioEffect> doubled = EffectChain::added(abc, AudioEffect::kindOf<GateEffect>);
    EXPECT_EQ(doubled.back().kind(), AudioEffect::kindOf<GateEffect>);
    doubled.push_back(abc[1]);
    EXPECT_EQ(ids(EffectChain::removed(doubled, b)), (QList<Uuid>{a, c, doubled[3].id}));
    // Bypass and parameters go to the first entry with the identifier; a gone one writes nothing.
    const auto bypassed = EffectChain::withBypass(doubled, b, true);
    ASSERT_TRUE(bypassed);
    EXPECT_TRUE((*bypassed)[1].bypass);
    EXPECT_FALSE((*bypassed)[4].bypass);
    EXPECT_FALSE(EffectChain::withBypass(abc, Uuid::create(), true));
    EXPECT_FALSE(EffectChain::withParameters(abc, Uuid::create(), AudioEffect::Gate{}));
}

struct Chains : ::testing::Test {
    test::SessionRig rig;
    const EffectChainTarget one{false, QStringLiteral("recording-0")};
    const EffectChainTarget two{false, QStringLiteral("recording-1")};
    const EffectChainTarget master{true, std::nullopt};

    Chains() { rig->setUrl(QStringLiteral("/m/take.mp4")); } // history needs an open movie
};

TEST_F(Chains, StoresWholeChainsAndCopiesUnderNewIdentifiers)
{
    const QList<AudioEffect> chain{AudioEffect(EqualizerEffect{}), AudioEffect(CompressorEffect{})};
    one.setEffects(*rig, chain);
    EXPECT_EQ(one.effects(rig->project()), chain);
    EXPECT_EQ(rig->undoStack().size(), 1);
    one.setEffects(*rig, chain); // equal: no step
    EXPECT_EQ(rig->undoStack().size(), 1);

    // Copying twice leaves one copy, under identifiers of its own.
    two.setEffects(*rig, EffectChain::copies(one.effects(rig->project())));
    two.setEffects(*rig, EffectChain::copies(one.effects(rig->project())));
    const QList<AudioEffect> copied = two.effects(rig->project());
    ASSERT_EQ(copied.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_NE(copied[i].id, chain[i].id);
        EXPECT_EQ(copied[i].parameters, chain[i].parameters); // band identifiers too
    }
    EXPECT_EQ(one.effects(rig->project()), chain);

    // No track: nothing read, nothing written.
    const EffectChainTarget none;
    EXPECT_TRUE(none.effects(rig->project()).isEmpty());
    const qsizetype steps = rig->undoStack().size();
    none.setEffects(*rig, chain);
    EXPECT_EQ(rig->undoStack().size(), steps);

    // The master chain exists only while it holds an effect.
    master.setEffects(*rig, EffectChain::added({}, AudioEffect::kindOf<LimiterEffect>));
    ASSERT_TRUE(rig->project().audioEdits && rig->project().audioEdits->masterChain);
    const QList<AudioEffect> shown = master.effects(rig->project());
    master.setEffects(*rig, EffectChain::removed(shown, shown[0].id));
    EXPECT_FALSE(rig->project().audioEdits->masterChain.has_value());
}

TEST_F(Chains, AnalysisSourceIgnoresTheChainAndTheSyncOffset)
{
    WorkshopTrack track;
    track.id = QStringLiteral("recording-0");
    track.source = {QStringLiteral("/m/take.mp4"), 0, track.id};
    const QString movie = QStringLiteral("/m/take.vido");
    auto source = [&](bool isMaster, const std::optional<QString>& url, const std::optional<WorkshopTrack>& t) {
        return EffectAnalysisSource::make(isMaster, one.effects(rig->project()), url, t, rig->project());
    };
    one.setEffects(*rig, {AudioEffect(LimiterEffect{}), AudioEffect(UtilityEffect{})});
    EXPECT_FALSE(source(false, movie, track)) << "limiter and utility need no analysis";

    QList<AudioEffect> chain = EffectChain::added(one.effects(rig->project()), AudioEffect::kindOf<EqualizerEffect>);
    chain.back().bypass = true; // bypassed ones count
    one.setEffects(*rig, chain);
    const auto first = source(false, movie, track);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->source.key, QStringLiteral("analysis-recording-0"));
    EXPECT_EQ(first->source.file, track.source.file);
    EXPECT_TRUE(first->edits.effects.isEmpty());
    EXPECT_FALSE(source(true, movie, track)) << "master";
    EXPECT_FALSE(source(false, std::nullopt, track)) << "no project file";
    EXPECT_FALSE(source(false, movie, std::nullopt)) << "no track";

    // A band's gain keeps it, the sync offset keeps it, the track gain renews it.
    auto& eq = std::get<AudioEffect::Equalizer>(chain.back().parameters);
    eq.bands[0].gain = 6;
    one.setEffects(*rig, chain);
    EXPECT_EQ(source(false, movie, track), first);
    AudioTrackEdits edits = rig->project().trackEdits(track.id);
    edits.syncMilliseconds = 250;
    AudioFacet(*rig).setTrackEdits(edits, track.id);
    EXPECT_EQ(source(false, movie, track), first);
    edits.gain = 0.5;
    AudioFacet(*rig).setTrackEdits(edits, track.id);
    EXPECT_NE(source(false, movie, track), first);
}

TEST(EffectPresetList, SavesRenamesAndDeletesInTheUserSettings)
{
    QTemporaryDir folder;
    SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
    const QList<AudioEffect> chain{AudioEffect(CompressorEffect{})};
    EXPECT_FALSE(EffectPresetList::canSave(QStringLiteral(" \n\t")));
    EXPECT_TRUE(EffectPresetList::canSave(QStringLiteral(" x ")));

    EffectPresetList::save(store, std::nullopt, QStringLiteral("  Meine Stimme \n"), chain);
    EffectPresetList::save(store, std::nullopt, QStringLiteral("Meine Stimme"), {});
    QList<AudioEffectPreset> presets = AudioEffectPresets::read(store).presets;
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets[0].name, QStringLiteral("Meine Stimme"));
    EXPECT_EQ(presets[0].effects, chain); // stored as shown, identifiers too
    EXPECT_EQ(presets[1].name, presets[0].name);

    // Rename in place; a rename of a vanished preset saves the chain anew.
    EffectPresetList::save(store, presets[0].id, QStringLiteral("Sprecher"), {});
    EffectPresetList::save(store, Uuid::create(), QStringLiteral("Neu"), chain);
    const QList<AudioEffectPreset> renamed = AudioEffectPresets::read(store).presets;
    ASSERT_EQ(renamed.size(), 3);
    EXPECT_EQ(renamed[0].id, presets[0].id);
    EXPECT_EQ(renamed[0].name, QStringLiteral("Sprecher"));
    EXPECT_EQ(renamed[0].effects, chain);
    EXPECT_EQ(renamed[2].name, QStringLiteral("Neu"));
    EffectPresetList::remove(store, renamed[1].id);
    EXPECT_EQ(AudioEffectPresets::read(store).presets.size(), 2);

    // A list with an element missing "name" shows none, and the next save keeps it aside.
    const QByteArray broken = R"([{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","effects":[]}])";
    store.setValue(QString::fromLatin1(AudioEffectPresets::settingsKey), QJsonDocument::fromJson(broken).array());
    EXPECT_TRUE(AudioEffectPresets::read(store).presets.isEmpty());
    EffectPresetList::save(store, std::nullopt, QStringLiteral("Danach"), chain);
    EXPECT_EQ(AudioEffectPresets::read(store).presets.size(), 1);
    EXPECT_TRUE(store.contains(QString::fromLatin1(AudioEffectPresets::unreadableKey)));
}

} // namespace
} // namespace vido

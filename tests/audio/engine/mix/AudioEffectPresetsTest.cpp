#include "audio/engine/mix/AudioEffectPresets.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "platform/settings/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vido;

namespace {

AudioEffectPreset decode(const QByteArray& json) { return json::Document::parse(json).root().as<AudioEffectPreset>(); }

QByteArray encode(const AudioEffectPreset& preset)
{
    json::Writer writer;
    writer.write(preset);
    return writer.takeBytes();
}

TEST(AudioEffectPreset, JsonNeedsAllThreeKeysInOrder)
{
    const AudioEffectPreset preset = AudioEffectPresets::builtIn()[1];
    const QByteArray json = encode(preset);
    EXPECT_TRUE(json.startsWith("{\"id\":")) << json.constData();
    EXPECT_LT(json.indexOf("\"name\""), json.indexOf("\"effects\""));
    EXPECT_EQ(decode(json), preset);
    for (const char* missing : {"id", "name", "effects"}) {
        QJsonObject object = QJsonDocument::fromJson(json).object();
        object.remove(QLatin1String(missing));
        EXPECT_ANY_THROW(decode(QJsonDocument(object).toJson())) << missing;
    }
    QJsonObject mistyped = QJsonDocument::fromJson(json).object();
    mistyped["name"] = 5;
    EXPECT_ANY_THROW(decode(QJsonDocument(mistyped).toJson()));
}

TEST(AudioEffectPresets, BuiltInListIsStableWithinTheProcess)
{
    const auto& presets = AudioEffectPresets::builtIn();
    ASSERT_EQ(presets.size(), 5);
    QStringList names;
    for (const auto& p : presets)
        names << p.name;
    EXPECT_EQ(names, QStringList({"Podcast-Stimme", "Laptop-Mikro", "Headset", "Musik dezent", "Laut & klar"}));
    EXPECT_EQ(AudioEffectPresets::builtIn(), presets);
    const auto& podcast = std::get<AudioEffect::Equalizer>(presets[0].effects[0].parameters);
    ASSERT_EQ(podcast.bands.size(), 2);
    EXPECT_EQ(podcast.bands[1].type, AudioEffect::Equalizer::Band::Shape::peak);
    EXPECT_EQ(podcast.bands[1].frequency, 3200);
    EXPECT_EQ(podcast.bands[1].gain, 2);
    const auto& loud = std::get<AudioEffect::Compressor>(presets[4].effects[0].parameters);
    EXPECT_EQ(loud.ratio, 2);
    EXPECT_TRUE(loud.autoMakeup);
    EXPECT_EQ(std::get<AudioEffect::Utility>(presets[3].effects[0].parameters).gain, -6);
    for (const auto& p : presets)
        for (const auto& e : p.effects)
            EXPECT_FALSE(e.bypass) << p.name.toStdString();
}

TEST(AudioEffectPresets, AppliedTwiceGivesNewIdentifiersAndEqualParameters)
{
    AudioEffectPreset preset = AudioEffectPresets::builtIn()[0];
    preset.effects[1].bypass = true;
    const auto first = preset.freshEffects();
    const auto second = preset.freshEffects();
    ASSERT_EQ(first.size(), preset.effects.size());
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i].id, second[i].id);
        EXPECT_NE(first[i].id, preset.effects[i].id);
        EXPECT_EQ(first[i].parameters, preset.effects[i].parameters);
        EXPECT_EQ(first[i].bypass, preset.effects[i].bypass);
    }
}

class UserPresets : public ::testing::Test {
protected:
    QTemporaryDir folder;
    SettingsStore store{folder.filePath("settings.json")};
    const QList<AudioEffectPreset> mine{{Uuid::create(), "Meins", {AudioEffect(LimiterEffect{})}}};
};

TEST_F(UserPresets, SavedListsReadBack)
{
    EXPECT_TRUE(AudioEffectPresets::read(store).presets.isEmpty());
    EXPECT_FALSE(AudioEffectPresets::read(store).unreadable);
    AudioEffectPresets::save(store, mine);
    EXPECT_TRUE(store.value("audio-effect-presets").isArray());
    const auto read = AudioEffectPresets::read(SettingsStore(store.filePath()));
    EXPECT_EQ(read.presets, mine);
    EXPECT_FALSE(read.unreadable);
    store.setValue("audio-effect-presets", QJsonArray());
    EXPECT_FALSE(AudioEffectPresets::read(store).unreadable);
}

TEST_F(UserPresets, UnreadableValuesReadAsNoneAndAreKeptAsideBySaving)
{
    const QJsonValue broken[] = {QJsonValue("kein Array"), QJsonArray{QJsonObject{{"name", "ohne id"}}}};
    for (const QJsonValue& value : broken) {
        store.setValue("audio-effect-presets", value);
        const auto read = AudioEffectPresets::read(store);
        EXPECT_TRUE(read.presets.isEmpty());
        EXPECT_TRUE(read.unreadable);
        AudioEffectPresets::save(store, mine);
        EXPECT_EQ(AudioEffectPresets::read(store).presets, mine);
    }
    EXPECT_EQ(store.value("audio-effect-presets-unreadable").toArray(), QJsonArray({broken[0], broken[1]}));
}

} // namespace

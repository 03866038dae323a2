#include "audio/engine/mix/AudioEffectPresets.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace vido {

namespace {

using Band = AudioEffect::Equalizer::Band;

AudioEffect equalizer(QList<Band> bands)
{
    AudioEffect::Equalizer parameters;
    parameters.bands = std::move(bands);
    return AudioEffect(AudioEffect::Parameters(parameters));
}

Band band(Band::Shape shape, double frequency, double gain)
{
    Band b;
    b.type = shape;
    b.frequency = frequency;
    b.gain = gain;
    return b;
}

AudioEffectPreset preset(const char* name, QList<AudioEffect> effects)
{
    return {Uuid::create(), QCoreApplication::translate("AudioEffectPresets", name), std::move(effects)};
}

QList<AudioEffectPreset> makeBuiltIn()
{
    using Shape = Band::Shape;
    AudioEffect::Compressor loudAndClear;
    loudAndClear.ratio = 2;
    loudAndClear.autoMakeup = true;
    AudioEffect::Utility quieter;
    quieter.gain = -6;
    return {
        preset("Podcast-Stimme", {equalizer({band(Shape::lowCut, 80, 0), band(Shape::peak, 3200, 2)}),
                                  AudioEffect(CompressorEffect{}), AudioEffect(DeEsserEffect{})}),
        preset("Laptop-Mikro", {equalizer({band(Shape::lowCut, 115, 0), band(Shape::peak, 450, -3)}),
                                AudioEffect(GateEffect{}), AudioEffect(CompressorEffect{})}),
        preset("Headset",
               {equalizer({band(Shape::lowCut, 95, 0), band(Shape::highShelf, 5200, -2)}), AudioEffect(DeEsserEffect{})}),
        preset("Musik dezent", {AudioEffect(AudioEffect::Parameters(quieter))}),
        preset("Laut & klar", {AudioEffect(AudioEffect::Parameters(loudAndClear)), AudioEffect(LimiterEffect{})}),
    };
}

} // namespace

const QList<AudioEffectPreset>& AudioEffectPresets::builtIn()
{
    static const QList<AudioEffectPreset> presets = makeBuiltIn();
    return presets;
}

AudioEffectPresets::UserPresets AudioEffectPresets::read(const SettingsStore& store)
{
    const QJsonValue stored = store.value(QLatin1String(settingsKey));
    if (stored.isUndefined() || stored.isNull() || (stored.isArray() && stored.toArray().isEmpty()))
        return {};
    if (!stored.isArray())
        return {{}, true};
    try {
        const auto document = json::Document::parse(QJsonDocument(stored.toArray()).toJson(QJsonDocument::Compact));
        return {document.root().as<QList<AudioEffectPreset>>(), false};
    } catch (const std::exception&) {
        return {{}, true};
    }
}

void AudioEffectPresets::save(SettingsStore& store, const QList<AudioEffectPreset>& presets)
{
    if (read(store).unreadable) {
        QJsonArray kept = store.value(QLatin1String(unreadableKey)).toArray();
        kept.append(store.value(QLatin1String(settingsKey)));
        store.setValue(QLatin1String(unreadableKey), kept);
    }
    json::Writer writer;
    writer.write(presets);
    store.setValue(QLatin1String(settingsKey), QJsonDocument::fromJson(writer.takeBytes()).array());
}

} // namespace vido

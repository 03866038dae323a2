#include "model/types/AudioEffect.h"

#include "base/Sha256.h"

#include <algorithm>

namespace vido {

namespace {

using Band = AudioEffect::Equalizer::Band;

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// "audioEdits.tracks.recording-0.effects[2]" → "audioEdits/tracks/recording-0/effects/2":
// member names as text, array positions as decimal indices.
QString slashPath(const QString& codingPath)
{
    QString result;
    for (const QChar c : codingPath) {
        if (c == QLatin1Char('.') || c == QLatin1Char('[')) {
            if (!result.isEmpty())
                result += QLatin1Char('/');
        } else if (c != QLatin1Char(']')) {
            result += c;
        }
    }
    return result;
}

// The first 16 bytes of the SHA-256 of "<path>:<name>", so every reading of
// the same file gives the same identifier.
Uuid identifierAt(const json::Node& node, const QString& name)
{
    const QByteArray digest = sha256((slashPath(node.path()) + QLatin1Char(':') + name).toUtf8());
    Uuid::Bytes bytes{};
    std::copy_n(reinterpret_cast<const uint8_t*>(digest.constData()), bytes.size(), bytes.begin());
    return Uuid(bytes);
}

AudioEffect::Parameters defaultParameters(AudioEffect::Kind kind)
{
    switch (kind) {
    case AudioEffect::Kind::equalizer:
        return AudioEffect::Equalizer();
    case AudioEffect::Kind::compressor:
        return AudioEffect::Compressor();
    case AudioEffect::Kind::deEsser:
        return AudioEffect::DeEsser();
    case AudioEffect::Kind::gate:
        return AudioEffect::Gate();
    case AudioEffect::Kind::limiter:
        return AudioEffect::Limiter();
    case AudioEffect::Kind::utility:
        return AudioEffect::Utility();
    case AudioEffect::Kind::denoise:
        return AudioEffect::Denoise();
    case AudioEffect::Kind::dehum:
        return AudioEffect::Dehum();
    }
    return AudioEffect::Compressor();
}

AudioEffect::Parameters readParameters(AudioEffect::Kind kind, const json::Node& params)
{
    switch (kind) {
    case AudioEffect::Kind::equalizer:
        return params.as<AudioEffect::Equalizer>();
    case AudioEffect::Kind::compressor:
        return params.as<AudioEffect::Compressor>();
    case AudioEffect::Kind::deEsser:
        return params.as<AudioEffect::DeEsser>();
    case AudioEffect::Kind::gate:
        return params.as<AudioEffect::Gate>();
    case AudioEffect::Kind::limiter:
        return params.as<AudioEffect::Limiter>();
    case AudioEffect::Kind::utility:
        return params.as<AudioEffect::Utility>();
    case AudioEffect::Kind::denoise:
        return params.as<AudioEffect::Denoise>();
    case AudioEffect::Kind::dehum:
        return params.as<AudioEffect::Dehum>();
    }
    return AudioEffect::Unknown();
}

} // namespace

// MARK: Parameter records

QList<Band> AudioEffect::Equalizer::defaultBands()
{
    QList<Band> bands(3);
    bands[0].type = Band::Shape::lowShelf;
    bands[0].frequency = 110;
    bands[2].type = Band::Shape::highShelf;
    bands[2].frequency = 7500;
    return bands;
}

Band Band::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .type = json::readEnum<Shape>(node["type"]),
        .frequency = node.get<double>("frequency"),
        .gain = node.get<double>("gain"),
        .q = node.get<double>("q"),
        .steep = node.get<bool>("steep"),
    };
}

void Band::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    json::writeEnum(writer, "type", type);
    writer.field("frequency", frequency);
    writer.field("gain", gain);
    writer.field("q", q);
    writer.field("steep", steep);
    writer.endObject();
}

AudioEffect::Equalizer AudioEffect::Equalizer::fromJson(const json::Node& node)
{
    return {node.get<QList<Band>>("bands")};
}

void AudioEffect::Equalizer::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("bands", bands);
    writer.endObject();
}

AudioEffect::Compressor AudioEffect::Compressor::fromJson(const json::Node& node)
{
    return {
        node.get<double>("threshold"), node.get<double>("ratio"), node.get<double>("attack"),
        node.get<double>("release"),   node.get<double>("knee"),  node.get<double>("makeup"),
        node.get<bool>("autoMakeup"),  node.get<bool>("rms"),
    };
}

void AudioEffect::Compressor::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("threshold", threshold);
    writer.field("ratio", ratio);
    writer.field("attack", attack);
    writer.field("release", release);
    writer.field("knee", knee);
    writer.field("makeup", makeup);
    writer.field("autoMakeup", autoMakeup);
    writer.field("rms", rms);
    writer.endObject();
}

AudioEffect::DeEsser AudioEffect::DeEsser::fromJson(const json::Node& node)
{
    return {node.get<double>("frequency"), node.get<double>("threshold"), node.get<double>("reduction"),
            node.get<bool>("listen")};
}

void AudioEffect::DeEsser::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("frequency", frequency);
    writer.field("threshold", threshold);
    writer.field("reduction", reduction);
    writer.field("listen", listen);
    writer.endObject();
}

AudioEffect::Gate AudioEffect::Gate::fromJson(const json::Node& node)
{
    return {node.get<double>("threshold"), node.get<double>("range"), node.get<double>("attack"),
            node.get<double>("hold"), node.get<double>("release")};
}

void AudioEffect::Gate::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("threshold", threshold);
    writer.field("range", range);
    writer.field("attack", attack);
    writer.field("hold", hold);
    writer.field("release", release);
    writer.endObject();
}

AudioEffect::Limiter AudioEffect::Limiter::fromJson(const json::Node& node)
{
    return {node.get<double>("ceiling"), node.get<double>("release")};
}

void AudioEffect::Limiter::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("ceiling", ceiling);
    writer.field("release", release);
    writer.endObject();
}

AudioEffect::Utility AudioEffect::Utility::fromJson(const json::Node& node)
{
    return {node.get<double>("gain"), node.get<bool>("phase"), node.get<bool>("mono"), node.get<bool>("swap")};
}

void AudioEffect::Utility::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("gain", gain);
    writer.field("phase", phase);
    writer.field("mono", mono);
    writer.field("swap", swap);
    writer.endObject();
}

bool AudioEffect::Denoise::operator==(const Denoise& other) const
{
    return reduction == other.reduction && sensitivity == other.sensitivity && smoothing == other.smoothing
        && listen == other.listen
        && std::equal(profile.cbegin(), profile.cend(), other.profile.cbegin(), other.profile.cend());
}

AudioEffect::Denoise AudioEffect::Denoise::fromJson(const json::Node& node)
{
    return {node.get<double>("reduction"), node.get<double>("sensitivity"), node.get<double>("smoothing"),
            node.get<bool>("listen"), node.get<QList<float>>("profile")};
}

void AudioEffect::Denoise::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("reduction", reduction);
    writer.field("sensitivity", sensitivity);
    writer.field("smoothing", smoothing);
    writer.field("listen", listen);
    writer.field("profile", profile);
    writer.endObject();
}

AudioEffect::Dehum AudioEffect::Dehum::fromJson(const json::Node& node)
{
    return {node.get<bool>("mains60Hz"), node.get<int64_t>("harmonics"), node.get<double>("strength")};
}

void AudioEffect::Dehum::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("mains60Hz", mains60Hz);
    writer.field("harmonics", harmonics);
    writer.field("strength", strength);
    writer.endObject();
}

// MARK: AudioEffect

AudioEffect::AudioEffect(Kind kind)
    : AudioEffect(defaultParameters(kind))
{
}

AudioEffect::AudioEffect(Parameters parameters)
    : AudioEffect(Uuid::create(), false, std::move(parameters))
{
}

AudioEffect::AudioEffect(Uuid id, bool bypass, Parameters parameters)
    : id(id)
    , bypass(bypass)
    , parameters(std::move(parameters))
{
}

AudioEffect AudioEffect::withNewID() const { return AudioEffect(Uuid::create(), bypass, parameters); }

std::optional<AudioEffect::Kind> AudioEffect::kind() const
{
    if (std::holds_alternative<Unknown>(parameters))
        return std::nullopt;
    return static_cast<Kind>(parameters.index());
}

QString AudioEffect::kindName() const
{
    if (const auto* unknown = std::get_if<Unknown>(&parameters))
        return unknown->name;
    return latin1(rawValue(static_cast<Kind>(parameters.index())));
}

bool AudioEffect::isActive() const { return !bypass && kind().has_value(); }

bool AudioEffect::isEqCompressorDeEsserOrGate() const
{
    const auto k = kind();
    return k == Kind::equalizer || k == Kind::compressor || k == Kind::deEsser || k == Kind::gate;
}

AudioEffect AudioEffect::fromJson(const json::Node& node)
{
    if (node.isString()) {
        const QString name = node.toString();
        return AudioEffect(identifierAt(node, name), true, Unknown{name, JSONValue()});
    }
    const Uuid id = node.get<Uuid>("id");
    const QString name = node.get<QString>("kind");
    const bool bypass = node.getOptional<bool>("bypass").value_or(false);
    const auto params = node.find("params");
    if (!params)
        return AudioEffect(id, bypass, Unknown{name, JSONValue()});
    const auto known = enumFromRaw<Kind>(node["kind"].toUtf8());
    if (!known)
        return AudioEffect(id, bypass, Unknown{name, params->as<JSONValue>()});
    return AudioEffect(id, bypass, readParameters(*known, *params));
}

void AudioEffect::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("kind", kindName());
    writer.field("bypass", bypass);
    writer.key("params");
    std::visit([&writer](const auto& record) {
        if constexpr (std::is_same_v<std::decay_t<decltype(record)>, Unknown>)
            writer.write(record.parameters);
        else
            writer.write(record);
    }, parameters);
    writer.endObject();
}

size_t qHash(AudioEffect::Kind kind, size_t seed) noexcept
{
    return qHash(latin1(rawValue(kind)), seed);
}

size_t qHash(AudioEffect::Equalizer::Band::Shape shape, size_t seed) noexcept
{
    return qHash(latin1(rawValue(shape)), seed);
}

} // namespace vido

#include "model/types/AudioEffect.h"

#include "base/Sha256.h"

#include <algorithm>

namespace vido {

namespace {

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

template <size_t... I>
AudioEffect::Parameters defaultParametersAt(size_t index, std::index_sequence<I...>)
{
    AudioEffect::Parameters parameters;
    ((index == I && (parameters.emplace<I>(), true)) || ...);
    return parameters;
}

AudioEffect::Parameters defaultParameters(AudioEffect::Kind kind)
{
    return defaultParametersAt(size_t(kind), std::make_index_sequence<AudioEffect::kindCount>());
}

template <size_t... I>
AudioEffect::Parameters readParametersAt(size_t index, const json::Node& params, std::index_sequence<I...>)
{
    AudioEffect::Parameters parameters;
    ((index == I
      && (parameters.emplace<I>(params.as<std::variant_alternative_t<I, AudioEffect::Parameters>>()), true))
     || ...);
    return parameters;
}

AudioEffect::Parameters readParameters(AudioEffect::Kind kind, const json::Node& params)
{
    return readParametersAt(size_t(kind), params, std::make_index_sequence<AudioEffect::kindCount>());
}

} // namespace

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

bool AudioEffect::showsMeasuredChart() const
{
    const auto k = kind();
    return k == kindOf<EqualizerEffect> || k == kindOf<CompressorEffect> || k == kindOf<DeEsserEffect>
        || k == kindOf<GateEffect>;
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

} // namespace vido

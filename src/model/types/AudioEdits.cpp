#include "model/types/AudioEdits.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/types/MapCoding.h"

namespace vido {

QString AudioEdits::recordingTrackKey(int64_t audioTrackIndex)
{
    return QStringLiteral("recording-") + QString::number(audioTrackIndex);
}

QString AudioEdits::voiceoverTrackKey(const Uuid& clipID)
{
    return QStringLiteral("voiceover-") + clipID.toString().toLower();
}

AudioEdits::AudioEdits(Tracks tracks, const QList<AudioEffect>& masterChain)
    : tracks(std::move(tracks))
{
    setMasterEffects(masterChain);
}

void AudioEdits::setMasterEffects(const QList<AudioEffect>& effects)
{
    if (effects.isEmpty())
        masterChain.reset();
    else
        masterChain = effects;
}

QMap<QString, QList<AudioEffect>> AudioEdits::effectChains() const
{
    QMap<QString, QList<AudioEffect>> chains;
    for (auto it = tracks.cbegin(); it != tracks.cend(); ++it) {
        if (!it.value().effects.isEmpty())
            chains.insert(it.key(), it.value().effects);
    }
    if (masterChain && !masterChain->isEmpty())
        chains.insert(QStringLiteral("master"), *masterChain);
    return chains;
}

AudioEdits AudioEdits::fromJson(const json::Node& node)
{
    AudioEdits edits;
    edits.tracks = json::readMap<AudioTrackEdits>(node["tracks"]);
    edits.normalization = node.getOptional<AudioNormalization>("normalization");
    edits.masterChain = node.getOptional<QList<AudioEffect>>("master");
    return edits;
}

void AudioEdits::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.key("tracks");
    json::writeMap(writer, tracks);
    writer.field("normalization", normalization);
    writer.field("master", masterChain);
    writer.endObject();
}

} // namespace vido

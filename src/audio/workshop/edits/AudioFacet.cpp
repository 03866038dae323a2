#include "audio/workshop/edits/AudioFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

void AudioFacet::setTrackEdits(const AudioTrackEdits& edits, const QString& key) const
{
    session().setTrackEdits(edits, key);
}

void AudioFacet::setMasterChain(const QList<AudioEffect>& chain) const { session().setMasterChain(chain); }
QCoro::Task<> AudioFacet::importMusic() const { return session().importMusic(); }

void AudioFacet::setNormalization(const std::optional<AudioNormalization>& normalization) const
{
    session().setNormalization(normalization);
}

bool AudioFacet::audioBypass() const { return session().audioBypass(); }
void AudioFacet::setAudioBypass(bool bypass) const { session().setAudioBypass(bypass); }
const std::optional<QString>& AudioFacet::audioSolo() const { return session().audioSolo(); }
void AudioFacet::setAudioSolo(std::optional<QString> track) const { session().setAudioSolo(std::move(track)); }

QMetaObject::Connection AudioFacet::onAudioSoloChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::audioSoloChanged, context, std::move(slot));
}

const std::optional<double>& AudioFacet::audioRenderProgress() const { return session().audioRenderProgress(); }

QMetaObject::Connection AudioFacet::onAudioRenderProgressChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::audioRenderProgressChanged, context, std::move(slot));
}


} // namespace vido

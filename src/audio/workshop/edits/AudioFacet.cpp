#include "audio/workshop/edits/AudioFacet.h"

#include "audio/session/MusicFacet.h"
#include "audio/session/PreviewAudioPart.h"

#include <cmath>

namespace vido {

void AudioFacet::setTrackEdits(const AudioTrackEdits& edits, const QString& key) const
{
    EditingProject edited = project();
    edited.migrateLegacyTrackSettings();
    AudioEdits audio = edited.audioEdits.value_or(AudioEdits());
    const auto stored = audio.tracks.constFind(key);
    if (stored != audio.tracks.cend() && *stored == edits)
        return;
    audio.tracks.insert(key, edits);
    edited.audioEdits = std::move(audio);
    setProject(std::move(edited));
}

TrackSettings AudioFacet::trackSettings(int track) const
{
    return project().trackEdits(AudioEdits::recordingTrackKey(track)).legacySettings();
}

void AudioFacet::setTrackSettings(const TrackSettings& settings, int track) const
{
    if (!std::isfinite(settings.volume))
        return;
    const QString key = AudioEdits::recordingTrackKey(track);
    AudioTrackEdits edits = project().trackEdits(key);
    edits.gain = double(settings.volume);
    edits.quietNoiseReduction = settings.quietNoiseReduction;
    edits.enhanceVoice = settings.enhanceVoice.value_or(false);
    setTrackEdits(edits, key);
}

void AudioFacet::setMasterChain(const QList<AudioEffect>& chain) const
{
    EditingProject edited = project();
    edited.migrateLegacyTrackSettings();
    AudioEdits audio = edited.audioEdits.value_or(AudioEdits());
    if (audio.masterEffects() == chain)
        return;
    audio.setMasterEffects(chain);
    edited.audioEdits = std::move(audio);
    setProject(std::move(edited));
}

void AudioFacet::setNormalization(const std::optional<AudioNormalization>& normalization) const
{
    EditingProject edited = project();
    // Older per-track settings become track edits before audio edits exist.
    edited.migrateLegacyTrackSettings();
    AudioEdits audio = edited.audioEdits.value_or(AudioEdits());
    if (audio.normalization == normalization)
        return;
    audio.normalization = normalization;
    edited.audioEdits = std::move(audio);
    setProject(std::move(edited));
}

QCoro::Task<> AudioFacet::importMusic() const { return MusicFacet(*this).importMusic(); }

PreviewAudioPart& AudioFacet::previewAudio() const { return part<PreviewAudioPart>(); }
bool AudioFacet::audioBypass() const { return previewAudio().audioBypass(); }
void AudioFacet::setAudioBypass(bool bypass) const { previewAudio().setAudioBypass(bypass); }
const std::optional<QString>& AudioFacet::audioSolo() const { return previewAudio().audioSolo(); }
void AudioFacet::setAudioSolo(std::optional<QString> track) const { previewAudio().setAudioSolo(std::move(track)); }

QMetaObject::Connection AudioFacet::onAudioSoloChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&previewAudio(), &PreviewAudioPartState::audioSoloChanged, context, std::move(slot));
}

const std::optional<double>& AudioFacet::audioRenderProgress() const { return previewAudio().audioRenderProgress(); }


QMetaObject::Connection AudioFacet::onAudioRenderProgressChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&previewAudio(), &PreviewAudioPartState::audioRenderProgressChanged, context,
                            std::move(slot));
}

} // namespace vido

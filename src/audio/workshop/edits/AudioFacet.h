#pragma once

#include "editor/session/SessionFacet.h"
#include "model/types/AudioEffect.h"
#include "model/types/AudioNormalization.h"
#include "model/types/AudioTrackEdits.h"
#include "model/types/TrackSettings.h"

#include <QList>

namespace vido {

class PreviewAudioPart;

// The edited sound's face of the editor session: track edits, the master
// chain and its normalisation, the background music's import, and the
// preview's bypass and solo.
class AudioFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    // Each stores nothing when the value equals the stored one.
    void setTrackEdits(const AudioTrackEdits& edits, const QString& key) const;
    // The older per-track settings of recording track `track`.
    TrackSettings trackSettings(int track) const;
    void setTrackSettings(const TrackSettings& settings, int track) const;
    void setMasterChain(const QList<AudioEffect>& chain) const;
    // Master loudness normalisation; none switches it off.
    void setNormalization(const std::optional<AudioNormalization>& normalization) const;
    // A sound file the user picks becomes the project's music bed.
    QCoro::Task<> importMusic() const;

    PreviewAudioPart& previewAudio() const;
    bool audioBypass() const;
    void setAudioBypass(bool bypass) const;
    const std::optional<QString>& audioSolo() const;
    void setAudioSolo(std::optional<QString> track) const;
    const std::optional<double>& audioRenderProgress() const;

    QMetaObject::Connection onAudioSoloChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onAudioRenderProgressChanged(const QObject* context, Slot slot) const;
};

} // namespace vido

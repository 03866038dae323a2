#include "editor/session/EditorSession.h"

#include <cmath>

namespace vido {

void EditorSession::setTrackEdits(const AudioTrackEdits& edits, const QString& key)
{
    EditingProject edited = EditorSessionState::project();
    edited.migrateLegacyTrackSettings();
    AudioEdits audio = edited.audioEdits.value_or(AudioEdits());
    const auto stored = audio.tracks.constFind(key);
    if (stored != audio.tracks.cend() && *stored == edits)
        return;
    audio.tracks.insert(key, edits);
    edited.audioEdits = std::move(audio);
    setProject(std::move(edited));
}

TrackSettings EditorSession::trackSettings(int track) const
{
    return EditorSessionState::project().trackEdits(AudioEdits::recordingTrackKey(track)).legacySettings();
}

void EditorSession::setTrackSettings(const TrackSettings& settings, int track)
{
    if (!std::isfinite(settings.volume))
        return;
    const QString key = AudioEdits::recordingTrackKey(track);
    AudioTrackEdits edits = EditorSessionState::project().trackEdits(key);
    edits.gain = double(settings.volume);
    edits.quietNoiseReduction = settings.quietNoiseReduction;
    edits.enhanceVoice = settings.enhanceVoice.value_or(false);
    setTrackEdits(edits, key);
}

void EditorSession::setMasterChain(const QList<AudioEffect>& chain)
{
    EditingProject edited = EditorSessionState::project();
    edited.migrateLegacyTrackSettings();
    AudioEdits audio = edited.audioEdits.value_or(AudioEdits());
    if (audio.masterEffects() == chain)
        return;
    audio.setMasterEffects(chain);
    edited.audioEdits = std::move(audio);
    setProject(std::move(edited));
}

void EditorSession::setNormalization(const std::optional<AudioNormalization>& normalization)
{
    EditingProject edited = EditorSessionState::project();
    // Older per-track settings become track edits before audio edits exist.
    edited.migrateLegacyTrackSettings();
    AudioEdits audio = edited.audioEdits.value_or(AudioEdits());
    if (audio.normalization == normalization)
        return;
    audio.normalization = normalization;
    edited.audioEdits = std::move(audio);
    setProject(std::move(edited));
}

void EditorSession::cutRanges(const QList<std::pair<double, double>>& ranges)
{
    if (ranges.isEmpty() || busy())
        return;
    const EditingProject& current = EditorSessionState::project();
    std::optional<EditingProject> edited = current.addingCuts(ranges, keptRange());
    if (!edited) {
        setTranscriptMessage(keepOneSectionText());
        return;
    }
    // Ranges outside the export cut nothing: no empty list, no undo step.
    if (edited->cuts.value_or(QList<CutRange>()) == current.cuts.value_or(QList<CutRange>()))
        edited->cuts = current.cuts;
    pause();
    setProject(std::move(*edited));
    setTranscriptMessage(std::nullopt);
}

} // namespace vido

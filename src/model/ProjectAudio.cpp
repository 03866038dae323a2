// The audio edits as the rest of the program reads them from a project.
#include "model/EditingProject.h"

#include <algorithm>

namespace vido {

namespace {

// n for "recording-n" with n a decimal integer, else nothing.
std::optional<int64_t> recordingIndex(const QString& key)
{
    static const QString prefix = QStringLiteral("recording-");
    if (!key.startsWith(prefix))
        return std::nullopt;
    const QStringView rest = QStringView(key).mid(prefix.size());
    const QStringView digits = rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-')) ? rest.mid(1) : rest;
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qlonglong n = rest.toLongLong(&ok);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

bool hasActiveEffect(const QList<AudioEffect>& effects)
{
    return std::any_of(effects.cbegin(), effects.cend(), [](const AudioEffect& e) { return e.isActive(); });
}

} // namespace

AudioTrackEdits EditingProject::trackEdits(const QString& key) const
{
    if (audioEdits) {
        const auto stored = audioEdits->tracks.constFind(key);
        if (stored != audioEdits->tracks.cend())
            return stored->resolvingWordRegions(transcript.value_or(QList<TranscriptWord>()));
    }
    if (const auto n = recordingIndex(key); n && audio && *n >= 0 && *n < audio->size())
        return AudioTrackEdits(audio->at(*n));
    return AudioTrackEdits();
}

bool EditingProject::hasAudioEdits() const
{
    if (hasMasterProcessing())
        return true;
    return audioEdits && std::any_of(audioEdits->tracks.cbegin(), audioEdits->tracks.cend(),
                                     [](const AudioTrackEdits& t) { return t.hasChanges(); });
}

bool EditingProject::hasMasterProcessing() const
{
    return audioEdits && (audioEdits->normalization || hasActiveEffect(audioEdits->masterEffects()));
}

void EditingProject::replaceTranscript(QList<TranscriptWord> words)
{
    if (audioEdits && transcript)
        for (AudioTrackEdits& track : audioEdits->tracks)
            track = track.resolvingWordRegions(*transcript);
    transcript = std::move(words);
}

void EditingProject::migrateLegacyTrackSettings()
{
    if (audioEdits || !audio || audio->isEmpty())
        return;
    AudioEdits::Tracks tracks;
    for (qsizetype i = 0; i < audio->size(); ++i)
        tracks.insert(AudioEdits::recordingTrackKey(i), AudioTrackEdits(audio->at(i)));
    audioEdits = AudioEdits(std::move(tracks));
    audio.reset();
}

void EditingProject::markLegacyPreChainAutomation()
{
    if (!audioEdits)
        return;
    for (AudioTrackEdits& track : audioEdits->tracks) {
        const bool automated = track.gain != 1 || track.mute || !track.regions.isEmpty() || !track.envelope.isEmpty();
        if (!track.effects.isEmpty() && automated)
            track.legacyPreChainAutomation = true;
    }
}

} // namespace vido

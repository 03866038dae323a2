#pragma once

#include "audio/engine/cache/AudioWaveform.h"
#include "audio/engine/mix/AudioWorkshopMeter.h"
#include "audio/workshop/core/WorkshopTrack.h"
#include "audio/workshop/core/WorkshopWaveMode.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "audio/workshop/edits/RegionEdits.h"
#include "voiceover/types/VoiceoverClip.h"

#include <QObject>
#include <QSet>
#include <map>
#include <optional>
#include <stop_token>

namespace vido {

namespace media {
class MediaProber;
}

// The audio workshop's view state and its rules, without widgets: the
// lanes of the open project, the shared time window, the selection and the
// region targets, the listening options, and what keys, scrolls and lane
// drags do to them. Every edit goes through the editor session.
class AudioWorkshopModel : public QObject {
    Q_OBJECT
public:
    using Range = AudioWorkshopTiming::Range;

    AudioWorkshopModel(AudioFacet session, const media::MediaProber& prober, QObject* parent = nullptr);
    ~AudioWorkshopModel() override;

    AudioFacet session() const { return session_; }

    // --- State
    const QList<WorkshopTrack>& tracks() const { return tracks_; }
    const AudioWaveform* wave(const QString& id) const;
    const std::optional<QString>& waveError() const { return waveError_; }
    const std::optional<QString>& trackID() const { return trackID_; }
    double viewStart() const { return viewStart_; }
    double zoom() const { return zoom_; }
    const std::optional<Range>& selection() const { return selection_; }
    const std::optional<double>& selectionStart() const { return selectionStart_; }
    const QSet<Uuid>& regionIDs() const { return regionIDs_; }
    bool snap() const { return snap_; }
    double gainDB() const { return gainDB_; }
    bool envelope() const { return envelope_; }
    bool loop() const { return loop_; }
    bool heldBypass() const { return heldBypass_; }
    bool pinnedBypass() const { return pinnedBypass_; }
    const std::optional<double>& stopAt() const { return stopAt_; }
    // Waveform for a track without an entry.
    WorkshopWaveMode waveMode(const QString& id) const;
    // The one track whose spectral boxes are being edited, if any.
    const std::optional<QString>& spectralTrack() const { return spectralTrack_; }
    // The levels of what the preview's current item plays; none while
    // measuring, without an item or after a failure.
    const std::optional<AudioWorkshopMeter>& master() const { return master_; }
    // The master's level at the player's current time; zero without one.
    AudioWaveform::Level masterLevel() const;

    void setViewStart(double seconds);
    void setSnap(bool on);
    void setGainDB(double dB);
    void setEnvelope(bool on);
    void setLoop(bool on);
    // The bypass heard is the switch or the held Alt key.
    void setPinnedBypass(bool on);
    void clearSelection();
    void setWaveMode(const QString& id, WorkshopWaveMode mode);
    void setSpectralTrack(const std::optional<QString>& id);

    // --- Derived values
    CursorTiming outputTiming() const;
    // The output duration, at least a millisecond.
    double boundedDuration() const;
    double visibleSpan() const { return boundedDuration() / zoom_; }
    double playheadOutput() const;
    std::optional<WorkshopTrack> activeTrack() const;
    AudioTrackEdits edits(const WorkshopTrack& track) const;
    AudioWorkshopTiming laneTiming(const WorkshopTrack& track) const;
    // The longest material range of the track under the selection (the
    // earliest of equal ones); none without a selection or material.
    std::optional<Range> materialSelection(const WorkshopTrack& track) const;

    // --- Actions
    // Clamps to 1 … 160 per second of output and keeps the window's centre.
    void setZoom(double wanted);
    // Pauses; or plays the selection (stopping at its end); or plays on.
    void togglePlayback();
    // Lower-cased characters; true when the key was taken.
    bool handleKey(const QString& characters, bool command, bool shift);
    void handleOption(bool down);
    void handleScroll(double delta);
    // A drag report of the lane of `track` (output times, level in dB).
    void handleDrag(const WorkshopTrack& track, double from, double to, double dB, bool ended);
    void pinch(double magnification);
    void pinchEnded();
    void applyToSelection(RegionEdits::Action action);
    void removeEnvelopePoint(const Uuid& id, const WorkshopTrack& track);
    void toggleMute(const WorkshopTrack& track);
    void toggleSolo(const WorkshopTrack& track);
    void setGain(const WorkshopTrack& track, double gain);
    // Replaces the boxes with the same identifier, appends the others.
    void storeSpectralRegions(const QList<AudioSpectralRegion>& regions, const WorkshopTrack& track);
    // Removes every box of the group.
    void removeSpectralRegion(const Uuid& group, const WorkshopTrack& track);
    // Another window became the focus window while Alt was held.
    void windowResigned();
    // The window went away: a selection play stops, solo and bypass end.
    void disappear();

signals:
    // Any of the view state above.
    void changed();
    void tracksChanged();

private:
    struct TrackListKey {
        std::optional<QString> file;
        std::optional<QString> music;
        QList<VoiceoverClip> clips;
        bool operator==(const TrackListKey&) const = default;
    };
    struct WaveKey {
        AudioRenderCache::Source source;
        AudioTrackEdits edits;
        bool operator==(const WaveKey&) const = default;
    };
    struct WaveTask {
        WaveKey key;
        std::stop_source stop;
        // Loaded before the track was listed; stored in the waves when it is.
        std::optional<AudioWaveform> early;
    };

    TrackListKey trackListKey() const;
    void projectChanged();
    void urlChanged();
    void positionChanged();
    void startTrackList();
    void measureMaster();
    void applyTracks(QList<WorkshopTrack> tracks);
    // The listed tracks of the open movie and, while it is probed, the project's own.
    QList<WorkshopTrack> wantedTracks() const;
    bool listed(const QString& id) const;
    void syncWaveTasks();
    void startWave(const WorkshopTrack& track, WaveKey key);
    void store(const WorkshopTrack& track, const AudioTrackEdits& edits);

    AudioFacet session_;
    const media::MediaProber& prober_;

    QList<WorkshopTrack> tracks_;
    std::map<QString, AudioWaveform> waves_;
    std::map<QString, WaveTask> waveTasks_;
    std::optional<QString> waveError_;
    std::optional<QString> trackID_;
    double viewStart_ = 0;
    double zoom_ = 1;
    std::optional<double> pinchStart_;
    std::optional<Range> selection_;
    std::optional<double> selectionStart_;
    QSet<Uuid> regionIDs_;
    bool snap_ = false;
    double gainDB_ = 0;
    bool envelope_ = false;
    bool loop_ = false;
    bool heldBypass_ = false;
    bool pinnedBypass_ = false;
    std::optional<double> stopAt_;
    std::map<QString, WorkshopWaveMode> waveModes_;
    std::optional<QString> spectralTrack_;
    std::optional<AudioWorkshopMeter> master_;
    std::stop_source masterStop_;

    std::optional<TrackListKey> listKey_;
    std::stop_source listStop_;
    // The movie being probed for the track list.
    std::optional<QString> probedMovie_;
    // The movie the listed tracks were made for.
    std::optional<QString> listedMovie_;
    double lastDuration_ = 0;
};

} // namespace vido

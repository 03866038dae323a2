#pragma once

#include "base/MediaTimeRange.h"
#include "chapters/types/ChapterDocument.h"
#include "guides/types/GuideDocument.h"
#include "guides/types/StepDocument.h"
#include "input/types/InputRecording.h"
#include "input/types/KeyboardStyle.h"
#include "annotations/types/Annotation.h"
#include "model/types/AudioEdits.h"
#include "model/types/BackgroundMusic.h"
#include "camera/types/CameraPlacement.h"
#include "camera/types/VideoFraming.h"
#include "speech/types/CaptionTranslation.h"
#include "speech/types/CaptionEdgeEdit.h"
#include "speech/types/CaptionOverride.h"
#include "speech/types/CaptionStyle.h"
#include "model/types/CoverRegion.h"
#include "model/types/CutRange.h"
#include "export/types/ExportVariantOverride.h"
#include "model/types/LookTypes.h"
#include "model/types/PointerSample.h"
#include "model/types/PointerStyle.h"
#include "privacy/types/PrivacyReview.h"
#include "model/types/RecordedClick.h"
#include "model/types/RendererTypes.h"
#include "teleprompter/types/ProjectScripts.h"
#include "model/types/SpeedSection.h"
#include "model/types/TrackSettings.h"
#include "model/types/TranscriptWord.h"
#include "voiceover/types/VoiceoverClip.h"
#include "voiceover/types/VoiceoverOriginal.h"
#include "model/types/ZoomSegment.h"

#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace vido {

// The whole editable document of one recording, a plain value: lists and
// records are shared between copies until one copy changes them. Times are
// seconds of the recording (source time). The member order is the order of
// the keys in project.json and of comparison.
struct EditingProject {
    // The layout version the package writer stamps into `schemaVersion`.
    static constexpr int64_t currentSchemaVersion = 28;

    // A blend between two speed rates around a speed boundary, played in
    // steps of constant rate. Derived from the speed sections, never stored.
    struct TempoTransition {
        static constexpr int steps = 24;

        double start = 0;
        double end = 0;
        double from = 1;
        double to = 1;

        double stepLength() const { return (end - start) / steps; }
        // The rate of the step that holds `seconds` (start ≤ seconds < end).
        double rate(double seconds) const;

        bool operator==(const TempoTransition&) const = default;
    };

    // A stretch of source time played at one constant rate.
    struct VideoSegment {
        MediaTimeRange source;
        double rate = 1;

        bool operator==(const VideoSegment&) const = default;
    };

    std::optional<int64_t> schemaVersion;
    std::optional<QList<Annotation>> annotations;
    std::optional<Annotation::Style> annotationStyle;
    // The editor's last inspector tab.
    std::optional<QString> inspectorTool;
    double inPoint = 0;
    // Absent: the end of the recording.
    std::optional<double> outPoint;
    bool zoomEnabled = true;
    QList<RecordedClick> clicks;
    QList<ZoomSegment> zooms;
    std::optional<QList<CutRange>> cuts;
    std::optional<QList<double>> splitPoints;
    std::optional<QList<CoverRegion>> covers;
    std::optional<PrivacyReview> privacyReview;
    // Stored in a file of its own inside a package.
    std::optional<QList<PointerSample>> pointer;
    // Stored in a file of its own inside a package.
    std::optional<InputRecording> input;
    // Stored in a file of its own inside a package.
    std::optional<StepDocument> steps;
    std::optional<GuideDocument> guide;
    std::optional<PointerStyle> pointerStyle;
    // Per-track settings of older projects, superseded by `audioEdits`.
    std::optional<QList<TrackSettings>> audio;
    std::optional<AudioEdits> audioEdits;
    std::optional<CameraPlacement> camera;
    std::optional<VideoFraming> framing;
    std::optional<QList<SpeedSection>> speed;
    std::optional<bool> smoothSpeed;
    std::optional<BackgroundMusic> music;
    // Stored in the transcript file inside a package.
    std::optional<QList<TranscriptWord>> transcript;
    // True when the transcript was written to the transcript file.
    std::optional<bool> transcriptExternal;
    std::optional<CaptionStyle> captionStyle;
    std::optional<QList<CaptionTranslation>> captionTranslations;
    std::optional<ChapterDocument> chapters;
    std::optional<QList<CaptionOverride>> captionOverrides;
    std::optional<QList<CaptionEdgeEdit>> captionEdges;
    std::optional<QString> transcriptLanguage;
    std::optional<int64_t> transcriptTrack;
    std::optional<int64_t> microphoneTrack;
    // The cuts in `cuts` that came from filler-word removal.
    std::optional<QList<CutRange>> fillerCuts;
    std::optional<KeyboardStyle> keyboardStyle;
    std::optional<SourceCrop> sourceCrop;
    std::optional<ZoomDefaults> zoomDefaults;
    std::optional<ZoomSegment::Style> preferredZoomStyle;
    // Keyed by export aspect: "wide", "vertical", "square", "portrait".
    std::optional<QMap<QString, ExportVariantOverride>> exportVariants;
    std::optional<ProjectScripts> scripts;
    std::optional<QList<VoiceoverClip>> voiceovers;
    std::optional<bool> voiceoverCaptions;
    std::optional<VoiceoverOriginal> voiceoverOriginal;
    // Times of recorded keystrokes hidden from view.
    std::optional<QList<double>> hiddenKeys;

    EditingProject() = default;
    // A new project: the clicks as given and the automatic zooms made from them.
    explicit EditingProject(QList<RecordedClick> clicks);

    // The edits that apply to the track under `key`: the stored ones with
    // word-bound regions following the transcript, else those converted from
    // the older per-track settings, else the default edits.
    AudioTrackEdits trackEdits(const QString& key) const;
    // Whether any audio edit changes the project's sound.
    bool hasAudioEdits() const;
    // Whether the master chain or the normalisation changes the mixed sound.
    bool hasMasterProcessing() const;
    // Stores new transcript words. Word-bound regions are first timed by the
    // outgoing words, so they keep their place when the new words carry
    // other ids.
    void replaceTranscript(QList<TranscriptWord> words);
    // Moves the older per-track settings into `audioEdits` unless it exists.
    void migrateLegacyTrackSettings();
    // Marks tracks whose automation predates their effect chain.
    void markLegacyPreChainAutomation();

    // Source time and output time. Cuts remove source time, speed sections
    // play it at 0.25 … 4 times the normal rate, and with `smoothSpeed` each
    // change of rate is blended in steps.

    // The stretches of `range` that no cut removes, each at least 1/120 s long.
    QList<MediaTimeRange> keptRanges(const MediaTimeRange& range) const;
    // Distinct finite starts and ends of the speed sections, ascending.
    QList<double> speedBoundaries() const;
    // The clamped rate of the speed sections at `seconds`; 1 outside them.
    double sectionRate(double seconds) const;
    // Empty unless `smoothSpeed` is true.
    QList<TempoTransition> tempoTransitions() const;
    // The rate at `seconds`, computing the transitions anew.
    double playbackRate(double seconds) const;
    // The rate at `seconds` with transitions the caller keeps (used even when empty).
    double playbackRate(double seconds, const QList<TempoTransition>& transitions) const;
    // The pieces in which `range` is played, in playback order.
    QList<VideoSegment> videoSegments(const MediaTimeRange& range) const;

    // A copy with the (start, end) pairs, clamped to `bounds`, merged into the
    // cuts; nothing when the cuts would leave nothing of `bounds`.
    std::optional<EditingProject> addingCuts(const QList<std::pair<double, double>>& added,
                                             const MediaTimeRange& bounds) const;
    // Shortens or removes the enabled zooms of the other style that overlap
    // the enabled zoom `id`, so that one keeps its full span.
    void trimOverlappingZooms(const Uuid& id);
    // Style, easing and strength of a new zoom: the preferred style, else the
    // zoom defaults, else full screen, mellow and 1.65.
    ZoomDefaults newZoomSettings() const;
    // Whether anything must be drawn by the per-frame effects pass.
    bool needsEffectsRendering() const;

    // (start, end) of the voiceover clips with a positive length, sorted
    // stably by start; overlaps are kept.
    QList<SpeechSpan> voiceoverRanges() const;
    // The transcript, with captioned voiceover replacing the words under its
    // clips, sorted stably by start.
    QList<TranscriptWord> voiceoverCaptionWords() const;
    // Whether the transcript or the captioned voiceover has any words.
    bool hasCaptionWords() const;

    bool operator==(const EditingProject&) const = default;

    // The form of project.json. Reading checks no value and runs no migration.
    static EditingProject fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido

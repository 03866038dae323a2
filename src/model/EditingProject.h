#pragma once

#include "input/types/InputRecording.h"
#include "input/types/KeyboardStyle.h"
#include "model/types/AnnotationTypes.h"
#include "model/types/AudioEdits.h"
#include "model/types/BackgroundMusic.h"
#include "model/types/CameraTypes.h"
#include "model/types/CaptionTypes.h"
#include "model/types/ChapterTypes.h"
#include "model/types/CoverRegion.h"
#include "model/types/CutRange.h"
#include "model/types/ExportTypes.h"
#include "model/types/LookTypes.h"
#include "model/types/PointerSample.h"
#include "model/types/PointerStyle.h"
#include "model/types/PrivacyTypes.h"
#include "model/types/RecordedClick.h"
#include "model/types/RendererTypes.h"
#include "model/types/ScriptTypes.h"
#include "model/types/SpeedSection.h"
#include "model/types/StepTypes.h"
#include "model/types/TrackSettings.h"
#include "model/types/TranscriptWord.h"
#include "model/types/VoiceoverTypes.h"
#include "model/types/ZoomSegment.h"

#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// The whole editable document of one recording, a plain value: lists and
// records are shared between copies until one copy changes them. Times are
// seconds of the recording (source time). The member order is the order of
// the keys in project.json and of comparison.
struct EditingProject {
    // The layout version the package writer stamps into `schemaVersion`.
    static constexpr int64_t currentSchemaVersion = 28;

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
    // Moves the older per-track settings into `audioEdits` unless it exists.
    void migrateLegacyTrackSettings();
    // Marks tracks whose automation predates their effect chain.
    void markLegacyPreChainAutomation();

    bool operator==(const EditingProject&) const = default;

    // The form of project.json. Reading checks no value and runs no migration.
    static EditingProject fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido

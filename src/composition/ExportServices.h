#pragma once

#include "chapters/types/ResolvedChapter.h"
#include "composition/EditorVideo.h"
#include "export/types/VideoExportSettings.h"
#include "speech/captions/types/TimedCaption.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vido {

struct EditingProject;

// One language's captions laid out for a movie (captions subsystem).
class CaptionTrackText {
public:
    virtual ~CaptionTrackText() = default;
    virtual QList<TimedCaption> cues() const = 0;
    virtual QString fileText(CaptionFile format) const = 0;
};

// The later subsystems the movie export calls, installed at start-up with
// the media services; every default does nothing, so an export without them
// writes the plain movie.
struct ExportServices {
    // Camera: the person-mask cache for the plan (null: none to prepare).
    // `maskSource` names the recording, or "source.mp4" in the work folder.
    std::function<std::shared_ptr<const CameraMaskCache>(const MediaAsset&, const EditingProject&,
                                                         const QString& maskSource, std::stop_token)>
        maskCache;
    // Voiceovers: tracks added to the plan's composition; with a `stem`,
    // the clips of other keys are muted.
    std::function<QSet<int>(EditorVideo::RenderPlan&, const EditingProject&, const std::optional<QString>& source,
                            const std::optional<QString>& stem, std::stop_token)>
        insertVoiceovers;
    // Captions: (language, target file) for each caption file beside `destination`.
    std::function<QList<std::pair<QString, QString>>(const EditingProject&, const QString& destination,
                                                     CaptionFile format)>
        captionFileTargets;
    std::function<std::shared_ptr<const CaptionTrackText>(const EditingProject&, const QString& language,
                                                         const CursorTiming&, double aspect)>
        captionTimeline;
    std::function<QStringList(const EditingProject&)> captionLanguages;
    std::function<QString(const EditingProject&)> captionSourceLanguage;
    // "Spanisch" for "es", "Original · Englisch" for the empty key of an English take.
    std::function<QString(const QString& language, const EditingProject&)> captionLanguageTitle;
    // Chapters: the project's chapters resolved for a range, and the writer
    // of chapter and subtitle tracks into a finished movie in place.
    std::function<QList<ResolvedChapter>(const EditingProject&, const MediaTimeRange&)> resolveChapters;
    std::function<void(const QList<ResolvedChapter>&, const QList<SubtitleTrack>&, const QString& path,
                       const std::optional<QString>& language)>
        writeTextTracks;
};

} // namespace vido

#pragma once

#include "camera/types/VideoExportSettings.h"
#include "chapters/types/ChapterSubtitle.h"
#include "chapters/types/ResolvedChapter.h"
#include "composition/AudioReader.h"
#include "composition/EditorVideo.h"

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
class CaptionTimeline {
public:
    virtual ~CaptionTimeline() = default;
    virtual QList<ChapterTrack::Cue> cues() const = 0;
    virtual QString fileText(CaptionFile format) const = 0;
};

// The later subsystems the movie export calls, installed at start-up with
// the media services; every default does nothing, so an export without them
// writes the plain movie.
struct ExportServices {
    // Audio engine: the edited audio rendered into a composition with the
    // background music (and its track id).
    std::function<std::pair<MediaAsset, std::optional<int>>(const MediaAsset&, const QString& source,
                                                            const EditingProject&, std::stop_token)>
        prepareEditedAudio;
    // Camera: the person-mask cache for the plan (null: none to prepare).
    // `maskSource` names the recording, or "source.mp4" in the work folder.
    std::function<std::shared_ptr<const void>(const MediaAsset&, const EditingProject&, const QString& maskSource,
                                              std::stop_token)>
        maskCache;
    // Voiceovers: tracks added to the plan's composition.
    std::function<QSet<int>(EditorVideo::RenderPlan&, const EditingProject&, const std::optional<QString>& source,
                            std::stop_token)>
        insertVoiceovers;
    // Audio engine: the per-track gains of the mix (nothing: unity).
    std::function<std::optional<AudioReader::Options>(const EditorVideo::RenderPlan&, const EditingProject&,
                                                      bool audioPrepared, const QSet<int>& voiceovers,
                                                      std::optional<int> clickTrack, std::optional<int> musicTrack)>
        audioMix;
    // Audio engine: the plan with the cached master mixdown as its audio.
    std::function<EditorVideo::RenderPlan(const EditorVideo::RenderPlan&, const EditingProject&,
                                          const QString& source, std::stop_token)>
        mixdown;
    // Audio engine: whether the asset's audio came from a level-limited render.
    std::function<bool(const MediaAsset&)> isLevelLimited;
    // Captions: (language, target file) for each caption file beside `destination`.
    std::function<QList<std::pair<QString, QString>>(const EditingProject&, const QString& destination,
                                                     CaptionFile format)>
        captionFileTargets;
    std::function<std::shared_ptr<const CaptionTimeline>(const EditingProject&, const QString& language,
                                                         const CursorTiming&, double aspect)>
        captionTimeline;
    std::function<QStringList(const EditingProject&)> captionLanguages;
    std::function<QString(const EditingProject&)> captionSourceLanguage;
    // Chapters: the project's chapters resolved for a range, and the writer
    // of chapter and subtitle tracks into a finished movie in place.
    std::function<QList<ResolvedChapter>(const EditingProject&, const MediaTimeRange&)> resolveChapters;
    std::function<void(const QList<ResolvedChapter>&, const QList<ChapterTrack::Subtitle>&, const QString& path,
                       const std::optional<QString>& language)>
        writeTextTracks;
};

} // namespace vido

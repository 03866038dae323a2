#pragma once

#include "base/MediaTimeRange.h"
#include "chapters/types/ResolvedChapter.h"
#include "speech/captions/types/TimedCaption.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

struct EditingProject;

// The chapters of an exported movie (chapters subsystem).
class ChapterTracks {
public:
    virtual ~ChapterTracks() = default;
    // The project's chapters resolved for a range.
    virtual QList<ResolvedChapter> resolve(const EditingProject& project, const MediaTimeRange& range) const = 0;
    // Writes chapter and subtitle tracks into a finished movie in place.
    virtual void writeTextTracks(const QList<ResolvedChapter>& chapters, const QList<SubtitleTrack>& subtitles,
                                 const QString& path, const std::optional<QString>& language) const = 0;
};

} // namespace vido

#pragma once

#include "export/ExportRequest.h"
#include "platform/media/MediaInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the export finished sheet shows for a result.
namespace vido::ExportFinishedRules {

bool isAudio(const ExportResult& result);
bool isGif(const QString& file);
// "Dein Video ist fertig" or "Dein Tonexport ist fertig".
QString heading(const ExportResult& result);
// The quiet-recording warning: the result's own flag, else the stem's track,
// else any track of the project limited in its normalisation.
bool showsQuietWarning(const ExportResult& result);

// The facts of a written file, each without separator: resolution, frame
// rate, size; a GIF gives only its size. A missing fact is left out.
QStringList factParts(const std::optional<media::MediaInfo>& info, std::optional<qint64> bytes, bool gif);
// Each part after " · ".
QString details(const QStringList& parts);

enum class FollowUp { vertical, subtitles, chapters, guide };
struct FollowUpInputs {
    std::optional<QString> editorUrl;
    bool hasCaptionWords = false;
    // A guide exporter is installed.
    bool guideExporter = false;
};
// "Auch als 9:16": the exported recording is still open and not framed 9:16.
bool canOfferVertical(const ExportResult& result, const std::optional<QString>& editorUrl);
// The offered follow-ups in their fixed order; none for an audio export.
QList<FollowUp> followUps(const ExportResult& result, const FollowUpInputs& inputs);
// The save panel's proposal: beside the file, its base name with `extension`.
QString proposedPath(const QString& file, const QString& extension);
// The caption layout's ratio: the framing's, 16:9 without one or for the original aspect.
double captionAspect(const EditingProject& project);

} // namespace vido::ExportFinishedRules

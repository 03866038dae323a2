#include "export/ui/AudioExportPlan.h"

#include <QDir>

namespace vido::AudioExportPlan {

MediaTimeRange timeRange(Range range, double duration, double inPoint, double effectiveOutPoint)
{
    if (range == Range::all)
        return MediaTimeRange::fromSeconds(0, duration);
    return MediaTimeRange::fromSeconds(inPoint, effectiveOutPoint);
}

QString fileName(const QString& baseName, const std::optional<QString>& trackTitle)
{
    QString name = trackTitle ? baseName + QLatin1Char('_') + *trackTitle : baseName;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

QList<ExportRequest> requests(const Fixed& fixed, const Choices& choices, const QList<Track>& tracks,
                              const std::optional<std::pair<double, double>>& selection, const QString& folder)
{
    QList<std::optional<Track>> items;
    if (choices.scope == QLatin1String("master")) {
        items.append(std::nullopt);
    } else {
        for (const Track& track : tracks)
            if (choices.scope == QLatin1String("all") || track.id == choices.scope)
                items.append(track);
    }
    QList<ExportRequest> made;
    for (const std::optional<Track>& item : std::as_const(items)) {
        AudioFileExport audio;
        audio.format = choices.format;
        audio.rate = choices.rate;
        audio.bitrate = choices.bitrate;
        audio.stem = item ? std::optional<QString>(item->id) : std::nullopt;
        audio.effects = choices.effects;
        audio.normalize = choices.normalize;
        audio.outputSelection = choices.range == Range::selection ? selection : std::nullopt;
        audio.title = fixed.baseName;
        const QString name = fileName(fixed.baseName, item ? std::optional<QString>(item->title) : std::nullopt);
        made.append({{fixed.project, fixed.range, fixed.settings,
                      QDir(folder).filePath(name + QLatin1Char('.') + AudioFileExport::fileExtension(choices.format))},
                     fixed.source,
                     audio});
    }
    return made;
}

} // namespace vido::AudioExportPlan

#pragma once

#include "export/ExportRequest.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// The requests of the audio export sheet: one file for the master mix, for
// every track, or for one track, named after the project and the track.
namespace vido::AudioExportPlan {

enum class Range { all, inOut, selection };

struct Track {
    // The track key, such as "recording-0" or "music".
    QString id;
    QString title;
};

// What the sheet fixes when "Exportieren" is pressed.
struct Fixed {
    QString url;
    EditingProject project;
    QString baseName;
    std::shared_ptr<BatchExportSource> source;
    VideoExportSettings settings;
    MediaTimeRange range;
};

// What it reads when the folder is confirmed.
struct Choices {
    AudioFileExport::Format format = AudioFileExport::Format::wav24;
    int rate = 48000;
    int bitrate = 256;
    // "master", "all" or a track key.
    QString scope = QStringLiteral("master");
    Range range = Range::inOut;
    bool effects = true;
    bool normalize = false;
};

// From 0 to the duration for all of it, else from the in point to the effective out point.
MediaTimeRange timeRange(Range range, double duration, double inPoint, double effectiveOutPoint);
// The base name plus "_" and the track title, every "/" made "-".
QString fileName(const QString& baseName, const std::optional<QString>& trackTitle);
// One request per file, in track order; none when the scope names no current track.
QList<ExportRequest> requests(const Fixed& fixed, const Choices& choices, const QList<Track>& tracks,
                              const std::optional<std::pair<double, double>>& selection, const QString& folder);

} // namespace vido::AudioExportPlan

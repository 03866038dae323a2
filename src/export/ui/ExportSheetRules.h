#pragma once

#include "export/types/ExportVariant.h"
#include "export/types/VideoExportSettings.h"
#include "model/EditingProject.h"

#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <optional>

// What the export sheet shows and allows, from the session's values.
namespace vido::ExportSheetRules {

struct Choices {
    // "Mehrere Formate".
    bool batch = false;
    bool includeGif = false;
    // The single export's codec (the previewed variant's while an aspect is previewed).
    VideoExportSettings::Format codec = VideoExportSettings::Format::h264;
    VideoExportSettings settings;
    bool hasCaptionWords = false;
    // (language, title) of each caption language.
    QList<std::pair<QString, QString>> captionLanguages;
    double outputDuration = 0;
    std::optional<PointerStyle> pointer;
    QList<ExportVariant> variants;
};

struct Rows {
    // The keys of the options shown.
    QSet<QString> options;
    // The resolution list without 1440 and 2160.
    bool gifResolutions = false;
    bool variantList = false;
    bool sizeLine = false;

    bool operator==(const Rows&) const = default;
};

// The options' own rules decide which of them show.
Rows rows(const Choices& choices);
// A single GIF export.
bool gifChosen(const Choices& choices);
// A GIF among the outputs, at least 3 s long, a visible pointer without a loop.
bool offersCursorLoop(const Choices& choices);
// Something to export: a positive length and, for several formats, a row or the GIF on.
bool canStart(const Choices& choices);

// A resolution kept when the codec becomes a GIF: above 1080 it is 1080.
std::optional<int> gifCappedResolution(std::optional<int> resolution);

struct Item {
    QString title;
    int value = 0;
};
// Codecs of the single export (GIF only without a previewed aspect) and of a variant row.
QList<VideoExportSettings::Format> singleCodecs(bool aspectPreviewed);
QList<VideoExportSettings::Format> variantCodecs();
QString codecTitle(VideoExportSettings::Format codec);
// Short edges, none first ("Projektauflösung"); a GIF stops at 1080.
QList<std::optional<int>> resolutions(bool gif);
QString resolutionTitle(std::optional<int> shortEdge);
QList<std::optional<int>> frameRates();
QString frameRateTitle(std::optional<int> fps);

// The single output's pixel size: the variant project's framing aspect over
// the cropped source, at the settings' effective short edge.
QSizeF outputSize(const EditingProject& variantProject, QSizeF croppedVideoSize, const VideoExportSettings& settings);
// "1920 × 1080 px · 12,5 s" in the current locale.
QString sizeLine(QSizeF size, double seconds);
// "16 Mbit/s" of the stored rate, truncated.
QString bitrateText(double mbps);

} // namespace vido::ExportSheetRules

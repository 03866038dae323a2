#include "editor/timeline/TimelineLayout.h"

#include "model/EditingProject.h"
#include "ui/theme/Theme.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vido::TimelineLayout {

QString title(Lane lane)
{
    switch (lane) {
    case Lane::video: return QCoreApplication::translate("EditorTimeline", "Video");
    case Lane::zoom: return QCoreApplication::translate("EditorTimeline", "Zoom");
    case Lane::camera: return QCoreApplication::translate("EditorTimeline", "Kamera");
    case Lane::audio: return QCoreApplication::translate("EditorTimeline", "Ton");
    case Lane::keyboard: return QCoreApplication::translate("EditorTimeline", "Tastatur");
    case Lane::masks: return QCoreApplication::translate("EditorTimeline", "Masken");
    case Lane::captions: return QCoreApplication::translate("EditorTimeline", "Untertitel");
    case Lane::chapters: return QCoreApplication::translate("EditorTimeline", "Kapitel");
    case Lane::voiceover: return QCoreApplication::translate("EditorTimeline", "Sprachkommentar");
    case Lane::music: return QCoreApplication::translate("EditorTimeline", "Musik");
    case Lane::annotations: return QCoreApplication::translate("EditorTimeline", "Anmerkungen");
    }
    return {};
}

double rowHeight(Lane lane)
{
    switch (lane) {
    case Lane::video: return Theme::Timeline::videoLaneHeight;
    case Lane::zoom: return Theme::Timeline::zoomLaneHeight;
    case Lane::audio: return Theme::Timeline::audioLaneHeight;
    default: return Theme::Timeline::laneHeight;
    }
}

QList<Lane> lanesWithContent(const EditingProject& project, const SourceFacts& source)
{
    const auto has = [](const auto& list) { return list && !list->isEmpty(); };
    QList<Lane> lanes;
    if (!project.zooms.isEmpty())
        lanes.append(Lane::zoom);
    if (source.cameraAvailable && project.camera && project.camera->visible)
        lanes.append(Lane::camera);
    if (source.audioTrackCount > 0)
        lanes.append(Lane::audio);
    if (project.input && project.input->keyboardMode && *project.input->keyboardMode != KeyboardRecordingMode::off)
        lanes.append(Lane::keyboard);
    if (has(project.covers))
        lanes.append(Lane::masks);
    if (source.hasCaptionWords)
        lanes.append(Lane::captions);
    if (project.chapters && !project.chapters->markers.isEmpty())
        lanes.append(Lane::chapters);
    if (has(project.voiceovers))
        lanes.append(Lane::voiceover);
    if (project.music)
        lanes.append(Lane::music);
    if (has(project.annotations))
        lanes.append(Lane::annotations);
    return lanes;
}

QList<Lane> shownLanes(const QList<Lane>& withContent, const QList<Lane>& requested)
{
    QList<Lane> shown;
    for (const Lane lane : allLanes)
        if (lane == Lane::video || withContent.contains(lane) || requested.contains(lane))
            shown.append(lane);
    return shown;
}

QList<Lane> hiddenLanes(const QList<Lane>& shown)
{
    QList<Lane> hidden;
    for (const Lane lane : allLanes)
        if (!shown.contains(lane))
            hidden.append(lane);
    return hidden;
}

double contentWidth(double width, double scale)
{
    return scale * std::max(width - Theme::Timeline::labelWidth - Theme::Space::ten, 1.0);
}

double contentHeight(const QList<Lane>& shown, int captionTranslations)
{
    double height = Theme::Timeline::rulerHeight;
    for (const Lane lane : shown)
        height += rowHeight(lane) + Theme::Space::four;
    return height + (Theme::Timeline::laneHeight + Theme::Space::four) * captionTranslations;
}

int rulerIntervals(double contentWidth)
{
    const double count = std::trunc(contentWidth / 145);
    // A width that is not a number gives the fewest intervals.
    return std::isnan(count) ? 4 : int(std::clamp(count, 4.0, 60.0));
}

QString rulerLabel(double duration, int index, int intervals)
{
    const double seconds = duration * index / intervals;
    const long long tenths = std::isfinite(seconds) ? std::llround(seconds * 10) : 0;
    const long long minutes = tenths / 600;
    const long long wholeSeconds = tenths / 10 - minutes * 60;
    if (duration < 12)
        return QString::asprintf("%lld:%02lld.%lld", minutes, wholeSeconds, tenths % 10);
    return QString::asprintf("%lld:%02lld", minutes, wholeSeconds);
}

double rulerSeekTime(double x, double contentWidth, double duration)
{
    double fraction = x;
    if (contentWidth >= 1)
        fraction = x / contentWidth;
    return duration * std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
}

double playheadX(double position, double duration, double contentWidth)
{
    const double ratio = position / std::max(duration, 0.001);
    return contentWidth * std::clamp(std::isnan(ratio) ? 0.0 : ratio, 0.0, 1.0);
}

} // namespace vido::TimelineLayout

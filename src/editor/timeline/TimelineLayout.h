#pragma once

#include <QList>
#include <QString>
#include <array>

namespace vido {
struct EditingProject;
}

// The timeline frame's decisions as values: which rows show, how large the
// content is, what the ruler reads and where the playhead stands.
namespace vido::TimelineLayout {

// In the order of the rows on screen.
enum class Lane { video, zoom, camera, audio, keyboard, masks, captions, chapters, voiceover, music, annotations };
inline constexpr std::array allLanes{Lane::video,    Lane::zoom,     Lane::camera,    Lane::audio,
                                     Lane::keyboard, Lane::masks,    Lane::captions,  Lane::chapters,
                                     Lane::voiceover, Lane::music,   Lane::annotations};

// "Video", "Zoom", "Kamera" …, translated.
QString title(Lane lane);
double rowHeight(Lane lane);

// What the session tells about the open movie beside its project.
struct SourceFacts {
    bool cameraAvailable = false;
    int audioTrackCount = 0;
    bool hasCaptionWords = false;
};

// The lanes other than video that have something to show.
QList<Lane> lanesWithContent(const EditingProject& project, const SourceFacts& source);
// The rows: every lane with content or asked for, in lane order; video always.
QList<Lane> shownLanes(const QList<Lane>& withContent, const QList<Lane>& requested);
// The lanes the add-lane menu offers, in lane order.
QList<Lane> hiddenLanes(const QList<Lane>& shown);

// CW for the width beside nothing: scale × max(width − 102, 1).
double contentWidth(double width, double scale);
// CH: the ruler and every row with its gap, caption translations included.
double contentHeight(const QList<Lane>& shown, int captionTranslations);

// Ruler intervals for a content width: CW / 145, kept within 4…60.
int rulerIntervals(double contentWidth);
// Label i of `intervals`: "m:ss.t" below 12 s of duration, else "m:ss".
QString rulerLabel(double duration, int index, int intervals);
// The source time a ruler press at x means, clamped to the duration.
double rulerSeekTime(double x, double contentWidth, double duration);

// The playhead's x: CW × position / max(duration, 0.001), within the content.
double playheadX(double position, double duration, double contentWidth);

} // namespace vido::TimelineLayout

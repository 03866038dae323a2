#pragma once

#include "base/WindowId.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace vido {

class EditorSession;

// A row that another subsystem draws (captions, chapters, voiceover,
// annotations, camera), placed by the timeline: it gets the content width,
// the row duration and the lane height again whenever one of them may have
// changed.
class TimelineLaneView : public QWidget {
public:
    using QWidget::QWidget;
    virtual void setLaneGeometry(double contentWidth, double duration, double laneHeight) = 0;
};

// What the timeline reaches beyond the session, installed by main.cpp. A lane
// without a row factory shows its background.
struct EditorTimelineServices {
    using Row = std::function<TimelineLaneView*(EditorSession& session, QWidget* parent)>;
    // `language` is a translation's code, or "" for the untranslated captions.
    using CaptionRow = std::function<TimelineLaneView*(EditorSession& session, const QString& language, QWidget* parent)>;

    // "Ton-Werkstatt öffnen" of the sound rows opens the audio workshop.
    OpenWindow openWindow = {};
    CaptionRow captions = {};
    Row chapters = {};
    Row voiceover = {};
    Row annotations = {};
    Row camera = {};
};

} // namespace vido

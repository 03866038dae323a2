#pragma once

#include "editor/session/TrimFacet.h"
#include "editor/window/EditorViewParts.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QLabel;

namespace vido {

class BriskButton;
class EditorScrubber;
class SectionsPopover;
class SilencePopover;
class TimelineHeightHandle;

// The block under the stage: the height handle, the command row, the export
// range, the timeline and the trim row. Its height and the timeline's
// horizontal scale are view state only; every edit goes to the session.
class EditorTrimControls : public QWidget {
    Q_OBJECT
public:
    static constexpr double initialHeight = 296;

    EditorTrimControls(EditorSession& session, const EditorViewParts& parts, QWidget* parent = nullptr);
    ~EditorTrimControls() override;

    double timelineHeight() const { return height_; }
    void setTimelineHeight(double height);
    // The height the window has left for the block; the chosen height is
    // kept and shown again once there is room.
    void setRoom(int room);
    double scale() const { return scale_; }
    void zoomTimeline(double factor);

    void sync();

    TimelineHeightHandle* handle() const { return handle_; }
    SilencePopover* silencePopover() const { return silence_; }
    SectionsPopover* sectionsPopover() const { return sections_; }
    QWidget* timeline() const { return timeline_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildCommandRow(QBoxLayout* layout, EditorSession& session, const EditorViewParts& parts);
    void buildTrimRow(QBoxLayout* layout);
    void syncPosition();

    TrimFacet session_;
    SyncScheduler scheduler_;
    double height_ = initialHeight;
    int room_ = QWIDGETSIZE_MAX;
    double scale_ = 1;

    TimelineHeightHandle* handle_ = nullptr;
    QWidget* commandRow_ = nullptr;
    BriskButton* split_ = nullptr;
    BriskButton* tempo_ = nullptr;
    QAbstractButton* play_ = nullptr;
    QLabel* time_ = nullptr;
    QWidget* rangeRow_ = nullptr;
    QLabel* range_ = nullptr;
    EditorScrubber* scrubber_ = nullptr;
    QWidget* timeline_ = nullptr;
    QWidget* trimRow_ = nullptr;
    BriskButton* pauses_ = nullptr;
    SilencePopover* silence_ = nullptr;
    SectionsPopover* sections_ = nullptr;
};

} // namespace vido

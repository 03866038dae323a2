#pragma once

#include "editor/timeline/TimelineLaneView.h"
#include "editor/timeline/TimelineLayout.h"

#include <QList>
#include <QWidget>
#include <vector>

class QAction;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace vido {

class EditorSession;
class TimelineFilmstrip;
class TimelineRuler;
class VideoMarksRow;

// The editor's timeline: lane labels beside a scrolling area with the ruler,
// one row per shown lane and the playhead. Only the playhead follows the
// position; everything else syncs once per event-loop turn.
class EditorTimeline : public QWidget {
    Q_OBJECT
public:
    explicit EditorTimeline(EditorSession& session, QWidget* parent = nullptr);
    EditorTimeline(EditorSession& session, EditorTimelineServices services, QWidget* parent = nullptr);

    // The horizontal zoom factor, kept within 1…12 by the host.
    Q_INVOKABLE void setScale(double scale);

    const QList<TimelineLayout::Lane>& shownLanes() const { return shown_; }
    // The add-lane menu's items: one per hidden lane, in lane order.
    QList<QAction*> addLaneActions();
    // The row of a shown lane; none for a hidden one.
    QWidget* row(TimelineLayout::Lane lane) const;
    QSize contentSize() const;
    // As tall as its lanes: the block that holds it gives it that height.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleSync();
    void sync();
    void placePlayhead();
    void stretchRows(bool stretching);
    QWidget* makeRow(TimelineLayout::Lane lane);
    QWidget* made(TimelineLaneView* row);
    void addSoundMenu(QWidget* row);

    EditorSession& session_;
    EditorTimelineServices services_;
    double scale_ = 1;
    bool syncPending_ = false;
    // Runs from a zoom step until the steps pause.
    QTimer* gesture_ = nullptr;
    std::optional<QString> url_;
    QList<TimelineLayout::Lane> requested_;
    QList<TimelineLayout::Lane> shown_;
    double contentWidth_ = 1;

    QScrollArea* outer_ = nullptr;
    QScrollArea* horizontal_ = nullptr;
    QWidget* labels_ = nullptr;
    QVBoxLayout* labelLayout_ = nullptr;
    QToolButton* addLane_ = nullptr;
    QWidget* content_ = nullptr;
    TimelineRuler* ruler_ = nullptr;
    QWidget* videoBackground_ = nullptr;
    TimelineFilmstrip* filmstrip_ = nullptr;
    VideoMarksRow* videoMarks_ = nullptr;
    QWidget* playhead_ = nullptr;
    // Rows and labels, rebuilt only when the list of rows changes.
    std::vector<QWidget*> rows_;
    std::vector<QWidget*> rowLabels_;
    QStringList builtTranslations_;
    QList<TimelineLayout::Lane> builtLanes_;
};

} // namespace vido

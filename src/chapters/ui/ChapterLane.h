#pragma once

#include "chapters/session/ChapterFacet.h"
#include "chapters/types/ChapterMarker.h"
#include "editor/timeline/TimelineLaneView.h"
#include "ui/kit/PaintedItemsAccessibility.h"
#include "ui/kit/SyncScheduler.h"

#include <QPointF>
#include <optional>

class QAction;
class QDialog;

namespace vido {

// The "Kapitel" row of the timeline: a flag at the start of each marker's
// word in the recording. A click seeks there, a drag moves the chapter to
// another word, the flag's menu renames or deletes it; each one undo step.
// Assistive technology sees each flag as a button named by its title.
class ChapterLane : public TimelineLaneView, public PaintedItems {
    Q_OBJECT
public:
    struct Flag {
        ChapterMarker marker;
        double time = 0;
    };

    explicit ChapterLane(ChapterFacet session, QWidget* parent = nullptr);

    void setLaneGeometry(double contentWidth, double duration, double laneHeight) override;
    // Runs the pending update now.
    void sync();
    const QList<Flag>& flags() const { return flags_; }
    // Where the flag at `index` is drawn, its drag included.
    QRectF flagRect(qsizetype index) const;
    // The playhead goes to the start of the flag's word.
    void seekToFlag(qsizetype index);

    QList<Item> accessibleItems() const override;
    void pressItem(const QString& key) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::optional<qsizetype> flagAt(const QPointF& point) const;
    double flagLeft(qsizetype index) const;

    ChapterFacet session_;
    SyncScheduler scheduler_;
    double width_ = 0;
    double duration_ = 0;
    QList<Flag> flags_;
    std::optional<qsizetype> pressed_;
    QPointF pressAt_;
    bool dragging_ = false;
    double dx_ = 0;
};

// The flag's menu: "Umbenennen …" and "Löschen".
QList<QAction*> chapterFlagActions(ChapterFacet session, const ChapterMarker& marker, QWidget* parent);
// The lane's own menu: "Kapitel am Abspielkopf hinzufügen".
QList<QAction*> chapterLaneActions(ChapterFacet session, QObject* parent);
// The window-modal "Kapitel umbenennen" dialog, already open; "Speichern"
// stores the cleaned title unless it is empty.
QDialog* renameChapter(ChapterFacet session, const ChapterMarker& marker, QWidget* parent);

} // namespace vido

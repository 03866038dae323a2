#pragma once

#include "editor/timeline/TimelineLaneView.h"
#include "render/timing/CursorTiming.h"
#include "speech/captions/CaptionCue.h"
#include "speech/session/CaptionFacet.h"
#include "ui/kit/PaintedItemsAccessibility.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QLineEdit>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;

namespace vido {

struct EditingProject;

// A "Untertitel" row of the timeline: the cues of one caption language as
// blocks over the source time they are shown at. The untranslated captions'
// blocks have edge handles to drag; a click opens the cue's text, the menu
// splits, merges or resets. Each edit is one undo step of the session.
// Blocks are painted in tiles; assistive technology sees the handles
// ("Untertitelanfang", "Untertitelende") and text buttons of the cues near
// the visible part of the row.
class CaptionLane : public TimelineLaneView, public PaintedItems {
    Q_OBJECT
public:
    // `language` is a translation's code, or "" for the untranslated captions.
    CaptionLane(CaptionFacet session, QString language, QWidget* parent = nullptr);

    void setLaneGeometry(double contentWidth, double duration, double laneHeight) override;

    const QList<CaptionCue>& cues() const { return cues_; }
    int expired() const { return expired_; }
    int omitted() const { return omitted_; }
    // Where the cue's block is drawn; empty before the first rebuild and for a lane spanning no time.
    QRectF blockRect(const CaptionCue& cue) const;
    // The source seconds at which the cue's start and end handles sit.
    std::pair<double, double> anchors(const CaptionCue& cue) const;
    // The badge's lines; none while both counts are 0.
    QStringList warnings() const;

    // A handle dragged `dx` points from where it was drawn at source second `anchor`.
    void finishEdgeDrag(double dx, const CaptionCue& cue, bool start, double anchor);
    // Seeks to the cue's start and opens its text in the popover.
    void openEditor(const CaptionCue& cue, double start);
    // Stores the popover's text for the cue and closes it.
    void commitText(const CaptionCue& cue);
    // The cue's menu, built from the playhead and the cues of this moment.
    QList<QAction*> cueActions(const CaptionCue& cue, QObject* parent);
    // The open text popover, if any.
    QFrame* textEditor() const { return popover_; }
    QLineEdit* draftField() const { return draft_; }

    QList<Item> accessibleItems() const override;
    void pressItem(const QString& key) override;

signals:
    // A rebuild put new cues in place.
    void rebuilt();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Tiles;
    enum class Part { body, start, end };
    struct Hit {
        qsizetype cue = 0;
        Part part = Part::body;
    };

    QCoro::Task<> reload();
    std::optional<Hit> hitAt(const QPointF& point) const;
    double sourceX(double seconds) const;
    void store(const std::function<void(EditingProject&)>& change);
    void closeEditor();
    void drawTile(QPainter& painter, const QRect& tile) const;
    // The block of cue `index` as drawn, a handle's drag included.
    QRectF drawnBlock(qsizetype index) const;

    CaptionFacet session_;
    const QString language_;
    Tiles* tiles_;
    double width_ = 0;
    double duration_ = 0;
    QList<CaptionCue> cues_;
    std::optional<CursorTiming> timing_;
    int expired_ = 0;
    int omitted_ = 0;
    // The revision of the newest rebuild asked for.
    int requested_ = 0;
    std::optional<Hit> pressed_;
    QPointF pressAt_;
    bool dragging_ = false;
    double dx_ = 0;
    std::optional<CaptionCue> edit_;
    QPointer<QFrame> popover_;
    QPointer<QLineEdit> draft_;
    QString draftText_;
};

} // namespace vido

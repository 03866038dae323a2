#pragma once

#include "base/Uuid.h"
#include "privacy/session/CoverFacet.h"
#include "editor/timeline/MaskBlocks.h"
#include "model/types/CoverRegion.h"
#include "ui/kit/SyncScheduler.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>

class QAction;

namespace vido {


// One mask on the lane: selects it, shows its keyframes, and while selected
// carries the grips that retime its edges.
class TimelineMaskBlock : public QAbstractButton {
    Q_OBJECT
public:
    TimelineMaskBlock(CoverFacet session, QWidget* parent);

    void setCover(const CoverRegion& cover, const QString& title, double secondsPerPoint, const MaskBlocks::Range& shown,
                  bool selected);
    const CoverRegion& cover() const { return cover_; }
    // "Keyframe am Abspielkopf korrigieren", "Voriges Keyframe",
    // "Nächstes Keyframe" and "Maske löschen", parented to the block.
    QList<QAction*> menuActions();
    QWidget* grip(bool start) const { return start ? startGrip_ : endGrip_; }

    // A grip's drag report, `translation` in points from where it began.
    void dragEdge(bool start, double translation, bool ended);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void placeGrips();

    CoverFacet session_;
    CoverRegion cover_;
    double secondsPerPoint_ = 1;
    bool selected_ = false;
    QList<MaskBlocks::Dot> dots_;
    QWidget* startGrip_;
    QWidget* endGrip_;
};

// The masks row: the lane background and one block per cover, reused by id.
class TimelineMasksLane : public QWidget {
public:
    TimelineMasksLane(CoverFacet session, QWidget* parent = nullptr);

    TimelineMaskBlock* block(const Uuid& id) const { return blocks_.value(id); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();

    CoverFacet session_;
    SyncScheduler scheduler_;
    QHash<Uuid, TimelineMaskBlock*> blocks_;
};

} // namespace vido

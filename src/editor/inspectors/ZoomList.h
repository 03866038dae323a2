#pragma once

#include "base/Uuid.h"
#include "editor/session/ZoomFacet.h"
#include "model/types/ZoomSegment.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <optional>

class QAbstractScrollArea;

namespace vido {


// The rows [first, last) that lie within `top`…`bottom` of a list of rows
// `rowHeight` high and `spacing` apart, widened by `margin` rows each way.
std::pair<int, int> zoomRowsInView(int rowCount, int rowHeight, int spacing, int top, int bottom, int margin);

// One zoom of "Alle Zooms": start, strength, style and source; a click
// selects it and moves the playhead into it.
class ZoomListRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ZoomListRow(QWidget* parent = nullptr);

    void display(const ZoomSegment& zoom, bool selected);
    const Uuid& zoomID() const { return zoom_.id; }
    bool selected() const { return selected_; }
    // The texts in their order: time, strength, style, source.
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZoomSegment zoom_;
    bool selected_ = false;
};

// The zoom rows in start order, keyed by zoom id and reused. The list keeps
// the height of all rows, but only rows near the visible part of the
// column's scroll area are widgets.
class ZoomList : public QWidget {
    Q_OBJECT
public:
    explicit ZoomList(ZoomFacet session, QWidget* parent = nullptr);

    // `sorted`: the session's zooms in start order.
    void sync(const QList<ZoomSegment>& sorted);
    // The row widgets that exist now, top to bottom.
    QList<ZoomListRow*> rows() const;
    ZoomListRow* row(const Uuid& id) const { return live_.value(id); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A taller viewport shows more rows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeRows();
    void placeRowsOnce();
    void followScrollArea();
    // The zoom's place in start order; -1 when it is not listed.
    int indexOf(const Uuid& id) const;
    void select(const ZoomListRow* row);
    void keepClickedRowInPlace();

    ZoomFacet session_;
    QList<ZoomSegment> zooms_;
    QHash<Uuid, ZoomListRow*> live_;
    QList<ZoomListRow*> spare_;
    QPointer<QAbstractScrollArea> scrollArea_;
    // Hiding or moving a row can resize the viewport, which asks for the
    // rows again while they are being placed: that asks for another pass.
    bool placing_ = false;
    bool placeAgain_ = false;
    // The row clicked to select its zoom and where it stood in the viewport:
    // the card shown above the list must not push it away.
    struct ClickedRow {
        Uuid id;
        int viewportY;
    };
    std::optional<ClickedRow> clicked_;
};

} // namespace vido

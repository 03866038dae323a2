#include "editor/inspectors/ZoomList.h"

#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/ControlPainting.h"
#include "ui/theme/Theme.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace vido {

namespace {

constexpr int rowHeight = int(Theme::Editor::zoomRowHeight);
constexpr int rowSpacing = int(Theme::Space::eight);
// Rows made beyond each edge of the visible part, so a short scroll shows rows at once.
constexpr int marginRows = 4;

} // namespace

std::pair<int, int> zoomRowsInView(int rowCount, int rowHeight, int spacing, int top, int bottom, int margin)
{
    if (rowCount <= 0 || bottom <= top)
        return {0, 0};
    const int pitch = rowHeight + spacing;
    const int first = std::clamp(top / pitch - margin, 0, rowCount);
    const int last = std::clamp((bottom + pitch - 1) / pitch + margin, first, rowCount);
    return {first, last};
}

ZoomListRow::ZoomListRow(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::TypeScale::caption.font());
}

void ZoomListRow::display(const ZoomSegment& zoom, bool selected)
{
    if (zoom == zoom_ && selected == selected_)
        return;
    zoom_ = zoom;
    selected_ = selected;
    setAccessibleName(texts().join(QStringLiteral(", ")));
    update();
}

QStringList ZoomListRow::texts() const
{
    return {formatEditorTime(zoom_.start), zoom_.scaleLabel(), title(zoom_.resolvedStyle()), zoom_.shortSourceLabel()};
}

void ZoomListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedCard(painter, QRectF(rect()), Theme::Radius::eight,
                     selected_ ? Theme::Editor::accentTint : Theme::Editor::faintFill,
                     selected_ ? Theme::Editor::accentLightDim : QColor(Qt::transparent));
    const QColor primary = selected_ ? Theme::Editor::accentLight : Theme::textPrimary;
    const QStringList parts = texts();
    const int padding = int(Theme::Space::ten);
    const int gap = int(Theme::Space::eight);
    QRect area = rect().adjusted(padding, 0, -padding, 0);
    // The source sits at the trailing edge; the rest runs from the leading one.
    painter.setFont(Theme::TypeScale::caption.font());
    painter.setPen(selected_ ? primary : Theme::textSecondary);
    const int sourceWidth = painter.fontMetrics().horizontalAdvance(parts[3]);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignRight, parts[3]);
    area.setRight(area.right() - sourceWidth - gap);
    painter.setPen(primary);
    for (int i = 0; i < 3; ++i) {
        painter.setFont(i == 0 ? Theme::Editor::timecodeFont.font() : Theme::TypeScale::caption.font());
        const QString text = painter.fontMetrics().elidedText(parts[i], Qt::ElideRight, std::max(0, area.width()));
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, text);
        area.setLeft(area.left() + painter.fontMetrics().horizontalAdvance(text) + gap);
    }
}

ZoomList::ZoomList(ZoomFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("zoomList"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(0);
}

QList<ZoomListRow*> ZoomList::rows() const
{
    QList<ZoomListRow*> result = live_.values();
    std::sort(result.begin(), result.end(), [](ZoomListRow* a, ZoomListRow* b) { return a->y() < b->y(); });
    return result;
}

void ZoomList::sync(const QList<ZoomSegment>& sorted)
{
    zooms_ = sorted;
    const int count = int(zooms_.size());
    setFixedHeight(count == 0 ? 0 : count * rowHeight + (count - 1) * rowSpacing);
    placeRows();
    keepClickedRowInPlace();
}

int ZoomList::indexOf(const Uuid& id) const
{
    const auto found =
        std::find_if(zooms_.cbegin(), zooms_.cend(), [&](const ZoomSegment& zoom) { return zoom.id == id; });
    return found == zooms_.cend() ? -1 : int(found - zooms_.cbegin());
}

void ZoomList::select(const ZoomListRow* row)
{
    const Uuid id = row->zoomID();
    if (scrollArea_ && session_.selectedZoomID() != id)
        clicked_ = ClickedRow{id, row->mapTo(scrollArea_->viewport(), QPoint(0, 0)).y()};
    session_.selectZoom(id, true);
}

void ZoomList::keepClickedRowInPlace()
{
    const std::optional<ClickedRow> clicked = std::exchange(clicked_, std::nullopt);
    if (!clicked || !scrollArea_)
        return;
    const int index = indexOf(clicked->id);
    if (index < 0)
        return;
    // The card above appears in this same sync: lay the column out now, so
    // the row is put back before it paints. A layout request travels up one
    // widget per pass; two quiet passes in a row mean it has settled.
    QWidget* viewport = scrollArea_->viewport();
    QScrollBar* bar = scrollArea_->verticalScrollBar();
    for (int pass = 0, quiet = 0; pass < 8 && quiet < 2; ++pass) {
        const std::pair before{mapTo(viewport, QPoint(0, 0)), bar->maximum()};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        quiet = std::pair{mapTo(viewport, QPoint(0, 0)), bar->maximum()} == before ? quiet + 1 : 0;
    }
    const int now = mapTo(viewport, QPoint(0, index * (rowHeight + rowSpacing))).y();
    bar->setValue(bar->value() + now - clicked->viewportY);
}

void ZoomList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followScrollArea();
    placeRows();
}

void ZoomList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRows();
}

bool ZoomList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && scrollArea_ && watched == scrollArea_->viewport())
        placeRows();
    return QWidget::eventFilter(watched, event);
}

void ZoomList::followScrollArea()
{
    if (scrollArea_)
        return;
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            scrollArea_ = area;
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &ZoomList::placeRows);
            area->viewport()->installEventFilter(this);
            return;
        }
}

void ZoomList::placeRows()
{
    if (placing_) {
        placeAgain_ = true;
        return;
    }
    placing_ = true;
    // A few passes settle it; the viewport cannot keep changing its size.
    for (int pass = 0; pass < 3; ++pass) {
        placeAgain_ = false;
        placeRowsOnce();
        if (!placeAgain_)
            break;
    }
    placing_ = false;
}

void ZoomList::placeRowsOnce()
{
    // The part of the list inside the scroll area's viewport; all of it without one.
    QRect seen = rect();
    if (scrollArea_) {
        QWidget* viewport = scrollArea_->viewport();
        seen &= QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    }
    const auto [first, last] = zoomRowsInView(int(zooms_.size()), rowHeight, rowSpacing, seen.top(), seen.bottom() + 1,
                                              marginRows);
    const std::optional<Uuid> selected = session_.selectedZoomID();

    QList<int> shown;
    for (int index = first; index < last; ++index)
        shown.append(index);
    // The focused row stays a widget out of view too: hidden, it would hand
    // the focus on, and the scroll area scrolls to whatever takes it.
    for (ZoomListRow* row : std::as_const(live_)) {
        if (!row->hasFocus())
            continue;
        const int index = indexOf(row->zoomID());
        if (index >= 0 && (index < first || index >= last))
            shown.append(index);
    }

    QHash<Uuid, ZoomListRow*> leaving = std::exchange(live_, {});
    for (int index : std::as_const(shown)) {
        const Uuid& id = zooms_[index].id;
        if (ZoomListRow* row = leaving.take(id))
            live_.insert(id, row);
    }
    for (ZoomListRow* row : std::as_const(leaving)) {
        spare_.append(row);
        row->hide();
    }
    for (int index : std::as_const(shown)) {
        const ZoomSegment& zoom = zooms_[index];
        ZoomListRow* row = live_.value(zoom.id);
        if (!row) {
            if (!spare_.isEmpty()) {
                row = spare_.takeLast();
            } else {
                row = new ZoomListRow(this);
                connect(row, &QAbstractButton::clicked, this, [this, row] { select(row); });
            }
            live_.insert(zoom.id, row);
        }
        row->display(zoom, selected == zoom.id);
        row->setGeometry(0, index * (rowHeight + rowSpacing), width(), rowHeight);
        row->setVisible(true);
    }
}

} // namespace vido

#include "moc_ZoomList.cpp"

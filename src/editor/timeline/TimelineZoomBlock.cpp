#include "editor/timeline/TimelineZoomBlock.h"

#include "editor/inspectors/types/EditorTime.h"
#include "editor/session/ProjectEdit.h"
#include "editor/timeline/EdgeDragHandle.h"
#include "editor/timeline/ZoomBlocks.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vido {

namespace {

constexpr double handleWidth = 8;

using ZoomEdge = TimelineMetrics::ZoomEdge;

class ZoomEdgeHandle : public EdgeDragHandle {
public:
    ZoomEdgeHandle(TimelineZoomBlock* block, ZoomEdge edge)
        : EdgeDragHandle([block, edge](double translation, bool ended) { block->dragEdge(edge, translation, ended); },
                         block)
    {
        setToolTip(edge == ZoomEdge::start ? TimelineZoomBlock::tr("Zoom-Anfang ziehen")
                                           : TimelineZoomBlock::tr("Zoom-Ende ziehen"));
        resize(int(handleWidth), int(Theme::Timeline::zoomLaneHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF((width() - 3) / 2.0, (height() - 14) / 2.0, 3, 14), Theme::onAccent);
    }
};

// Selected state and the adjustable action for assistive technology.
class ZoomBlockAccessible : public QAccessibleWidget {
public:
    explicit ZoomBlockAccessible(TimelineZoomBlock* block)
        : QAccessibleWidget(block, QAccessible::Button)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = block()->isSelected();
        return state;
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& name) override
    {
        if (name == increaseAction() || name == decreaseAction())
            block()->adjust(name == increaseAction() ? 1 : -1);
        else if (name == pressAction())
            block()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TimelineZoomBlock* block() const { return static_cast<TimelineZoomBlock*>(widget()); }
};

QAccessibleInterface* zoomBlockAccessible(const QString&, QObject* object)
{
    if (auto* block = qobject_cast<TimelineZoomBlock*>(object))
        return new ZoomBlockAccessible(block);
    return nullptr;
}

} // namespace

TimelineZoomBlock::TimelineZoomBlock(ZoomFacet session, QWidget* parent)
    : QAbstractButton(parent)
    , session_(session)
{
    static const bool installed = [] {
        QAccessible::installFactory(zoomBlockAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    startHandle_ = new ZoomEdgeHandle(this, ZoomEdge::start);
    endHandle_ = new ZoomEdgeHandle(this, ZoomEdge::end);
    connect(this, &QAbstractButton::clicked, this, [this] { session_.selectZoom(zoom_.id, true); });
}

void TimelineZoomBlock::setZoom(const ZoomSegment& zoom, double scale, double duration)
{
    if (zoom.id != zoom_.id)
        draft_.reset();
    zoom_ = zoom;
    scale_ = scale;
    duration_ = duration;
    setAccessibleName(tr("Zoom %1 ab %2").arg(zoom_.scaleLabel(), formatEditorTime(zoom_.start)));
    place();
}

bool TimelineZoomBlock::isSelected() const
{
    return session_.selectedZoomID() == zoom_.id;
}

void TimelineZoomBlock::place()
{
    const ZoomSegment& shown = draft_ ? *draft_ : zoom_;
    const double w = ZoomBlocks::blockWidth(shown, scale_, duration_, isSelected());
    setGeometry(int(std::lround(shown.start * scale_)), 0, int(std::lround(w)), int(Theme::Timeline::zoomLaneHeight));
    const bool handles = isSelected() && w >= 14;
    startHandle_->move(0, 0);
    endHandle_->move(width() - int(handleWidth), 0);
    startHandle_->setVisible(handles);
    endHandle_->setVisible(handles);
    update();
}

void TimelineZoomBlock::dragEdge(ZoomEdge edge, double translation, bool ended)
{
    const ZoomSegment result = ZoomBlocks::dragged(zoom_, edge, translation, scale_, duration_);
    if (!ended) {
        draft_ = result;
        place();
        return;
    }
    draft_.reset();
    place();
    commit(result);
}

void TimelineZoomBlock::commit(const ZoomSegment& changed)
{
    std::optional<EditingProject> edited = ZoomBlocks::committed(session_.project(), changed);
    if (!edited)
        return;
    editProject(session_, [&](EditingProject& project) { project = std::move(*edited); });
}

void TimelineZoomBlock::adjust(int direction)
{
    if (const std::optional<ZoomSegment> changed = ZoomBlocks::adjusted(zoom_, direction, duration_))
        commit(*changed);
}

QList<QAction*> TimelineZoomBlock::styleMenu()
{
    QList<QAction*> actions;
    const auto add = [&](const QString& title, ZoomSegment::Style style) {
        auto* action = new QAction(title, this);
        connect(action, &QAction::triggered, this, [this, id = zoom_.id, style] {
            session_.selectZoom(id, true);
            session_.setZoomStyle(style, id);
        });
        actions.append(action);
    };
    add(tr("Vollbild-Zoom"), ZoomSegment::Style::fullscreen);
    add(tr("Lupen-Zoom"), ZoomSegment::Style::loupe);
    return actions;
}

void TimelineZoomBlock::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    menu.addActions(styleMenu());
    menu.exec(event->globalPos());
}

void TimelineZoomBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), Theme::Radius::eight, Theme::Radius::eight);
    const bool active = session_.project().zoomEnabled && zoom_.enabled;
    painter.fillPath(shape, active ? Theme::accent : Theme::control);
    if (width() >= ZoomBlocks::labelMinimumWidth) {
        painter.save();
        painter.setClipPath(shape);
        painter.setFont(Theme::TypeScale::caption.font());
        painter.setPen(Theme::onAccent);
        painter.drawText(QRectF(rect()).adjusted(Theme::Space::eight, 0, -Theme::Space::eight, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ZoomBlocks::timelineLabel(zoom_));
        painter.restore();
    }
    if (isSelected()) {
        QPainterPath inner;
        inner.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), Theme::Radius::eight - 1, Theme::Radius::eight - 1);
        painter.strokePath(inner, QPen(Theme::Editor::accentLight, 2));
    }
}

} // namespace vido

#include "moc_TimelineZoomBlock.cpp"

#include "editor/timeline/TimelineMasksLane.h"

#include "editor/inspectors/core/CoverEdits.h"
#include "editor/timeline/EdgeDragHandle.h"
#include "editor/timeline/LaneRows.h"
#include "editor/timeline/MaskBlocks.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vido {

namespace {

class MaskGrip : public EdgeDragHandle {
public:
    MaskGrip(TimelineMaskBlock* block, bool start)
        : EdgeDragHandle([block, start](double translation, bool ended) { block->dragEdge(start, translation, ended); },
                         block)
    {
        setToolTip(start ? TimelineMaskBlock::tr("Maskenanfang ziehen") : TimelineMaskBlock::tr("Maskenende ziehen"));
        hideFromAccessibility(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(0.68 * 255)));
        painter.drawRoundedRect(QRectF((width() - 2) / 2.0, (height() - 10) / 2.0, 2, 10), 1, 1);
    }
};

} // namespace

TimelineMaskBlock::TimelineMaskBlock(CoverFacet session, QWidget* parent)
    : QAbstractButton(parent)
    , session_(session)
    , startGrip_(new MaskGrip(this, true))
    , endGrip_(new MaskGrip(this, false))
{
    // Grips show only on the selected block.
    startGrip_->hide();
    endGrip_->hide();
    connect(this, &QAbstractButton::clicked, this, [this] {
        const CoverRegion cover = cover_;
        session_.selectCover(cover.id);
        const double position = session_.position();
        if (position < cover.start || position >= cover.end)
            session_.seek(cover.start);
    });
}

void TimelineMaskBlock::setCover(const CoverRegion& cover, const QString& title, double secondsPerPoint,
                                 const MaskBlocks::Range& shown, bool selected)
{
    cover_ = cover;
    secondsPerPoint_ = secondsPerPoint;
    setAccessibleName(title);
    setText(title);
    dots_ = MaskBlocks::dots(cover.effectiveKeyframes(), shown, secondsPerPoint);
    // A new width places the grips on resizing; a zoom step moves hundreds of blocks.
    if (std::exchange(selected_, selected) != selected)
        placeGrips();
    update();
}

void TimelineMaskBlock::resizeEvent(QResizeEvent*)
{
    placeGrips();
}

void TimelineMaskBlock::placeGrips()
{
    const int grip = int(std::lround(MaskBlocks::gripWidth(width())));
    startGrip_->setGeometry(0, 0, grip, height());
    endGrip_->setGeometry(width() - grip, 0, grip, height());
    startGrip_->setVisible(selected_);
    endGrip_->setVisible(selected_);
    startGrip_->raise();
    endGrip_->raise();
}

void TimelineMaskBlock::dragEdge(bool start, double translation, bool ended)
{
    session_.dragCoverEdge(cover_.id, start, secondsPerPoint_ * translation, ended);
}

QList<QAction*> TimelineMaskBlock::menuActions()
{
    const Uuid id = cover_.id;
    auto* correct = new QAction(tr("Keyframe am Abspielkopf korrigieren"), this);
    correct->setEnabled(canCorrectCoverKeyframe(cover_, session_.position()));
    connect(correct, &QAction::triggered, this, [this, id] { correctCoverKeyframe(session_, id); });
    const QList<MaskKeyframe> keyframes = cover_.effectiveKeyframes();
    auto* previous = new QAction(tr("Voriges Keyframe"), this);
    connect(previous, &QAction::triggered, this, [this, keyframes] {
        if (const std::optional<double> time = MaskBlocks::previousKeyframe(keyframes, session_.position()))
            session_.seek(*time);
    });
    auto* next = new QAction(tr("Nächstes Keyframe"), this);
    connect(next, &QAction::triggered, this, [this, keyframes] {
        if (const std::optional<double> time = MaskBlocks::nextKeyframe(keyframes, session_.position()))
            session_.seek(*time);
    });
    auto* remove = new QAction(tr("Maske löschen"), this);
    connect(remove, &QAction::triggered, this, [this, id] { session_.deleteCover(id); });
    return {correct, previous, next, remove};
}

void TimelineMaskBlock::contextMenuEvent(QContextMenuEvent* event)
{
    const QList<QAction*> actions = menuActions();
    QMenu menu;
    menu.addActions(actions);
    menu.exec(event->globalPos());
    qDeleteAll(actions);
}

// The keyframe dots are drawn here, not by a widget of their own: a lane of
// hundreds of masks paints on every zoom step.
void TimelineMaskBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = Theme::warning;
    fill.setAlphaF(selected_ ? 0.95f : 0.52f);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    if (width() > MaskBlocks::titleMinimumWidth) {
        QFont font = Theme::TypeScale::caption.font();
        font.setPixelSize(11);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0, int(0.85 * 255)));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        painter.setPen(Qt::NoPen);
    }
    for (const MaskBlocks::Dot& dot : std::as_const(dots_)) {
        painter.setBrush(dot.uncertain ? QColor(Qt::yellow) : QColor(Qt::white));
        painter.drawEllipse(QRectF(dot.x, height() - 6, 3, 3));
    }
}

TimelineMasksLane::TimelineMasksLane(CoverFacet session, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, schedule);
    session_.onDurationChanged(this, schedule);
    session_.onCoverDragChanged(this, schedule);
    session_.onSelectedCoverIDChanged(this, schedule);
    sync();
}

void TimelineMasksLane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLaneBackground(painter, QRectF(rect()));
}

void TimelineMasksLane::resizeEvent(QResizeEvent*)
{
    sync();
}

void TimelineMasksLane::sync()
{
    scheduler_.clear();
    const double duration = std::max(session_.duration(), 0.001);
    const double secondsPerPoint = duration / std::max(double(width()), 1.0);
    QHash<Uuid, TimelineMaskBlock*> kept;
    TimelineMaskBlock* selected = nullptr;
    for (const auto& [index, cover] : numberedCovers(session_.project().covers)) {
        const std::optional<MaskBlocks::Range> range = MaskBlocks::shownRange(cover, session_.coverDrag(), duration);
        if (!range || kept.contains(cover.id))
            continue;
        TimelineMaskBlock* block = blocks_.take(cover.id);
        if (!block)
            block = new TimelineMaskBlock(session_, this);
        const bool isSelected = session_.selectedCoverID() == cover.id;
        block->setGeometry(int(std::lround(MaskBlocks::blockX(*range, width(), duration))), 0,
                           int(std::lround(MaskBlocks::blockWidth(*range, width(), duration))), height());
        block->setCover(cover, MaskBlocks::title(index), secondsPerPoint, *range, isSelected);
        block->show();
        if (isSelected)
            selected = block;
        kept.insert(cover.id, block);
    }
    qDeleteAll(blocks_);
    blocks_ = std::move(kept);
    if (selected)
        selected->raise();
}

} // namespace vido

#include "moc_TimelineMasksLane.cpp"

#include "annotations/ui/AnnotationLane.h"

#include "annotations/session/AnnotationSession.h"
#include "annotations/ui/AnnotationLaneBlockView.h"
#include "ui/theme/Theme.h"

#include <QAction>
#include <QPainter>
#include <QPushButton>

namespace vido {

namespace {

constexpr int blockHeight = 20;

} // namespace

AnnotationLane::AnnotationLane(AnnotationFacet session, QWidget* parent)
    : TimelineLaneView(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, schedule);
    session_.onSelectedAnnotationIDsChanged(this, schedule);
    session_.onDurationChanged(this, schedule);
}

void AnnotationLane::setLaneGeometry(double contentWidth, double duration, double)
{
    width_ = contentWidth;
    duration_ = duration;
    scheduler_.schedule();
}

QList<AnnotationLaneBlockView*> AnnotationLane::blocks() const
{
    QList<AnnotationLaneBlockView*> list;
    for (const Uuid& id : order_)
        list.append(blocks_.value(id));
    return list;
}

void AnnotationLane::sync()
{
    scheduler_.clear();
    const QList<AnnotationLaneBlock> laid = annotationLaneBlocks(
        resolvedAnnotations(session_), annotationTiming(session_), session_.selectedAnnotationIDs(), width_, duration_);
    QHash<Uuid, AnnotationLaneBlockView*> kept;
    order_.clear();
    const int y = std::max(0, (height() - blockHeight) / 2);
    for (const AnnotationLaneBlock& block : laid) {
        AnnotationLaneBlockView* view = blocks_.take(block.id);
        if (!view) {
            view = new AnnotationLaneBlockView(session_, block.id, this);
            view->addActions(annotationBlockActions(session_, block.id, view));
            view->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
        view->setGeometry(int(std::round(block.x)), y, int(std::round(block.width)), blockHeight);
        view->setBlock(block, width_, duration_);
        view->raise(); // later blocks lie over earlier ones
        kept.insert(block.id, view);
        order_.append(block.id);
    }
    qDeleteAll(blocks_);
    blocks_ = std::move(kept);
}

void AnnotationLane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::surface);
    painter.drawRoundedRect(QRectF(rect()), Theme::Radius::five, Theme::Radius::five);
}

QList<QAction*> annotationBlockActions(AnnotationFacet session, const Uuid& id, QObject* parent)
{
    auto* edit = new QAction(QObject::tr("Anmerkungen bearbeiten"), parent);
    QObject::connect(edit, &QAction::triggered, parent, [session, id] {
        selectAnnotation(session, id, false);
        session.setShowingAnnotationInspector(true);
    });
    auto* duplicate = new QAction(QObject::tr("Duplizieren"), parent);
    QObject::connect(duplicate, &QAction::triggered, parent, [session, id] {
        selectAnnotation(session, id, false);
        pasteAnnotations(session, true);
    });
    auto* remove = new QAction(QObject::tr("Löschen"), parent);
    QObject::connect(remove, &QAction::triggered, parent, [session, id] {
        selectAnnotation(session, id, false);
        deleteSelectedAnnotations(session);
    });
    return {edit, duplicate, remove};
}

} // namespace vido

#include "moc_AnnotationLane.cpp"

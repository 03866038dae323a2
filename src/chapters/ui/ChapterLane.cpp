#include "chapters/ui/ChapterLane.h"

#include "chapters/ChapterGenerator.h"
#include "chapters/session/ChapterEditing.h"
#include "chapters/ui/ChapterLaneGeometry.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/PaintedItemsAccessibility.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace vido {

namespace {

constexpr double radius = 4;
constexpr double padding = 5;
constexpr int symbolSize = 10;

using namespace ChapterLaneGeometry;

} // namespace

ChapterLane::ChapterLane(ChapterFacet session, QWidget* parent)
    : TimelineLaneView(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    installPaintedItemsAccessibility();
    // Assistive technology may have asked for the lane while it was a plain widget.
    renewAccessibleInterface(this);
    setFont(Theme::TypeScale::micro.font());
    session_.onProjectChanged(this, [this] { scheduler_.schedule(); });
    sync();
}

void ChapterLane::setLaneGeometry(double contentWidth, double duration, double)
{
    width_ = contentWidth;
    duration_ = duration;
    update();
}

void ChapterLane::sync()
{
    scheduler_.clear();
    const EditingProject& project = session_.project();
    const QHash<Uuid, double> starts = wordStarts(project);
    flags_.clear();
    for (const ChapterMarker& marker : project.chapters ? project.chapters->markers : QList<ChapterMarker>{}) {
        const auto start = starts.constFind(marker.wordID);
        if (start != starts.cend())
            flags_.append({marker, *start});
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    update();
}

double ChapterLane::flagLeft(qsizetype index) const
{
    const double dx = dragging_ && pressed_ == index ? dx_ : 0;
    return flagOffset(width_, flags_[index].time, duration_, dx);
}

QRectF ChapterLane::flagRect(qsizetype index) const
{
    const double content = padding + symbolSize + 3 + fontMetrics().horizontalAdvance(flags_[index].marker.title) + padding;
    return {flagLeft(index), 1, std::min(content, flagWidth), std::max(height() - 2.0, 0.0)};
}

void ChapterLane::seekToFlag(qsizetype index)
{
    session_.seek(flags_[index].time);
}

QList<PaintedItems::Item> ChapterLane::accessibleItems() const
{
    QList<Item> items;
    for (qsizetype i = 0; i < flags_.size(); ++i)
        items.append({flags_[i].marker.id.toString(), QAccessible::Button, flags_[i].marker.title, {},
                      flagRect(i).toAlignedRect(), true});
    return items;
}

void ChapterLane::pressItem(const QString& key)
{
    for (qsizetype i = 0; i < flags_.size(); ++i)
        if (flags_[i].marker.id.toString() == key)
            return seekToFlag(i);
}

std::optional<qsizetype> ChapterLane::flagAt(const QPointF& point) const
{
    // Later flags are drawn over earlier ones.
    for (qsizetype i = flags_.size() - 1; i >= 0; --i)
        if (flagRect(i).contains(point))
            return i;
    return std::nullopt;
}

bool ChapterLane::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto index = flagAt(help->pos()))
            QToolTip::showText(help->globalPos(), flags_[*index].marker.title, this);
        else
            QToolTip::hideText();
        return true;
    }
    return TimelineLaneView::event(event);
}

void ChapterLane::paintEvent(QPaintEvent* event)
{
    // An hour at a fine scale is far wider than the view: only flags in the dirty strip are laid out.
    const double dirtyLeft = event->rect().left() - flagWidth;
    const double dirtyRight = event->rect().right() + 1.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::elevated);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const QPixmap symbol = symbolPixmap(QStringLiteral("bookmark.fill"), symbolSize, Theme::onAccent, devicePixelRatioF());
    for (qsizetype i = 0; i < flags_.size(); ++i) {
        if (const double left = flagLeft(i); left <= dirtyLeft || left >= dirtyRight)
            continue;
        const QRectF box = flagRect(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::accent);
        painter.drawRoundedRect(box, radius, radius);
        painter.drawPixmap(QPointF(box.left() + padding, box.center().y() - symbolSize / 2.0), symbol);
        const QRectF text = box.adjusted(padding + symbolSize + 3, 0, -padding, 0);
        painter.setPen(Theme::onAccent);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(flags_[i].marker.title, Qt::ElideRight, int(text.width())));
    }
}

void ChapterLane::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? flagAt(event->position()) : std::nullopt;
    pressAt_ = event->position();
    dragging_ = false;
    dx_ = 0;
    if (!pressed_)
        TimelineLaneView::mousePressEvent(event);
}

void ChapterLane::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return TimelineLaneView::mouseMoveEvent(event);
    const QPointF moved = event->position() - pressAt_;
    if (!dragging_ && std::hypot(moved.x(), moved.y()) < dragThreshold)
        return;
    dragging_ = true;
    dx_ = moved.x();
    update();
}

void ChapterLane::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_)
        return TimelineLaneView::mouseReleaseEvent(event);
    const Flag flag = flags_[*pressed_];
    const bool dragged = dragging_;
    const double dx = event->position().x() - pressAt_.x();
    pressed_.reset();
    dragging_ = false;
    dx_ = 0;
    update();
    if (dragged)
        editChapterMarker(session_, flag.marker.id, dragTime(flag.time, duration_, dx, width_), std::nullopt);
    else
        session_.seek(flag.time);
}

void ChapterLane::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    if (const auto index = flagAt(event->pos()))
        menu.addActions(chapterFlagActions(session_, flags_[*index].marker, this));
    else
        menu.addActions(chapterLaneActions(session_, &menu));
    menu.exec(event->globalPos());
}

QList<QAction*> chapterFlagActions(ChapterFacet session, const ChapterMarker& marker, QWidget* parent)
{
    auto* rename = new QAction(QObject::tr("Umbenennen …"), parent);
    QObject::connect(rename, &QAction::triggered, parent,
                     [session, marker, parent] { renameChapter(session, marker, parent); });
    auto* remove = new QAction(QObject::tr("Löschen"), parent);
    QObject::connect(remove, &QAction::triggered, parent, [session, id = marker.id] { deleteChapterMarker(session, id); });
    return {rename, remove};
}

QList<QAction*> chapterLaneActions(ChapterFacet session, QObject* parent)
{
    auto* add = new QAction(QObject::tr("Kapitel am Abspielkopf hinzufügen"), parent);
    QObject::connect(add, &QAction::triggered, parent, [session] { addChapterAtPlayhead(session); });
    return {add};
}

QDialog* renameChapter(ChapterFacet session, const ChapterMarker& marker, QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(QObject::tr("Kapitel umbenennen"));
    auto* title = new QLineEdit(marker.title, dialog);
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QObject::tr("Speichern"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QObject::tr("Abbrechen"), QDialogButtonBox::RejectRole);
    auto* layout = new QFormLayout(dialog);
    layout->addRow(QObject::tr("Titel"), title);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The chapter is one of the movie it was opened on.
    session.onUrlChanged(dialog, [dialog] { dialog->reject(); });
    QObject::connect(dialog, &QDialog::accepted, dialog, [session, title, id = marker.id] {
        const QString cleaned = ChapterGenerator::clean(title->text(), 100);
        if (!cleaned.isEmpty())
            editChapterMarker(session, id, std::nullopt, cleaned);
    });
    dialog->open();
    return dialog;
}

} // namespace vido

#include "moc_ChapterLane.cpp"

#include "guides/ui/GuideCardList.h"

#include "guides/ui/GuideCard.h"
#include "ui/kit/CachedScrollBar.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace vido {

namespace {

constexpr int margin = 4;
constexpr int spacing = 14;
// Before any card is measured.
constexpr int firstEstimate = 220;

} // namespace

GuideCardList::GuideCardList(MakeCard makeCard, QWidget* parent)
    : QAbstractScrollArea(parent)
    , makeCard_(std::move(makeCard))
    , introduction_(wrappedLabel({}, Theme::TypeScale::body, Theme::textSecondary, viewport()))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, this));
    verticalScrollBar()->setSingleStep(40);
    // The pointer over a card at rest reaches the viewport, which wakes it.
    viewport()->setMouseTracking(true);
    // The pictures of the cards at rest are opaque: only what lies outside
    // them is filled, in paintEvent.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    introduction_->hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if ((old && viewport()->isAncestorOf(old)) || (now && viewport()->isAncestorOf(now)))
            focusChanged(now);
    });
}

void GuideCardList::setIntroduction(const QString& text)
{
    if (introduction_->text() == text)
        return;
    introduction_->setText(text);
    introduction_->setVisible(!text.isEmpty());
    topsValid_ = false;
    layoutCards();
}

void GuideCardList::setRows(const QList<GuideRow>& rows, const QList<GuideContent::Part>& parts)
{
    rows_ = rows;
    parts_ = parts;
    indexOf_.clear();
    for (qsizetype i = 0; i < rows_.size(); ++i)
        indexOf_.insert(rows_[i].id, i);
    shown_.clear();
    topsValid_ = false;
    layoutCards();
}

QList<GuideCard*> GuideCardList::cards() const
{
    QList<GuideCard*> result;
    for (const GuideRow& row : rows_)
        if (GuideCard* card = cards_.value(row.id))
            result.append(card);
    return result;
}

bool GuideCardList::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    // A card whose content changed asks its parent, the viewport, for room.
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        layoutCards();
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (pointerEvent(static_cast<QMouseEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void GuideCardList::paintEvent(QPaintEvent* event)
{
    // One picture per card at rest: painting their controls one by one
    // cost more than the rest of a scrolled frame. Until the first frame is
    // shown the cards paint themselves.
    if (!ahead_) {
        ahead_ = true;
        QMetaObject::invokeMethod(this, &GuideCardList::settleAfterFirstFrame, Qt::QueuedConnection);
    }
    QPainter painter(viewport());
    const QColor behind = viewport()->palette().color(viewport()->backgroundRole());
    QRegion open = event->region();
    for (GuideCard* card : std::as_const(cards_)) {
        if (!card->resting() || card->isHidden() || !event->region().intersects(card->geometry()))
            continue;
        painter.drawPixmap(card->pos(), card->still(behind));
        open -= card->geometry();
    }
    for (const QRect& area : open)
        painter.fillRect(area, behind);
}

bool GuideCardList::pointerEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->type() != QEvent::MouseButtonRelease) {
        for (GuideCard* card : std::as_const(cards_)) {
            if (!card->resting() || card->isHidden() || !card->geometry().contains(at))
                continue;
            card->wake();
            if (event->type() != QEvent::MouseMove) {
                pressed_ = viewport()->childAt(at);
                // A handed-on press is not the window system's: it gives no focus by itself.
                for (QWidget* w = pressed_; w && w != viewport(); w = w->parentWidget())
                    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                        w->setFocus(Qt::MouseFocusReason);
                        break;
                    }
            }
            break;
        }
    }
    if (!pressed_)
        return false;
    QMouseEvent forwarded(event->type(), pressed_->mapFrom(viewport(), event->position()), event->scenePosition(),
                          event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(pressed_, &forwarded);
    if (event->type() == QEvent::MouseButtonRelease)
        pressed_ = nullptr;
    return true;
}

void GuideCardList::scrollContentsBy(int, int) { layoutCards(); }

void GuideCardList::settleAfterFirstFrame()
{
    // The first frame draws its cards directly, without pictures to make
    // first; the cards out of view come now.
    for (GuideCard* card : std::as_const(cards_))
        card->allowRest();
    layoutCards();
}

int GuideCardList::heightOf(const Uuid& row) const
{
    return heights_.value(row, estimate_ > 0 ? estimate_ : firstEstimate);
}

bool GuideCardList::holdsFocus(const GuideCard* card) const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && card->isAncestorOf(focus);
}

GuideCard* GuideCardList::cardFor(qsizetype index)
{
    const GuideRow& row = rows_[index];
    GuideCard*& card = cards_[row.id];
    if (!card) {
        card = spare_.isEmpty() ? makeCard_(viewport()) : spare_.takeLast();
        if (ahead_)
            card->allowRest();
    }
    if (!shown_.contains(row.id) && index < parts_.size()) {
        card->display(rows_, index, parts_[index]);
        shown_.insert(row.id);
    }
    return card;
}

void GuideCardList::measureTops(int firstTop)
{
    tops_.resize(rows_.size());
    int y = firstTop;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        tops_[i] = y;
        y += heightOf(rows_[i].id) + spacing;
    }
    total_ = rows_.isEmpty() ? firstTop : y - spacing + margin;
    topsValid_ = true;
}

void GuideCardList::layoutCards()
{
    if (laying_)
        return;
    const QScopedValueRollback guard(laying_, true);
    const int width = std::max(0, viewport()->width() - 2 * margin);
    if (width != width_) {
        heights_.clear();
        width_ = width;
        topsValid_ = false;
    }
    const int view = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    const int introduction = introduction_->isHidden() ? 0 : introduction_->heightForWidth(width) + spacing;
    const int firstTop = margin + introduction;
    if (!tops_.isEmpty() && tops_.first() != firstTop)
        topsValid_ = false;

    // Measuring may change heights, and so which rows are near: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        if (!topsValid_)
            measureTops(firstTop);
        bar->setRange(0, std::max(0, total_ - view));
        bar->setPageStep(view);
        const int reach = ahead_ ? view / 2 : 0;
        const int from = bar->value() - reach;
        const int to = bar->value() + view + reach;
        // The rows from `first` to before `last` reach into the span.
        qsizetype first = std::max<qsizetype>(0, std::upper_bound(tops_.cbegin(), tops_.cend(), from) - tops_.cbegin() - 1);
        while (first < rows_.size() && tops_[first] + heightOf(rows_[first].id) <= from)
            ++first;
        const qsizetype last = std::max(first, qsizetype(std::lower_bound(tops_.cbegin(), tops_.cend(), to) - tops_.cbegin()));

        for (auto it = cards_.begin(); it != cards_.end();) {
            const qsizetype index = indexOf_.value(it.key(), -1);
            if ((index >= first && index < last) || (index >= 0 && holdsFocus(*it))) {
                ++it;
                continue;
            }
            uncover(*it);
            (*it)->hide();
            spare_.append(*it);
            shown_.remove(it.key());
            it = cards_.erase(it);
        }
        QList<qsizetype> made;
        for (auto it = cards_.cbegin(); it != cards_.cend(); ++it)
            if (const qsizetype index = indexOf_.value(it.key()); index < first || index >= last)
                made.append(index);
        for (qsizetype i = first; i < last; ++i)
            made.append(i);
        bool measured = false;
        for (const qsizetype index : std::as_const(made)) {
            GuideCard* card = cardFor(index);
            const Uuid& row = rows_[index].id;
            const int height = card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
            if (heights_.value(row, -1) != height) {
                heights_.insert(row, height);
                measured = true;
                topsValid_ = false;
                if (estimate_ == 0)
                    estimate_ = height;
            }
        }
        if (!measured)
            break;
    }
    if (!topsValid_)
        measureTops(firstTop);
    introduction_->setGeometry(margin, margin - bar->value(), width, std::max(0, introduction - spacing));
    placeCards();
}

void GuideCardList::placeCards()
{
    QList<std::pair<qsizetype, GuideCard*>> placed;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it)
        placed.append({indexOf_.value(it.key()), *it});
    std::sort(placed.begin(), placed.end());
    QList<GuideCard*> order;
    for (const auto& [index, card] : placed) {
        const QRect place(margin, tops_[index] - verticalScrollBar()->value(), width_, heightOf(rows_[index].id));
        if (card->geometry() != place)
            uncover(card);
        card->setGeometry(place);
        card->show();
        order.append(card);
    }
    if (order == chained_)
        return;
    // Tab goes through the cards in the rows' order, not in the order they were made.
    chained_ = order;
    QWidget* previous = nullptr;
    for (GuideCard* card : order) {
        for (QWidget* control : card->focusChain()) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

void GuideCardList::uncover(const GuideCard* card)
{
    // Masked, the card leaves what lies under it to this list's own paint,
    // which nothing asks for when it moves, shrinks or hides.
    if (card->resting() && card->isVisible())
        viewport()->update(card->geometry());
}

void GuideCardList::focusChanged(QWidget* now)
{
    // A control reached by Tab scrolls into view; a card kept for the focus may go.
    if (now && viewport()->isAncestorOf(now)) {
        const QRect area(now->mapTo(viewport(), QPoint(0, 0)), now->size());
        QScrollBar* bar = verticalScrollBar();
        if (area.top() < 0)
            bar->setValue(bar->value() + area.top() - margin);
        else if (area.bottom() > viewport()->height())
            bar->setValue(bar->value() + area.bottom() - viewport()->height() + margin);
    }
    layoutCards();
}

} // namespace vido

#include "moc_GuideCardList.cpp"

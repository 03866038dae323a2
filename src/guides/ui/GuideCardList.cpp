#include "guides/ui/GuideCardList.h"

#include "guides/ui/GuideCard.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>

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
    verticalScrollBar()->setSingleStep(40);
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
    layoutCards();
}

void GuideCardList::setRows(const QList<GuideRow>& rows, const QList<GuideContent::Part>& parts)
{
    rows_ = rows;
    parts_ = parts;
    ids_.clear();
    for (const GuideRow& row : rows_)
        ids_.insert(row.id);
    shown_.clear();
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
    // A card whose content changed asks its parent, the viewport, for room.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        layoutCards();
    return QAbstractScrollArea::viewportEvent(event);
}

void GuideCardList::scrollContentsBy(int, int) { layoutCards(); }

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
    if (!card)
        card = spare_.isEmpty() ? makeCard_(viewport()) : spare_.takeLast();
    if (!shown_.contains(row.id) && index < parts_.size()) {
        card->display(rows_, index, parts_[index]);
        shown_.insert(row.id);
    }
    return card;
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
    }
    const int view = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    const int introduction = introduction_->isHidden() ? 0 : introduction_->heightForWidth(width) + spacing;
    const int firstTop = margin + introduction;

    QList<int> tops(rows_.size());
    // Measuring may change heights, and so which rows are near: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        int y = firstTop;
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            tops[i] = y;
            y += heightOf(rows_[i].id) + spacing;
        }
        const int total = rows_.isEmpty() ? firstTop : y - spacing + margin;
        bar->setRange(0, std::max(0, total - view));
        bar->setPageStep(view);
        const int from = bar->value() - view / 2;
        const int to = bar->value() + view + view / 2;

        QSet<Uuid> near;
        for (qsizetype i = 0; i < rows_.size(); ++i)
            if (tops[i] < to && tops[i] + heightOf(rows_[i].id) > from)
                near.insert(rows_[i].id);
        for (auto it = cards_.begin(); it != cards_.end();) {
            if (near.contains(it.key()) || (ids_.contains(it.key()) && holdsFocus(*it))) {
                ++it;
                continue;
            }
            (*it)->hide();
            spare_.append(*it);
            shown_.remove(it.key());
            it = cards_.erase(it);
        }
        bool measured = false;
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            if (!cards_.contains(rows_[i].id) && !near.contains(rows_[i].id))
                continue;
            GuideCard* card = cardFor(i);
            const int height = card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
            if (heights_.value(rows_[i].id, -1) != height) {
                heights_.insert(rows_[i].id, height);
                measured = true;
                if (estimate_ == 0)
                    estimate_ = height;
            }
        }
        if (!measured)
            break;
    }
    introduction_->setGeometry(margin, margin - bar->value(), width, std::max(0, introduction - spacing));
    placeCards(tops);
}

void GuideCardList::placeCards(const QList<int>& tops)
{
    QList<GuideCard*> order;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        GuideCard* card = cards_.value(rows_[i].id);
        if (!card)
            continue;
        card->setGeometry(margin, tops[i] - verticalScrollBar()->value(), width_, heightOf(rows_[i].id));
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

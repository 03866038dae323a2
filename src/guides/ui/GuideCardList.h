#pragma once

#include "guides/GuideContent.h"
#include "guides/types/GuideDocument.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <functional>

class QLabel;
class QMouseEvent;

namespace vido {

class GuideCard;

// The sheet's scrolled column: the introduction, then a card per row. Only
// the rows within half a view's height of the visible span have cards (until
// the first frame is painted, only the visible ones, which rest only after it,
// so the sheet shows sooner); the others keep their last measured height (or
// that of the first card measured).
// Cards leaving that span are given to the rows coming into it. A card
// holding the focus stays until the focus leaves it. Cards at rest are drawn
// here from their pictures; the pointer over one wakes it, and a press that
// wakes it goes on to the control beneath, with its moves and release.
class GuideCardList : public QAbstractScrollArea {
    Q_OBJECT
public:
    using MakeCard = std::function<GuideCard*(QWidget* parent)>;

    explicit GuideCardList(MakeCard makeCard, QWidget* parent = nullptr);

    void setIntroduction(const QString& text);
    // The rows with their parts of the content, in the same order.
    void setRows(const QList<GuideRow>& rows, const QList<GuideContent::Part>& parts);
    // The cards made for rows now, in the rows' order.
    QList<GuideCard*> cards() const;

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void layoutCards();
    // The rows' tops and the column's height, from the heights known now.
    void measureTops(int firstTop);
    void placeCards();
    // Lets the cards rest and makes those above and below the view.
    void settleAfterFirstFrame();
    // The card of row `index`, made or reused, showing it.
    GuideCard* cardFor(qsizetype index);
    int heightOf(const Uuid& row) const;
    bool holdsFocus(const GuideCard* card) const;
    // Has the list paint again where a card at rest is, before it moves or hides.
    void uncover(const GuideCard* card);
    void focusChanged(QWidget* now);
    // Wakes a card at rest under the pointer and hands a press on it on.
    bool pointerEvent(QMouseEvent* event);

    MakeCard makeCard_;
    QLabel* introduction_;
    QList<GuideRow> rows_;
    QList<GuideContent::Part> parts_;
    QHash<Uuid, qsizetype> indexOf_;
    QHash<Uuid, GuideCard*> cards_;
    // Rows whose card shows what setRows gave last.
    QSet<Uuid> shown_;
    QList<GuideCard*> spare_;
    QList<GuideCard*> chained_;
    QHash<Uuid, int> heights_;
    // Each row's top, valid while `topsValid_`, and the column's height.
    QList<int> tops_;
    int total_ = 0;
    bool topsValid_ = false;
    int width_ = 0;
    int estimate_ = 0;
    bool laying_ = false;
    // Whether cards are made for the half views above and below.
    bool ahead_ = false;
    QPointer<QWidget> pressed_;
};

} // namespace vido

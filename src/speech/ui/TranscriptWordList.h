#pragma once

#include "ui/kit/PaintedItemsAccessibility.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QRectF>
#include <QTimer>
#include <optional>
#include <utility>

namespace vido {

class EditorTranscript;

// The transcript as running text of word chips, 22 words to a block, each
// block wrapped on its own and followed by a divider. Only blocks near the
// view are measured and laid out; the others hold an estimated height until
// they come near. A playhead move repaints the old and the new current chip.
// Assistive technology sees the chips of the blocks near the view as
// buttons named by their words; pressing one clicks it.
class TranscriptWordList : public QAbstractScrollArea, public PaintedItems {
    Q_OBJECT
public:
    explicit TranscriptWordList(EditorTranscript& transcript, QWidget* parent = nullptr);

    // The chip of word `index` in viewport coordinates; empty while its block is unmeasured.
    QRectF chipRect(qsizetype index) const;
    // Scrolls so that the word's block sits in the middle of the view.
    void centreBlockOf(qsizetype index);
    // Blocks laid out so far (for the tests).
    int measuredBlocks() const;

    QList<Item> accessibleItems() const override;
    void pressItem(const QString& key) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Block {
        double top = 0;
        double height = 0;
        bool measured = false;
        QList<QRectF> chips; // relative to the block's top-left
    };
    void rebuild();
    void measureNear(double from, double to);
    void measure(qsizetype block);
    void updateRange();
    double chipHeight() const;
    std::optional<qsizetype> wordAt(const QPoint& point);
    void playheadMoved();
    QRectF chipInViewport(qsizetype index) const;
    // The scrolled span, a view's height either side: what painting measures.
    std::pair<double, double> nearRange() const;

    EditorTranscript& transcript_;
    QList<QString> texts_;
    QList<Block> blocks_;
    double width_ = 0;
    std::optional<qsizetype> current_;
    QTimer click_;
    std::optional<qsizetype> pending_;
};

} // namespace vido

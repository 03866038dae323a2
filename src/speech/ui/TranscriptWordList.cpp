#include "speech/ui/TranscriptWordList.h"

#include "speech/session/TranscriptFacet.h"
#include "speech/transcript/EditorTranscript.h"
#include "speech/transcript/TranscriptWordLayout.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/theme/Theme.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double rowGap = 9; // above and below each divider
constexpr double paddingX = 3;
constexpr double paddingY = 2;
constexpr double chipRadius = 4;
constexpr double currentOpacity = 0.3;
constexpr int blockSize = EditorTranscript::blockSize;

QFont chipFont() { return Theme::TypeScale::body.font(); }

} // namespace

TranscriptWordList::TranscriptWordList(EditorTranscript& transcript, QWidget* parent)
    : QAbstractScrollArea(parent)
    , transcript_(transcript)
{
    setAccessibleName(tr("Wörter"));
    installPaintedItemsAccessibility();
    // Assistive technology may have asked for the list while it was a plain scroll area.
    renewAccessibleInterface(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setMouseTracking(false);
    click_.setSingleShot(true);
    connect(&click_, &QTimer::timeout, this, [this] {
        if (!pending_)
            return;
        const qsizetype index = *pending_;
        pending_.reset();
        transcript_.tapWord(index, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    const TranscriptFacet session = transcript_.session();
    session.onProjectChanged(this, [this] {
        QList<QString> texts;
        for (const TranscriptWord& word : transcript_.words())
            texts.append(word.text());
        if (texts != texts_)
            rebuild();
        else
            viewport()->update();
    });
    session.onPositionChanged(this, [this] { playheadMoved(); });
    connect(&transcript_, &EditorTranscript::changed, this, [this] {
        viewport()->update();
        if (QAccessible::isActive()) {
            QAccessibleEvent chosen(this, QAccessible::SelectionWithin);
            QAccessible::updateAccessibility(&chosen);
        }
    });
    connect(&transcript_, &EditorTranscript::reached, this, &TranscriptWordList::centreBlockOf);
    rebuild();
}

double TranscriptWordList::chipHeight() const { return QFontMetricsF(chipFont()).height() + 2 * paddingY; }

void TranscriptWordList::rebuild()
{
    texts_.clear();
    for (const TranscriptWord& word : transcript_.words())
        texts_.append(word.text());
    width_ = std::max(1, viewport()->width());
    blocks_.clear();
    const QFontMetricsF metrics(chipFont());
    const double average = metrics.averageCharWidth();
    const double line = chipHeight() + TranscriptWordLayout::gap;
    double top = 0;
    for (qsizetype first = 0; first < texts_.size(); first += blockSize) {
        // Unmeasured: the characters' average width filling whole lines.
        double length = 0;
        for (qsizetype i = first; i < std::min(first + blockSize, texts_.size()); ++i)
            length += texts_[i].size() * average + 2 * paddingX + TranscriptWordLayout::gap;
        Block block;
        block.top = top;
        block.height = std::ceil(length / width_) * line - TranscriptWordLayout::gap;
        blocks_.append(block);
        top += block.height + 2 * rowGap + 1;
    }
    current_.reset();
    updateRange();
    viewport()->update();
}

void TranscriptWordList::measure(qsizetype index)
{
    Block& block = blocks_[index];
    const QFontMetricsF metrics(chipFont());
    const double height = chipHeight();
    QList<QSizeF> sizes;
    const qsizetype first = index * blockSize;
    for (qsizetype i = first; i < std::min(first + blockSize, texts_.size()); ++i)
        sizes.append({metrics.horizontalAdvance(texts_[i]) + 2 * paddingX, height});
    const TranscriptWordLayout::Arrangement arranged = TranscriptWordLayout::arrange(sizes, width_);
    block.chips.clear();
    for (qsizetype i = 0; i < sizes.size(); ++i)
        block.chips.append(QRectF(arranged.positions[i], sizes[i]));
    const double change = arranged.size.height() - block.height;
    block.height = arranged.size.height();
    block.measured = true;
    if (change != 0)
        for (qsizetype later = index + 1; later < blocks_.size(); ++later)
            blocks_[later].top += change;
}

void TranscriptWordList::measureNear(double from, double to)
{
    bool changed = false;
    for (qsizetype i = 0; i < blocks_.size(); ++i) {
        const Block& block = blocks_[i];
        if (block.top > to)
            break;
        if (block.top + block.height + 2 * rowGap < from || block.measured)
            continue;
        measure(i);
        changed = true;
    }
    if (changed)
        updateRange();
}

void TranscriptWordList::updateRange()
{
    const double total = blocks_.isEmpty() ? 0 : blocks_.last().top + blocks_.last().height + rowGap;
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(total)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(int(chipHeight()));
}

int TranscriptWordList::measuredBlocks() const
{
    return int(std::count_if(blocks_.begin(), blocks_.end(), [](const Block& block) { return block.measured; }));
}

QRectF TranscriptWordList::chipInViewport(qsizetype index) const
{
    const qsizetype b = index / blockSize;
    if (index < 0 || b >= blocks_.size() || !blocks_[b].measured)
        return {};
    const QRectF chip = blocks_[b].chips.value(index % blockSize);
    return chip.translated(0, blocks_[b].top - verticalScrollBar()->value());
}

QRectF TranscriptWordList::chipRect(qsizetype index) const { return chipInViewport(index); }

void TranscriptWordList::centreBlockOf(qsizetype index)
{
    const qsizetype b = index / blockSize;
    if (b < 0 || b >= blocks_.size())
        return;
    measureNear(blocks_[b].top - viewport()->height(), blocks_[b].top + viewport()->height());
    const Block& block = blocks_[b];
    verticalScrollBar()->setValue(int(block.top + block.height / 2 - viewport()->height() / 2.0));
    viewport()->update();
}

std::pair<double, double> TranscriptWordList::nearRange() const
{
    const double scroll = verticalScrollBar()->value();
    const double height = viewport()->height();
    return {scroll - height, scroll + 2 * height};
}

QList<PaintedItems::Item> TranscriptWordList::accessibleItems() const
{
    QList<Item> items;
    if (!isVisible())
        return items;
    const auto [from, to] = nearRange();
    const QList<TranscriptWord> words = transcript_.words();
    const QPoint offset = viewport()->geometry().topLeft();
    for (qsizetype b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        if (block.top > to)
            break;
        if (!block.measured || block.top + block.height + 2 * rowGap < from)
            continue;
        for (qsizetype c = 0; c < block.chips.size() && b * blockSize + c < words.size(); ++c) {
            const TranscriptWord& word = words[b * blockSize + c];
            const QRect chip = chipInViewport(b * blockSize + c).toAlignedRect().translated(offset);
            const QString& text = texts_[b * blockSize + c];
            items.append({.key = word.id.toString(), .role = QAccessible::Button, .name = text, .description = {},
                          .rect = chip, .pressable = true, .selectable = true,
                          .selected = transcript_.selected().contains(word.id)});
        }
    }
    return items;
}

void TranscriptWordList::pressItem(const QString& key)
{
    const QList<TranscriptWord> words = transcript_.words();
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words[i].id.toString() == key)
            return transcript_.tapWord(i, false);
}

void TranscriptWordList::paintEvent(QPaintEvent*)
{
    const double scroll = verticalScrollBar()->value();
    const double height = viewport()->height();
    const auto [from, to] = nearRange();
    measureNear(from, to);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = chipFont();
    const QList<TranscriptWord> words = transcript_.words();
    for (qsizetype b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        const double top = block.top - scroll;
        if (top > height)
            break;
        if (top + block.height + rowGap < 0 || !block.measured)
            continue;
        for (qsizetype c = 0; c < block.chips.size(); ++c) {
            const qsizetype index = b * blockSize + c;
            if (index >= words.size())
                break;
            const QRectF chip = block.chips[c].translated(0, top);
            if (chip.bottom() < 0 || chip.top() > height)
                continue;
            const EditorTranscript::WordLook look = transcript_.look(words[index]);
            if (look.selected || look.current) {
                QColor fill = Theme::accent;
                if (!look.selected)
                    fill.setAlphaF(currentOpacity);
                QPainterPath shape;
                shape.addRoundedRect(chip, chipRadius, chipRadius);
                painter.fillPath(shape, fill);
            }
            font.setStrikeOut(look.cut);
            painter.setFont(font);
            painter.setPen(look.cut ? Theme::textSecondary : Theme::textPrimary);
            const QRectF text = chip.adjusted(paddingX, paddingY, -paddingX, -paddingY);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts_.value(index));
            if (look.uncertain) {
                const QFontMetricsF metrics(font);
                // On a pixel row's middle, so the line stays crisp.
                const double y = std::round(text.center().y() + (metrics.ascent() - metrics.descent()) / 2
                                            + metrics.underlinePos()) + 0.5;
                painter.setPen(QPen(Theme::textSecondary, std::max(1.0, metrics.lineWidth())));
                painter.drawLine(QPointF(text.left(), y), QPointF(text.right(), y));
            }
        }
        const double divider = std::round(top + block.height + rowGap) + 0.5;
        painter.setPen(QPen(Theme::border, 1));
        painter.drawLine(QPointF(0, divider), QPointF(viewport()->width(), divider));
    }
}

void TranscriptWordList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (std::max(1, viewport()->width()) != int(width_))
        rebuild();
    else
        updateRange();
}

void TranscriptWordList::scrollContentsBy(int, int) { viewport()->update(); }

std::optional<qsizetype> TranscriptWordList::wordAt(const QPoint& point)
{
    const double y = point.y() + verticalScrollBar()->value();
    for (qsizetype b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        if (y < block.top || y > block.top + block.height || !block.measured)
            continue;
        for (qsizetype c = 0; c < block.chips.size(); ++c)
            if (block.chips[c].contains(QPointF(point.x(), y - block.top)))
                return b * blockSize + c;
    }
    return std::nullopt;
}

void TranscriptWordList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A single click waits for a possible second one: a double click is recognised first.
    pending_ = wordAt(event->position().toPoint());
    if (pending_)
        click_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void TranscriptWordList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    click_.stop();
    pending_.reset();
    if (const std::optional<qsizetype> index = wordAt(event->position().toPoint()))
        transcript_.doubleClickWord(*index);
}

void TranscriptWordList::playheadMoved()
{
    const QList<TranscriptWord> words = transcript_.words();
    const double position = transcript_.session().position();
    // The last word starting at or before the playhead, if it still runs.
    const auto after = std::upper_bound(words.begin(), words.end(), position,
                                        [](double t, const TranscriptWord& word) { return t < word.span.start; });
    std::optional<qsizetype> now;
    if (after != words.begin() && transcript_.look(*(after - 1)).current)
        now = (after - 1) - words.begin();
    if (now == current_)
        return;
    for (const std::optional<qsizetype>& index : {current_, now})
        if (index)
            viewport()->update(chipInViewport(*index).toAlignedRect().adjusted(-1, -1, 1, 1));
    current_ = now;
}

} // namespace vido

#include "moc_TranscriptWordList.cpp"

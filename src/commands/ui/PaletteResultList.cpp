#include "commands/ui/PaletteResultList.h"

#include "ui/theme/Theme.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vido {

namespace {

constexpr int sidePadding = 10;
constexpr int shortcutMinWidth = 34;
constexpr double highlightRadius = 5;
constexpr double highlightOpacity = 0.26;

} // namespace

PaletteResultList::PaletteResultList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("paletteResults"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PaletteResultList::setResults(const QList<const EditorCommand*>& results, int highlighted)
{
    results_ = results;
    highlighted_ = highlighted;
    updateGeometry();
    resize(width(), sizeHint().height());
    update();
}

int PaletteResultList::viewHeight(qsizetype count)
{
    return int(std::min<qsizetype>(rowHeight * std::max<qsizetype>(count, 1) + 10, maxViewHeight));
}

QRect PaletteResultList::rowRect(int position, int width)
{
    return {padding, padding + position * (rowHeight + spacing), width - 2 * padding, rowHeight};
}

int PaletteResultList::rowAt(const QPoint& point) const
{
    const int y = point.y() - padding;
    if (y < 0 || point.x() < padding || point.x() >= width() - padding)
        return -1;
    const int position = y / (rowHeight + spacing);
    if (position >= results_.size() || y - position * (rowHeight + spacing) >= rowHeight)
        return -1;
    return position;
}

QSize PaletteResultList::sizeHint() const
{
    const int rows = int(results_.size());
    const int height = rows == 0 ? rowHeight + 2 * padding : 2 * padding + rows * rowHeight + (rows - 1) * spacing;
    return {width(), height};
}

QSize PaletteResultList::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void PaletteResultList::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (results_.isEmpty()) {
        painter.setFont(Theme::TypeScale::body.font());
        painter.setPen(Theme::textSecondary);
        painter.drawText(rect().adjusted(sidePadding + padding, padding, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QCoreApplication::translate("EditorCommandPalette", "Keine passenden Befehle"));
        return;
    }
    // Only the rows that reach into the exposed part.
    const QRect exposed = event->rect();
    const int first = std::max(0, (exposed.top() - padding) / (rowHeight + spacing));
    const int last = std::min(int(results_.size()) - 1, (exposed.bottom() - padding) / (rowHeight + spacing));
    const QFont titleFont = Theme::TypeScale::body.font();
    const QFont captionFont = Theme::TypeScale::caption.font();
    QFont monoFont = Theme::TypeScale::mono.font();
    monoFont.setPixelSize(captionFont.pixelSize());
    for (int position = first; position <= last; ++position) {
        const EditorCommand& command = *results_[position];
        const QRect row = rowRect(position, width());
        if (position == highlighted_) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(row), highlightRadius, highlightRadius);
            QColor fill = Theme::accent;
            fill.setAlphaF(float(highlightOpacity));
            painter.fillPath(shape, fill);
        }
        QRect content = row.adjusted(sidePadding, 0, -sidePadding, 0);
        if (!command.shortcut.isEmpty()) {
            painter.setFont(monoFont);
            const int width = std::max(shortcutMinWidth, painter.fontMetrics().horizontalAdvance(command.shortcut));
            const QRect frame(content.right() - width + 1, content.top(), width, content.height());
            painter.setPen(Theme::textSecondary);
            painter.drawText(frame, Qt::AlignRight | Qt::AlignVCenter, command.shortcut);
            content.setRight(frame.left() - sidePadding);
        }
        painter.setFont(captionFont);
        const QString category = command.category();
        const int categoryWidth = painter.fontMetrics().horizontalAdvance(category);
        painter.setPen(Theme::textSecondary);
        painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, category);
        content.setRight(content.right() - categoryWidth - sidePadding);
        painter.setFont(titleFont);
        painter.setPen(Theme::textPrimary);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(command.title, Qt::ElideRight, content.width()));
    }
}

void PaletteResultList::mousePressEvent(QMouseEvent* event)
{
    const int position = rowAt(event->position().toPoint());
    if (position >= 0 && clicked)
        clicked(*results_[position]);
    event->accept();
}

} // namespace vido

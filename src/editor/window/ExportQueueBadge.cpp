#include "editor/window/ExportQueueBadge.h"

#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace vido {

namespace {

constexpr int side = int(Theme::Editor::toolbarIconSize);

class BadgeAccessible : public QAccessibleWidget {
public:
    explicit BadgeAccessible(ExportQueueBadge* badge)
        : QAccessibleWidget(badge, QAccessible::Button)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return EditorToolbarRules::queueBadgeValue(static_cast<ExportQueueBadge*>(widget())->badge());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* badgeAccessible(const QString&, QObject* object)
{
    if (auto* badge = qobject_cast<ExportQueueBadge*>(object))
        return new BadgeAccessible(badge);
    return nullptr;
}

} // namespace

ExportQueueBadge::ExportQueueBadge(QWidget* parent)
    : QAbstractButton(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(badgeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("exportQueueBadge"));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Export-Warteschlange öffnen"));
    setAccessibleName(tr("Export-Warteschlange öffnen"));
}

QSize ExportQueueBadge::sizeHint() const { return {side, side}; }

void ExportQueueBadge::setBadge(const EditorToolbarRules::QueueBadge& badge)
{
    badge_ = badge;
    update();
}

void ExportQueueBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double line = Theme::Editor::selectedLineWidth;
    const QRectF circle = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.setBrush(Theme::canvas);
    painter.setPen(QPen(Theme::control, line));
    painter.drawEllipse(circle);
    // From twelve o'clock, clockwise.
    const double fraction = EditorToolbarRules::ringFraction(badge_.meanProgress);
    QPen ring(Theme::success, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(circle, 90 * 16, -int(std::lround(fraction * 360 * 16)));
    painter.setPen(Theme::textPrimary);
    painter.setFont(Theme::Editor::countFont.font());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(badge_.count));
}

} // namespace vido

#include "moc_ExportQueueBadge.cpp"

#include "ui/kit/AppStyle.h"

#include "ui/kit/ControlsAccessibility.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>

namespace vido {

namespace {

// Fusion with three mends: its menu divider is a shade of the shadow colour,
// which vanishes on a dark surface; a plain line (a frame shaped as a
// horizontal or vertical line) takes the text colour, bright white here: both
// take the theme's divider instead; and a tool button that opens its menu at
// once draws its arrow over the end of its text, having made no room for it.
class AppProxyStyle : public QProxyStyle {
public:
    AppProxyStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator
            && item->text.isEmpty()) {
            // Fusion's own margin and line, in the theme's colour.
            const int margin = 5;
            const qreal y = item->rect.center().y() + 0.5;
            painter->save();
            painter->setPen(QPen(Theme::divider, 1));
            painter->drawLine(QPointF(item->rect.left() + margin, y), QPointF(item->rect.right() - margin, y));
            painter->restore();
            return;
        }
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element == CE_ShapedFrame && frame
            && (frame->frameShape == QFrame::HLine || frame->frameShape == QFrame::VLine)) {
            painter->fillRect(lineRect(*frame), dividerOver(frame->palette.color(QPalette::Window)));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (type == CT_ToolButton && button && opensMenuAtOnce(*button))
            result.rwidth() += 2 * pixelMetric(PM_MenuButtonIndicator, option, widget);
        return result;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (control != CC_ToolButton || !button || !opensMenuAtOnce(*button)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The label keeps clear of the arrow's corner, as wide as the arrow on either side.
        const int indicator = pixelMetric(PM_MenuButtonIndicator, option, widget);
        QStyleOptionToolButton plain = *button;
        plain.features &= ~QStyleOptionToolButton::HasMenu;
        QProxyStyle::drawComplexControl(control, &plain, painter, widget);
        QStyleOptionToolButton arrow = *button;
        const QRect area = button->rect;
        arrow.rect = visualRect(button->direction, area,
                                QRect(area.right() - indicator, area.center().y() - (indicator - 4) / 2,
                                      indicator - 4, indicator - 4));
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }

private:
    // One hairline through the middle of the frame, along its shape.
    static QRect lineRect(const QStyleOptionFrame& frame)
    {
        const QRect& r = frame.rect;
        const int width = std::max(1, frame.lineWidth);
        if (frame.frameShape == QFrame::HLine)
            return {r.left(), r.center().y() - (width - 1) / 2, r.width(), width};
        return {r.center().x() - (width - 1) / 2, r.top(), width, r.height()};
    }

    // The theme's divider lightens a dark surface; the about panel follows
    // the system, and on a light one the line darkens it by the same share.
    static QColor dividerOver(const QColor& surface)
    {
        if (surface.lightnessF() < 0.5)
            return Theme::divider;
        return QColor(0, 0, 0, Theme::divider.alpha());
    }

    // A button of only an icon keeps the arrow on the icon's corner.
    static bool opensMenuAtOnce(const QStyleOptionToolButton& button)
    {
        return (button.features & QStyleOptionToolButton::HasMenu)
            && !(button.features & QStyleOptionToolButton::MenuButtonPopup) && !button.text.isEmpty()
            && (button.icon.isNull() || button.toolButtonStyle != Qt::ToolButtonIconOnly);
    }
};

} // namespace

QPalette darkPalette()
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const QColor& color) { p.setColor(role, color); };
    set(QPalette::Window, Theme::background);
    set(QPalette::WindowText, Theme::textPrimary);
    set(QPalette::Base, Theme::surface);
    set(QPalette::AlternateBase, Theme::raised);
    set(QPalette::Text, Theme::textPrimary);
    set(QPalette::PlaceholderText, Theme::textTertiary);
    set(QPalette::Button, Theme::control);
    set(QPalette::ButtonText, Theme::textPrimary);
    set(QPalette::BrightText, Theme::onAccent);
    set(QPalette::Highlight, Theme::accent);
    set(QPalette::HighlightedText, Theme::onAccent);
    set(QPalette::Link, Theme::Editor::accentLight);
    set(QPalette::ToolTipBase, Theme::elevated);
    set(QPalette::ToolTipText, Theme::textPrimary);
    set(QPalette::Light, Theme::elevated);
    set(QPalette::Midlight, Theme::raised);
    set(QPalette::Mid, Theme::control);
    set(QPalette::Dark, Theme::canvas);
    set(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Theme::textTertiary);
    p.setColor(QPalette::Disabled, QPalette::Text, Theme::textTertiary);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Theme::textTertiary);
    return p;
}

QPalette systemPalette() { return QApplication::style()->standardPalette(); }

void applyAppStyle(QApplication& app)
{
    installControlsAccessibility();
    app.setStyle(new AppProxyStyle);
    app.setPalette(darkPalette());
    app.setFont(Theme::TypeScale::body.font());
}

} // namespace vido

#include "ui/kit/AppStyle.h"

#include "ui/theme/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>

namespace vido {

namespace {

// Fusion with two mends: its menu divider is a shade of the shadow colour,
// which vanishes on a dark surface; and a tool button that opens its menu at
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
    app.setStyle(new AppProxyStyle);
    app.setPalette(darkPalette());
    app.setFont(Theme::TypeScale::body.font());
}

} // namespace vido

#include "ui/kit/AppStyle.h"

#include "ui/theme/Theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace vido {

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
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(darkPalette());
    app.setFont(Theme::TypeScale::body.font());
}

} // namespace vido

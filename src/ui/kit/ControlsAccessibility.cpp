#include "ui/kit/ControlsAccessibility.h"

#include "ui/kit/ThemeSwitch.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vido {

namespace {

class ThemeSwitchAccessible : public QAccessibleWidget {
public:
    explicit ThemeSwitchAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* control = static_cast<const ThemeSwitch*>(widget());
        if (t == QAccessible::Value)
            return control->isChecked() ? ThemeSwitch::tr("An") : ThemeSwitch::tr("Aus");
        if (t == QAccessible::Name)
            return control->accessibleName().isEmpty() ? control->text() : control->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<const ThemeSwitch*>(widget())->isChecked();
        s.selected = s.checked;
        return s;
    }
};

class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

constexpr char hiddenProperty[] = "vidoHiddenFromAccessibility";

QAccessibleInterface* controlsFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(hiddenProperty).toBool())
        return new HiddenAccessible(widget);
    if (className == QLatin1String("vido::ThemeSwitch"))
        return new ThemeSwitchAccessible(widget);
    if (className == QLatin1String("vido::ShortcutChip"))
        return new HiddenAccessible(widget);
    return nullptr;
}

} // namespace

void installControlsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void hideFromAccessibility(QWidget* widget)
{
    installControlsAccessibility();
    widget->setProperty(hiddenProperty, true);
}

} // namespace vido

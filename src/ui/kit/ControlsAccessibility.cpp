#include "ui/kit/ControlsAccessibility.h"

#include "ui/kit/DoubleSlider.h"
#include "ui/kit/ThemeSwitch.h"

#include <QAccessible>
#include <QComboBox>
#include <QAccessibleWidget>
#include <QLocale>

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

// Adjustable: increase and decrease step like the arrow keys.
class DoubleSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DoubleSliderAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return slider()->valueText();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->edit(value.toDouble()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->keyStep(); }

private:
    DoubleSlider* slider() const { return static_cast<DoubleSlider*>(widget()); }
};

class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return picker()->accessibleName();
        if (t == QAccessible::Value)
            return picker()->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            picker()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* picker() const { return static_cast<QComboBox*>(widget()); }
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
constexpr char namedPickerProperty[] = "vidoNamedPicker";

QAccessibleInterface* controlsFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(hiddenProperty).toBool())
        return new HiddenAccessible(widget);
    if (className == QLatin1String("QComboBox") && widget->property(namedPickerProperty).toBool())
        return new PickerAccessible(widget);
    if (className == QLatin1String("vido::ThemeSwitch"))
        return new ThemeSwitchAccessible(widget);
    if (className == QLatin1String("vido::DoubleSlider"))
        return new DoubleSliderAccessible(widget);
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

void renewAccessibleInterface(QWidget* widget)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

namespace {

// An interface made before (a label's text change makes one while
// assistive technology listens) would keep the widget's old reading.
template <class Interface> void dropOtherInterface(QWidget* widget)
{
    if (!dynamic_cast<Interface*>(QAccessible::queryAccessibleInterface(widget)))
        renewAccessibleInterface(widget);
}

} // namespace

void namePicker(QComboBox* picker, const QString& name)
{
    installControlsAccessibility();
    picker->setProperty(namedPickerProperty, true);
    picker->setAccessibleName(name);
    dropOtherInterface<PickerAccessible>(picker);
}

void hideFromAccessibility(QWidget* widget)
{
    installControlsAccessibility();
    widget->setProperty(hiddenProperty, true);
    dropOtherInterface<HiddenAccessible>(widget);
}

} // namespace vido

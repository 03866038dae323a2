#include "ui/kit/ControlsAccessibility.h"

#include "ui/kit/DoubleSlider.h"
#include "ui/kit/ShownValueAccessible.h"
#include "ui/kit/ThemeSwitch.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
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
class DoubleSliderAccessible : public ShownValueAccessible, public QAccessibleValueInterface {
public:
    explicit DoubleSliderAccessible(QWidget* widget)
        : ShownValueAccessible(widget, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return ShownValueAccessible::interface_cast(type);
    }

    QString shownValue() const override { return slider()->valueText(); }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->edit(value.toDouble()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->keyStep(); }

private:
    DoubleSlider* slider() const { return static_cast<DoubleSlider*>(widget()); }
};

// What a plain slider's value reads as, held by the slider.
class SliderValueText : public QObject {
public:
    SliderValueText(QAbstractSlider* slider, std::function<QString(int)> text)
        : QObject(slider)
        , text_(std::move(text))
    {
    }
    QString operator()(int value) const { return text_(value); }

private:
    std::function<QString(int)> text_;
};

class PlainSliderAccessible : public ShownValueAccessible, public QAccessibleValueInterface {
public:
    explicit PlainSliderAccessible(QWidget* widget)
        : ShownValueAccessible(widget, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return ShownValueAccessible::interface_cast(type);
    }

    QString shownValue() const override
    {
        const auto* text = slider()->findChild<const SliderValueText*>(QString(), Qt::FindDirectChildrenOnly);
        return text ? (*text)(slider()->value()) : QLocale().toString(slider()->value());
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(widget()); }
};

// Named by its label, not by its current item as Qt's own combo box is on
// Linux; the item is its value, read as text and from its list of items as
// with Qt's combo box.
class PickerAccessible : public ShownValueAccessible {
public:
    explicit PickerAccessible(QWidget* widget)
        : ShownValueAccessible(widget, QAccessible::ComboBox)
    {
    }

    QString shownValue() const override { return picker()->currentText(); }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(picker()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == picker()->view() ? 0 : -1;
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

QAccessibleInterface* controlsFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(hiddenProperty).toBool())
        return new HiddenAccessible(widget);
    // Every picker, an editable one aside (its field is the text to read).
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(widget)->isEditable())
        return new PickerAccessible(widget);
    if (className == QLatin1String("QSlider"))
        return new PlainSliderAccessible(widget);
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
    picker->setAccessibleName(name);
    dropOtherInterface<PickerAccessible>(picker);
}

void describeSliderValue(QAbstractSlider* slider, std::function<QString(int)> text)
{
    installControlsAccessibility();
    delete slider->findChild<SliderValueText*>(QString(), Qt::FindDirectChildrenOnly);
    new SliderValueText(slider, std::move(text));
    dropOtherInterface<PlainSliderAccessible>(slider);
}

void hideFromAccessibility(QWidget* widget)
{
    installControlsAccessibility();
    widget->setProperty(hiddenProperty, true);
    dropOtherInterface<HiddenAccessible>(widget);
}

} // namespace vido

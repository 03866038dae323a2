#include "editor/inspectors/InspectorAccessibility.h"

#include "editor/inspectors/InspectorTabPicker.h"
#include "editor/inspectors/ZoomList.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vido {

namespace {

// A button that is one of a set: selectable, and selected while chosen.
template <class Button> class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = static_cast<const Button*>(widget())->selected();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<Button*>(widget())->click();
    }
};

QAccessibleInterface* inspectorFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("vido::InspectorTabButton"))
        return new ChoiceAccessible<InspectorTabButton>(widget);
    if (className == QLatin1String("vido::ZoomListRow"))
        return new ChoiceAccessible<ZoomListRow>(widget);
    return nullptr;
}

} // namespace

void installInspectorAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(inspectorFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vido

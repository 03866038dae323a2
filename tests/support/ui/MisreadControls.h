#pragma once

#include <QAccessible>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace vido {

// One element as a screen reader reads it: its role, its name, the text it
// offers (none without a text interface) and the object it stands for.
struct ControlReading {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    std::optional<QString> text;
    QObject* object = nullptr;
};

// What a screen reader would hear wrongly of the pickers, sliders and labels
// of one window, one element after another as its accessibility tree is read:
// a picker or slider without a name or named by its own value, two pickers
// side by side named alike, a value not offered as text (the bus bridge
// passes a value interface's bare number only) or other than the row shows, a
// label read as its shortened text. One line per fault, naming the control.
class MisreadingRules {
public:
    explicit MisreadingRules(QWidget* root)
        : root_(root)
    {
    }

    // Whether the element's children are read as elements of their own: a
    // picker's list is read as its items, a slider has none.
    bool read(const ControlReading& control)
    {
        if (!control.object)
            return true;
        const QString where =
            QStringLiteral("%1 „%2“").arg(control.object->metaObject()->className(), control.name);
        // The value the program holds for what the control shows.
        QAccessibleInterface* own = QAccessible::queryAccessibleInterface(control.object);
        const QString value = own ? own->text(QAccessible::Value) : QString();
        const auto offeredAsText = [&] {
            if (!control.text)
                faults_.append(where + QStringLiteral(": Wert nicht als Text"));
            else if (*control.text != value)
                faults_.append(where + QStringLiteral(": Text „%1“, Wert „%2“").arg(*control.text, value));
        };
        switch (control.role) {
        case QAccessible::ComboBox:
            if (control.name.isEmpty() || control.name == value)
                faults_.append(where + QStringLiteral(": nach dem Wert benannt"));
            else if (pickerNames_.contains({control.object->parent(), control.name}))
                faults_.append(where + QStringLiteral(": gleich benannt wie ein anderer daneben"));
            pickerNames_.append({control.object->parent(), control.name});
            offeredAsText();
            return false;
        case QAccessible::Slider: {
            if (control.name.isEmpty() || control.name == value)
                faults_.append(where + QStringLiteral(": nach dem Wert benannt"));
            offeredAsText();
            // A slider row writes its value beside the title.
            auto* widget = qobject_cast<QWidget*>(control.object);
            QWidget* row = widget ? widget->parentWidget() : nullptr;
            const auto* shown = row && row->inherits("vido::SliderRow")
                                    ? row->findChild<QLabel*>(QStringLiteral("sliderValue"))
                                    : nullptr;
            if (shown && shown->isVisibleTo(root_) && shown->text() != value)
                faults_.append(where + QStringLiteral(": Wert „%1“, gezeigt „%2“").arg(value, shown->text()));
            return false;
        }
        case QAccessible::StaticText: {
            // A shortened label shows its whole text as its tip.
            auto* label = qobject_cast<QLabel*>(control.object);
            if (label && control.name.contains(QChar(0x2026)) && !label->toolTip().isEmpty()
                && label->toolTip() != control.name)
                faults_.append(where + QStringLiteral(": gekürzt statt „%1“").arg(label->toolTip()));
            return true;
        }
        default:
            return true;
        }
    }

    void fault(const QString& line) { faults_.append(line); }
    QStringList faults() const { return faults_; }

private:
    QWidget* root_;
    QStringList faults_;
    // Pickers side by side, as rows of one list: a card of its own names its group.
    QList<std::pair<QObject*, QString>> pickerNames_;
};

// The misread controls under `root`, read from the accessibility tree the bus
// bridge passes on; none when all read right.
inline QStringList misreadControls(QWidget* root)
{
    // A window not shown reads as nothing at all.
    if (!root->isVisible())
        return {QStringLiteral("%1: nicht gezeigt").arg(root->metaObject()->className())};
    MisreadingRules rules(root);
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible)
            return;
        QAccessibleTextInterface* text = node->textInterface();
        const ControlReading reading{
            node->role(), node->text(QAccessible::Name),
            text ? std::optional(text->text(0, text->characterCount())) : std::nullopt, node->object()};
        if (!rules.read(reading))
            return;
        for (int index = 0; index < node->childCount(); ++index)
            walk(node->child(index));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return rules.faults();
}

} // namespace vido

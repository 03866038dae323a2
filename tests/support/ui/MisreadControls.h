#pragma once

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace vido {

// What a screen reader would hear wrongly of the pickers, sliders and labels
// shown under `root`, read from the accessibility tree the bus bridge passes
// on: a picker or slider without a name or named by its own value, two
// pickers side by side named alike, a value not offered as text (the bridge
// passes a value interface's bare number only) or other than the row shows, a
// label read as its shortened text. One line per fault, naming the control;
// none when all read right.
inline QStringList misreadControls(QWidget* root)
{
    // A window not shown reads as nothing at all.
    if (!root->isVisible())
        return {QStringLiteral("%1: nicht gezeigt").arg(root->metaObject()->className())};
    QStringList faults;
    // Pickers side by side, as rows of one list: a card of its own names its group.
    QList<std::pair<QObject*, QString>> pickerNames;
    const auto shownText = [](QAccessibleInterface* node) {
        QAccessibleTextInterface* text = node->textInterface();
        return text ? std::optional(text->text(0, text->characterCount())) : std::nullopt;
    };
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible)
            return;
        const QString name = node->text(QAccessible::Name);
        const QString value = node->text(QAccessible::Value);
        const QString where = QStringLiteral("%1 „%2“").arg(node->object()->metaObject()->className(), name);
        const auto offeredAsText = [&] {
            const std::optional<QString> text = shownText(node);
            if (!text)
                faults.append(where + QStringLiteral(": Wert nicht als Text"));
            else if (*text != value)
                faults.append(where + QStringLiteral(": Text „%1“, Wert „%2“").arg(*text, value));
        };
        switch (node->role()) {
        case QAccessible::ComboBox:
            if (name.isEmpty() || name == value)
                faults.append(where + QStringLiteral(": nach dem Wert benannt"));
            else if (pickerNames.contains({node->object()->parent(), name}))
                faults.append(where + QStringLiteral(": gleich benannt wie ein anderer daneben"));
            pickerNames.append({node->object()->parent(), name});
            offeredAsText();
            return; // its list is read as its items
        case QAccessible::Slider: {
            if (name.isEmpty() || name == value)
                faults.append(where + QStringLiteral(": nach dem Wert benannt"));
            offeredAsText();
            // A slider row writes its value beside the title.
            auto* widget = qobject_cast<QWidget*>(node->object());
            QWidget* row = widget ? widget->parentWidget() : nullptr;
            const auto* shown = row && row->inherits("vido::SliderRow")
                                    ? row->findChild<QLabel*>(QStringLiteral("sliderValue"))
                                    : nullptr;
            if (shown && shown->isVisibleTo(root) && shown->text() != value)
                faults.append(where + QStringLiteral(": Wert „%1“, gezeigt „%2“").arg(value, shown->text()));
            return;
        }
        case QAccessible::StaticText: {
            // A shortened label shows its whole text as its tip.
            auto* label = qobject_cast<QLabel*>(node->object());
            if (label && name.contains(QChar(0x2026)) && !label->toolTip().isEmpty() && label->toolTip() != name)
                faults.append(where + QStringLiteral(": gekürzt statt „%1“").arg(label->toolTip()));
            break;
        }
        default:
            break;
        }
        for (int index = 0; index < node->childCount(); ++index)
            walk(node->child(index));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return faults;
}

} // namespace vido

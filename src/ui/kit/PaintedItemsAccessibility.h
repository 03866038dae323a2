#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

namespace vido {

// A view that paints many items without a widget for each. Assistive
// technology sees every item as a child of the view, known by its key, so an
// interface a screen reader keeps never reads another item after the view
// changes. The view must be a QWidget.
class PaintedItems {
public:
    struct Item {
        // Stays the item's across changes of the view.
        QString key;
        QAccessible::Role role = QAccessible::Button;
        QString name;
        QString description;
        // In the view's coordinates.
        QRect rect;
        // Offers the press action, which calls pressItem.
        bool pressable = false;
        // Reported as chosen or not, for views whose items are chosen by clicks.
        bool selectable = false;
        bool selected = false;
    };

    virtual ~PaintedItems() = default;
    // The items seen now, in reading order.
    virtual QList<Item> accessibleItems() const = 0;
    virtual void pressItem(const QString& key) = 0;
};

// The interfaces of every view that is a PaintedItems: a press calls
// pressItem; the menu action opens the view's context menu at the item.
// Installed once.
void installPaintedItemsAccessibility();

} // namespace vido

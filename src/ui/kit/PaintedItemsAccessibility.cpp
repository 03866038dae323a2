#include "ui/kit/PaintedItemsAccessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QSet>
#include <optional>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vido {

namespace {

PaintedItems* itemsOf(QWidget* view) { return dynamic_cast<PaintedItems*>(view); }

std::optional<PaintedItems::Item> itemWithKey(QWidget* view, const QString& key)
{
    if (!view)
        return std::nullopt;
    for (PaintedItems::Item& item : itemsOf(view)->accessibleItems())
        if (item.key == key)
            return std::move(item);
    return std::nullopt;
}

class PaintedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PaintedItemAccessible(QWidget* view, QString key)
        : view_(view)
        , key_(std::move(key))
    {
    }

    bool isValid() const override { return itemWithKey(view_, key_).has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }

    QAccessible::Role role() const override
    {
        const auto item = itemWithKey(view_, key_);
        return item ? item->role : QAccessible::NoRole;
    }

    QString text(QAccessible::Text kind) const override
    {
        const auto item = itemWithKey(view_, key_);
        if (!item)
            return {};
        if (kind == QAccessible::Name)
            return item->name;
        return kind == QAccessible::Description ? item->description : QString();
    }

    QRect rect() const override
    {
        const auto item = itemWithKey(view_, key_);
        return item ? QRect(view_->mapToGlobal(item->rect.topLeft()), item->rect.size()) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !view_ || !view_->isVisible();
        const auto item = itemWithKey(view_, key_);
        state.invalid = !item;
        state.selectable = item && item->selectable;
        state.selected = item && item->selected;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        const auto item = itemWithKey(view_, key_);
        if (!item)
            return {};
        return item->pressable ? QStringList{pressAction(), showMenuAction()} : QStringList{showMenuAction()};
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        const auto item = itemWithKey(view_, key_);
        if (!item)
            return;
        if (name == pressAction() && item->pressable) {
            itemsOf(view_)->pressItem(key_);
        } else if (name == showMenuAction()) {
            // Posted: the menu runs its own loop, which must not start inside the caller's.
            const QPoint at = item->rect.center();
            QCoreApplication::postEvent(view_, new QContextMenuEvent(QContextMenuEvent::Keyboard, at, view_->mapToGlobal(at)));
        }
    }

    const QString& key() const { return key_; }

private:
    QPointer<QWidget> view_;
    QString key_;
};

class PaintedItemsViewAccessible : public QAccessibleWidget {
public:
    explicit PaintedItemsViewAccessible(QWidget* view)
        : QAccessibleWidget(view, QAccessible::Grouping)
    {
    }

    ~PaintedItemsViewAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(items().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<PaintedItems::Item> shown = items();
        if (index < 0 || index >= shown.size())
            return nullptr;
        forgetGoneItems(shown);
        return interfaceFor(shown[index].key);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (auto* item = dynamic_cast<const PaintedItemAccessible*>(child)) {
            const QList<PaintedItems::Item> shown = items();
            for (qsizetype i = 0; i < shown.size(); ++i)
                if (shown[i].key == item->key())
                    return int(i);
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
        const QList<PaintedItems::Item> shown = items();
        // Later items are drawn over earlier ones.
        for (qsizetype i = shown.size() - 1; i >= 0; --i)
            if (shown[i].rect.contains(point))
                return interfaceFor(shown[i].key);
        return nullptr;
    }

private:
    QList<PaintedItems::Item> items() const { return itemsOf(widget())->accessibleItems(); }

    QAccessibleInterface* interfaceFor(const QString& key) const
    {
        auto made = children_.constFind(key);
        if (made == children_.cend())
            made = children_.insert(key, QAccessible::registerAccessibleInterface(new PaintedItemAccessible(widget(), key)));
        return QAccessible::accessibleInterface(*made);
    }

    // Interfaces of items no longer shown go when the items are next walked.
    void forgetGoneItems(const QList<PaintedItems::Item>& shown) const
    {
        QSet<QString> keys;
        for (const PaintedItems::Item& item : shown)
            keys.insert(item.key);
        for (auto it = children_.begin(); it != children_.end();) {
            if (keys.contains(it.key())) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = children_.erase(it);
        }
    }

    mutable QHash<QString, QAccessible::Id> children_;
};

QAccessibleInterface* paintedItemsAccessible(const QString&, QObject* object)
{
    auto* view = qobject_cast<QWidget*>(object);
    if (view && itemsOf(view))
        return new PaintedItemsViewAccessible(view);
    return nullptr;
}

} // namespace

void installPaintedItemsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(paintedItemsAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vido

#include "chapters/ui/ChapterLaneAccessibility.h"

#include "chapters/ui/ChapterLane.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

namespace vido {

namespace {

// One flag, known by its marker so that an interface kept by assistive
// technology never reads another chapter after the flags change.
class ChapterFlagAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ChapterFlagAccessible(ChapterLane* lane, const Uuid& marker)
        : lane_(lane)
        , marker_(marker)
    {
    }

    bool isValid() const override { return index() >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return lane_ ? lane_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return lane_ ? QAccessible::queryAccessibleInterface(lane_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        const qsizetype i = index();
        return kind == QAccessible::Name && i >= 0 ? lane_->flags()[i].marker.title : QString();
    }

    QRect rect() const override
    {
        const qsizetype i = index();
        if (i < 0)
            return {};
        const QRect box = lane_->flagRect(i).toAlignedRect();
        return {lane_->mapToGlobal(box.topLeft()), box.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !lane_ || !lane_->isVisible();
        state.invalid = index() < 0;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        const qsizetype i = index();
        if (i < 0)
            return;
        if (name == pressAction()) {
            lane_->seekToFlag(i);
        } else if (name == showMenuAction()) {
            // Posted: the menu runs its own loop, which must not start inside the caller's.
            const QPoint at = lane_->flagRect(i).center().toPoint();
            QCoreApplication::postEvent(lane_, new QContextMenuEvent(QContextMenuEvent::Keyboard, at, lane_->mapToGlobal(at)));
        }
    }

    const Uuid& marker() const { return marker_; }

private:
    qsizetype index() const
    {
        if (!lane_)
            return -1;
        const QList<ChapterLane::Flag>& flags = lane_->flags();
        for (qsizetype i = 0; i < flags.size(); ++i)
            if (flags[i].marker.id == marker_)
                return i;
        return -1;
    }

    QPointer<ChapterLane> lane_;
    Uuid marker_;
};

class ChapterLaneAccessible : public QAccessibleWidget {
public:
    explicit ChapterLaneAccessible(ChapterLane* lane)
        : QAccessibleWidget(lane, QAccessible::Grouping)
    {
    }

    ~ChapterLaneAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(lane()->flags().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<ChapterLane::Flag>& flags = lane()->flags();
        if (index < 0 || index >= flags.size())
            return nullptr;
        forgetRemovedFlags();
        const Uuid& marker = flags[index].marker.id;
        auto made = children_.constFind(marker);
        if (made == children_.cend())
            made = children_.insert(marker, QAccessible::registerAccessibleInterface(new ChapterFlagAccessible(lane(), marker)));
        return QAccessible::accessibleInterface(*made);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (auto* flag = dynamic_cast<const ChapterFlagAccessible*>(child)) {
            const QList<ChapterLane::Flag>& flags = lane()->flags();
            for (qsizetype i = 0; i < flags.size(); ++i)
                if (flags[i].marker.id == flag->marker())
                    return int(i);
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPointF point = lane()->mapFromGlobal(QPoint(x, y));
        // Later flags are drawn over earlier ones.
        for (qsizetype i = lane()->flags().size() - 1; i >= 0; --i)
            if (lane()->flagRect(i).contains(point))
                return child(int(i));
        return nullptr;
    }

private:
    ChapterLane* lane() const { return static_cast<ChapterLane*>(widget()); }

    // Interfaces of deleted chapters go when the flags are next walked.
    void forgetRemovedFlags() const
    {
        QSet<Uuid> shown;
        for (const ChapterLane::Flag& flag : lane()->flags())
            shown.insert(flag.marker.id);
        for (auto it = children_.begin(); it != children_.end();) {
            if (shown.contains(it.key())) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = children_.erase(it);
        }
    }

    mutable QHash<Uuid, QAccessible::Id> children_;
};

QAccessibleInterface* chapterLaneAccessible(const QString&, QObject* object)
{
    if (auto* lane = qobject_cast<ChapterLane*>(object))
        return new ChapterLaneAccessible(lane);
    return nullptr;
}

} // namespace

void installChapterLaneAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(chapterLaneAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace vido

#include "commands/palette/ui/PaletteResultList.h"

#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <utility>

namespace vido {

namespace {

constexpr int sidePadding = 10;
constexpr int shortcutMinWidth = 34;
constexpr double highlightRadius = 5;
constexpr double highlightOpacity = 0.26;

// One drawn row as a child of the list; it reads the row at its position
// whenever asked, so an item stays valid while the results change.
class ResultRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ResultRowAccessible(PaletteResultList* list, int position)
        : list_(list)
        , position_(position)
    {
    }

    bool isValid() const override { return list_ && position_ < list_->results().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const EditorCommand& command = *list_->results()[position_];
        if (t == QAccessible::Name)
            return command.title;
        if (t == QAccessible::Description)
            return command.shortcut.isEmpty() ? command.category() : command.category() + QLatin1Char(' ') + command.shortcut;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect row = PaletteResultList::rowRect(position_, list_->width());
        return QRect(list_->mapToGlobal(row.topLeft()), row.size());
    }
    // A row is a button that runs its command.
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selected = isValid() && list_->highlighted() == position_;
        s.invisible = !isValid();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // Pressing a row runs its command, as a click does.
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && list_->clicked)
            list_->clicked(*list_->results()[position_]);
    }

private:
    QPointer<PaletteResultList> list_;
    int position_;
};

// The list of result rows; its items are made on first request and kept.
class ResultListAccessible : public QAccessibleWidget {
public:
    explicit ResultListAccessible(PaletteResultList* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    ~ResultListAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(rows_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(list()->results().size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (!rows_.contains(index))
            rows_.insert(index, QAccessible::registerAccessibleInterface(new ResultRowAccessible(list(), index)));
        return QAccessible::accessibleInterface(rows_.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(list()->rowAt(list()->mapFromGlobal(QPoint(x, y))));
    }

private:
    PaletteResultList* list() const { return static_cast<PaletteResultList*>(widget()); }

    mutable QHash<int, QAccessible::Id> rows_;
};

QAccessibleInterface* resultListAccessible(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<PaletteResultList*>(object))
        return new ResultListAccessible(list);
    return nullptr;
}

} // namespace

PaletteResultList::PaletteResultList(QWidget* parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(resultListAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("paletteResults"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PaletteResultList::setResults(const QList<const EditorCommand*>& results, int highlighted)
{
    results_ = results;
    highlighted_ = highlighted;
    updateGeometry();
    resize(width(), sizeHint().height());
    update();
    if (QAccessible::isActive() && highlighted_ >= 0 && highlighted_ < results_.size()) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(highlighted_);
        QAccessible::updateAccessibility(&selection);
    }
}

int PaletteResultList::viewHeight(qsizetype count)
{
    return int(std::min<qsizetype>(rowHeight * std::max<qsizetype>(count, 1) + 10, maxViewHeight));
}

QRect PaletteResultList::rowRect(int position, int width)
{
    return {padding, padding + position * (rowHeight + spacing), width - 2 * padding, rowHeight};
}

int PaletteResultList::rowAt(const QPoint& point) const
{
    const int y = point.y() - padding;
    if (y < 0 || point.x() < padding || point.x() >= width() - padding)
        return -1;
    const int position = y / (rowHeight + spacing);
    if (position >= results_.size() || y - position * (rowHeight + spacing) >= rowHeight)
        return -1;
    return position;
}

QSize PaletteResultList::sizeHint() const
{
    const int rows = int(results_.size());
    const int height = rows == 0 ? rowHeight + 2 * padding : 2 * padding + rows * rowHeight + (rows - 1) * spacing;
    return {width(), height};
}

QSize PaletteResultList::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void PaletteResultList::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (results_.isEmpty()) {
        painter.setFont(Theme::TypeScale::body.font());
        painter.setPen(Theme::textSecondary);
        painter.drawText(rect().adjusted(sidePadding + padding, padding, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QCoreApplication::translate("EditorCommandPalette", "Keine passenden Befehle"));
        return;
    }
    // Only the rows that reach into the exposed part.
    const QRect exposed = event->rect();
    const int first = std::max(0, (exposed.top() - padding) / (rowHeight + spacing));
    const int last = std::min(int(results_.size()) - 1, (exposed.bottom() - padding) / (rowHeight + spacing));
    const QFont titleFont = Theme::TypeScale::body.font();
    const QFont captionFont = Theme::TypeScale::caption.font();
    QFont monoFont = Theme::TypeScale::mono.font();
    monoFont.setPixelSize(captionFont.pixelSize());
    for (int position = first; position <= last; ++position) {
        const EditorCommand& command = *results_[position];
        const QRect row = rowRect(position, width());
        if (position == highlighted_) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(row), highlightRadius, highlightRadius);
            QColor fill = Theme::accent;
            fill.setAlphaF(float(highlightOpacity));
            painter.fillPath(shape, fill);
        }
        QRect content = row.adjusted(sidePadding, 0, -sidePadding, 0);
        if (!command.shortcut.isEmpty()) {
            painter.setFont(monoFont);
            const int width = std::max(shortcutMinWidth, painter.fontMetrics().horizontalAdvance(command.shortcut));
            const QRect frame(content.right() - width + 1, content.top(), width, content.height());
            painter.setPen(Theme::textSecondary);
            painter.drawText(frame, Qt::AlignRight | Qt::AlignVCenter, command.shortcut);
            content.setRight(frame.left() - sidePadding);
        }
        painter.setFont(captionFont);
        const QString category = command.category();
        const int categoryWidth = painter.fontMetrics().horizontalAdvance(category);
        painter.setPen(Theme::textSecondary);
        painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, category);
        content.setRight(content.right() - categoryWidth - sidePadding);
        painter.setFont(titleFont);
        painter.setPen(Theme::textPrimary);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(command.title, Qt::ElideRight, content.width()));
    }
}

void PaletteResultList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int position = rowAt(event->position().toPoint());
        pressed_ = position >= 0 ? results_[position] : nullptr;
    }
    event->accept();
}

void PaletteResultList::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A row runs as a button does: released on the row it was pressed on.
    const int position = rowAt(event->position().toPoint());
    const EditorCommand* pressed = std::exchange(pressed_, nullptr);
    if (position >= 0 && results_[position] == pressed && clicked)
        clicked(*pressed);
}

} // namespace vido

#include "moc_PaletteResultList.cpp"

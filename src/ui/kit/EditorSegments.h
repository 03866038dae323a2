#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;

namespace vido {

// The editor's segmented picker: one text segment per item on a tinted
// track, the selected one on a lighter rounded fill. Index based; the
// caller keeps the selection and sets it back after `picked`.
class EditorSegments : public QWidget {
    Q_OBJECT
public:
    EditorSegments(const QString& label, bool equalWidths, QWidget* parent = nullptr);

    void setTitles(const QStringList& titles);
    QStringList titles() const;
    // None highlights no segment.
    void setSelectedIndex(std::optional<int> index);
    std::optional<int> selectedIndex() const { return selected_; }

signals:
    // Also for the segment already selected.
    void picked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* layout_;
    QList<QWidget*> segments_;
    std::optional<int> selected_;
    bool equalWidths_;
};

// The picker over typed items, compared with ==.
template <class Item> class EditorSegmentsOf {
public:
    EditorSegmentsOf(EditorSegments& control, QList<Item> items, std::function<QString(const Item&)> title,
                     std::function<void(const Item&)> pick)
        : control_(control)
        , items_(std::move(items))
    {
        QStringList titles;
        for (const Item& item : items_)
            titles.append(title(item));
        control_.setTitles(titles);
        QObject::connect(&control_, &EditorSegments::picked, &control_,
                         [items = items_, pick = std::move(pick)](int index) { pick(items[index]); });
    }

    void select(const std::optional<Item>& item)
    {
        const qsizetype index = item ? items_.indexOf(*item) : -1;
        control_.setSelectedIndex(index >= 0 ? std::optional<int>(int(index)) : std::nullopt);
    }

private:
    EditorSegments& control_;
    QList<Item> items_;
};

} // namespace vido

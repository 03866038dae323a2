#pragma once

#include "editor/window/EditorToolbarRules.h"

#include <QAbstractButton>

namespace vido {

// The round badge over the export button: the number of active exports in
// a ring that fills with their mean progress. Pressing it opens the queue.
class ExportQueueBadge : public QAbstractButton {
    Q_OBJECT
public:
    explicit ExportQueueBadge(QWidget* parent = nullptr);

    void setBadge(const EditorToolbarRules::QueueBadge& badge);
    const EditorToolbarRules::QueueBadge& badge() const { return badge_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditorToolbarRules::QueueBadge badge_;
};

} // namespace vido

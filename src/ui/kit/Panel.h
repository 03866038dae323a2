#pragma once

#include "ui/theme/Theme.h"

#include <QWidget>

class QVBoxLayout;

namespace vido {

// A card: the content padded on all edges over a rounded `Theme::surface`
// fill with a hairline outline. Add the content to contentLayout().
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(double padding = Theme::Space::twelve, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* layout_;
};

} // namespace vido

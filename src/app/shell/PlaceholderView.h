#pragma once

#include <QWidget>

namespace vido {

// Stands in for a window's content until its subsystem provides it: the
// window's title, centred on the canvas.
class PlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderView(const QString& title, QWidget* parent = nullptr);
};

} // namespace vido

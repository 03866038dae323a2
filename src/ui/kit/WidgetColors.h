#pragma once

#include <QColor>
#include <QWidget>

namespace vido {

// Gives `widget` a background of `color`; returns it.
QWidget* filled(QWidget* widget, const QColor& color);
// Draws `widget`'s text in `color`, as a label, a button or an entry.
void setTextColor(QWidget* widget, const QColor& color);

} // namespace vido

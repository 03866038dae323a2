#pragma once

class QWidget;

namespace vido {

// `column`, made `width` wide, in a frameless scroll area that scrolls it up
// and down when the window is too low for it, showing the window's own
// background; the area is as wide as the column and a scroll bar.
QWidget* scrollingColumn(QWidget* column, int width, QWidget* parent);

} // namespace vido

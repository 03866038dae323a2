#pragma once

#include <Qt>

class QFrame;
class QWidget;

namespace vido {

// A one-point line between groups, in the theme's divider colour (the app's
// style draws every frame shaped as a line so).
QFrame* dividerLine(Qt::Orientation orientation, QWidget* parent = nullptr);

} // namespace vido

#pragma once

#include <QWidget>

namespace vido {

// Keeps a floating panel above the others, on every desktop and out of the
// taskbar. Qt rewrites a window's states as it maps it, and a busy window
// manager may read them before a later wish arrives, so the panel asks again
// each time it comes on screen, when the window manager answers requests.
void keepFloatingStatesOnScreen(QWidget& panel);

} // namespace vido

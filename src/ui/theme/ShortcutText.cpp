#include "ui/theme/ShortcutText.h"

#include <QKeySequence>

namespace vido {

// The form QMenu gives an action's shortcut.
QString shortcutText(const QKeySequence& key) { return key.toString(QKeySequence::NativeText); }

} // namespace vido

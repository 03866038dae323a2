#pragma once

#include <QString>

class QKeySequence;

namespace vido {

// A key of the application as its menus write it: "Strg+Umschalt+Z" with
// Qt's German texts installed. Keys a take recorded keep their glyphs (⌃ ⇧ ◆).
QString shortcutText(const QKeySequence& key);

} // namespace vido

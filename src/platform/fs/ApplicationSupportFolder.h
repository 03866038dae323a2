#pragma once

#include <QString>

namespace vido {

// "BRISKTALLOW Vido" in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), where the sample copies, the reports and the presets
// live. Throws Error when neither variable names a folder.
QString applicationSupportFolder();

} // namespace vido

#pragma once

#include <QString>

namespace vido {

// "BRISKTALLOW Vido" in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), where the sample copies and the reports live.
QString applicationSupportFolder();

// The shipped resources: "resources" beside the executable, else
// "../share/brisktallow-vido" of an installed tree.
QString resourcesFolder();

} // namespace vido

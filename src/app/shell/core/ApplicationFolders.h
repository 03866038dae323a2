#pragma once

#include <QString>

namespace vido {

// The shipped resources: "resources" beside the executable, else
// "../share/brisktallow-vido" of an installed tree.
QString resourcesFolder();

} // namespace vido

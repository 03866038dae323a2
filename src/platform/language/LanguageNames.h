#pragma once

#include <QString>

namespace vido {

// The name the user's locale gives a language identifier such as "en-US",
// else the identifier itself.
QString languageDisplayName(const QString& identifier);

} // namespace vido

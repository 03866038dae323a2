#pragma once

#include <QString>
#include <optional>

namespace vido {

// The dominant language of `text` as a language code such as "de"; none
// when no language can be told (always so for an empty text).
std::optional<QString> dominantLanguage(const QString& text);

} // namespace vido

#pragma once

#include "guides/types/StepDocument.h"
#include "input/KeyboardPolicy.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vido::StepWording {

using Language = StepDocument::Language;

enum class ClickVerb { click, rightClick, doubleClick };

QString heading(const StepTarget& target);
QString click(Language language, ClickVerb verb, const std::optional<StepTarget>& target);
// `text` absent: the placeholder stands for what was typed.
QString typing(Language language, const std::optional<StepTarget>& target, const std::optional<QString>& text);
QString shortcut(Language language, int64_t code, uint64_t modifiers, const KeyboardPolicy::Layout* layout);

} // namespace vido::StepWording

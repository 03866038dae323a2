#pragma once

#include <QString>

namespace vido {

// Whether the on-device model can be used for a language.
enum class ChapterAvailability { ready, intelligenceOff, downloading, unsupportedDevice, unsupportedLanguage };

// Why the model cannot be used; empty when it is ready.
QString chapterAvailabilityMessage(ChapterAvailability availability);

} // namespace vido

#pragma once

#include <QString>

namespace vido::ChapterGenerator {

// White space collapsed to single spaces and trimmed, then at most `limit`
// user-perceived characters and at most 4 × `limit` bytes of UTF-8, cut
// between characters.
QString clean(const QString& text, qsizetype limit);

} // namespace vido::ChapterGenerator

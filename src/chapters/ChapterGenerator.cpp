#include "chapters/ChapterGenerator.h"

#include "base/Graphemes.h"

namespace vido::ChapterGenerator {

QString clean(const QString& text, qsizetype limit)
{
    return graphemesWithinUtf8(firstGraphemes(text.simplified(), limit), 4 * limit);
}

} // namespace vido::ChapterGenerator

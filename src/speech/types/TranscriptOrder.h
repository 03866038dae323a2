#pragma once

#include "model/types/TranscriptWord.h"

#include <QList>
#include <algorithm>

namespace vido {

// By span start; words with equal starts keep their order.
inline void sortByStart(QList<TranscriptWord>& words)
{
    std::stable_sort(words.begin(), words.end(),
                     [](const TranscriptWord& a, const TranscriptWord& b) { return a.span.start < b.span.start; });
}

} // namespace vido

#include "chapters/session/ChapterPart.h"

namespace vido {

ChapterPart::ChapterPart(SessionFacet) {}

bool ChapterPart::analysing() const { return chapterGenerating(); }

} // namespace vido

#include "chapters/session/moc_ChapterPartState.cpp"

#include "chapters/session/ChapterFacet.h"

#include "chapters/session/ChapterPart.h"
#include "speech/session/TranscriptFacet.h"

namespace vido {

ChapterPart& ChapterFacet::chapters() const { return part<ChapterPart>(); }

bool ChapterFacet::chapterGenerating() const { return chapters().chapterGenerating(); }
void ChapterFacet::setChapterGenerating(bool generating) const { chapters().setChapterGenerating(generating); }

QMetaObject::Connection ChapterFacet::onChapterGeneratingChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&chapters(), &ChapterPartState::chapterGeneratingChanged, context, std::move(slot));
}

const std::optional<QString>& ChapterFacet::chapterNotice() const { return chapters().chapterNotice(); }
void ChapterFacet::setChapterNotice(std::optional<QString> notice) const
{
    chapters().setChapterNotice(std::move(notice));
}

QMetaObject::Connection ChapterFacet::onChapterNoticeChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&chapters(), &ChapterPartState::chapterNoticeChanged, context, std::move(slot));
}

QString ChapterFacet::defaultTranscriptionLanguage() const
{
    return TranscriptFacet(*this).defaultTranscriptionLanguage();
}

} // namespace vido

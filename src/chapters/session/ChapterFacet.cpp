#include "chapters/session/ChapterFacet.h"

#include "editor/session/EditorSession.h"
#include "speech/session/TranscriptFacet.h"

namespace vido {

bool ChapterFacet::chapterGenerating() const { return session().chapterGenerating(); }
void ChapterFacet::setChapterGenerating(bool generating) const { session().setChapterGenerating(generating); }

QMetaObject::Connection ChapterFacet::onChapterGeneratingChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::chapterGeneratingChanged, context, std::move(slot));
}

const std::optional<QString>& ChapterFacet::chapterNotice() const { return session().chapterNotice(); }
void ChapterFacet::setChapterNotice(std::optional<QString> notice) const { session().setChapterNotice(std::move(notice)); }

QMetaObject::Connection ChapterFacet::onChapterNoticeChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::chapterNoticeChanged, context, std::move(slot));
}

QString ChapterFacet::defaultTranscriptionLanguage() const
{
    return TranscriptFacet(*this).defaultTranscriptionLanguage();
}

} // namespace vido

#pragma once

#include "editor/session/SessionFacet.h"

namespace vido {

class ChapterPart;

// The chapters' face of the editor session: whether a generation runs and
// the notice it leaves, and the transcription's default language.
class ChapterFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    bool chapterGenerating() const;
    void setChapterGenerating(bool generating) const;
    const std::optional<QString>& chapterNotice() const;
    void setChapterNotice(std::optional<QString> notice) const;
    QString defaultTranscriptionLanguage() const;

    QMetaObject::Connection onChapterGeneratingChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onChapterNoticeChanged(const QObject* context, Slot slot) const;

private:
    ChapterPart& chapters() const;
};

} // namespace vido

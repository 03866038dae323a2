#include "privacy/session/SuggestionCountNotice.h"

#include "editor/session/EditorSession.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString countText(const EditorSession& session)
{
    const auto& review = session.project().privacyReview;
    const qsizetype count = review ? review->suggestions.size() : 0;
    if (count == 0)
        return QCoreApplication::translate("PrivacySession", "Keine offenen Funde.");
    if (count == 1)
        return QCoreApplication::translate("PrivacySession", "1 Vorschlag zur Prüfung.");
    return QCoreApplication::translate("PrivacySession", "%1 Vorschläge zur Prüfung.").arg(count);
}

} // namespace

SuggestionCountNotice::SuggestionCountNotice(EditorSession& session)
    : QObject(&session)
    , session_(session)
{
    connect(&session, &EditorSessionState::projectChanged, this, &SuggestionCountNotice::follow);
}

void SuggestionCountNotice::show(EditorSession& session)
{
    auto* notice = session.findChild<SuggestionCountNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new SuggestionCountNotice(session);
    notice->shown_ = countText(session);
    session.setPrivacyNotice(notice->shown_);
}

void SuggestionCountNotice::follow()
{
    if (session_.privacyNotice() != shown_)
        return;
    const QString now = countText(session_);
    if (now == shown_)
        return;
    shown_ = now;
    session_.setPrivacyNotice(now);
}

} // namespace vido

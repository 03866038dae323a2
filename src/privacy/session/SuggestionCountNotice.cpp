#include "privacy/session/SuggestionCountNotice.h"

#include <QCoreApplication>

namespace vido {

namespace {

QString countText(const PrivacyFacet& session)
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

SuggestionCountNotice::SuggestionCountNotice(PrivacyFacet session)
    : QObject(session.guard())
    , session_(session)
{
    session_.onProjectChanged(this, [this] { follow(); });
}

void SuggestionCountNotice::show(PrivacyFacet session)
{
    auto* notice = session.guard()->findChild<SuggestionCountNotice*>(QString(), Qt::FindDirectChildrenOnly);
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

#include "moc_SuggestionCountNotice.cpp"

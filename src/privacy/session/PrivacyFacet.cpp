#include "privacy/session/PrivacyFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

const std::optional<double>& PrivacyFacet::privacyProgress() const { return session().privacyProgress(); }

QMetaObject::Connection PrivacyFacet::onPrivacyProgressChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::privacyProgressChanged, context, std::move(slot));
}

const std::optional<double>& PrivacyFacet::maskTrackingProgress() const { return session().maskTrackingProgress(); }

QMetaObject::Connection PrivacyFacet::onMaskTrackingProgressChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::maskTrackingProgressChanged, context, std::move(slot));
}

const std::optional<QString>& PrivacyFacet::privacyNotice() const { return session().privacyNotice(); }
void PrivacyFacet::setPrivacyNotice(std::optional<QString> notice) const { session().setPrivacyNotice(std::move(notice)); }

QMetaObject::Connection PrivacyFacet::onPrivacyNoticeChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::privacyNoticeChanged, context, std::move(slot));
}

void PrivacyFacet::previewFinding(double start, double end) const { session().previewFinding(start, end); }
SettingsStore& PrivacyFacet::settings() const { return *session().services().settings; }

} // namespace vido

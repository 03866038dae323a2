#include "privacy/session/PrivacyFacet.h"

#include "composition/SessionPlayback.h"
#include "editor/session/EditorSessionServices.h"
#include "privacy/session/PrivacyPart.h"

namespace vido {

PrivacyPart& PrivacyFacet::privacy() const { return part<PrivacyPart>(); }

const std::optional<double>& PrivacyFacet::privacyProgress() const { return privacy().privacyProgress(); }

QMetaObject::Connection PrivacyFacet::onPrivacyProgressChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&privacy(), &PrivacyPartState::privacyProgressChanged, context, std::move(slot));
}

const std::optional<double>& PrivacyFacet::maskTrackingProgress() const { return privacy().maskTrackingProgress(); }

QMetaObject::Connection PrivacyFacet::onMaskTrackingProgressChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&privacy(), &PrivacyPartState::maskTrackingProgressChanged, context, std::move(slot));
}

const std::optional<QString>& PrivacyFacet::privacyNotice() const { return privacy().privacyNotice(); }
void PrivacyFacet::setPrivacyNotice(std::optional<QString> notice) const { privacy().setPrivacyNotice(std::move(notice)); }

QMetaObject::Connection PrivacyFacet::onPrivacyNoticeChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&privacy(), &PrivacyPartState::privacyNoticeChanged, context, std::move(slot));
}

int PrivacyFacet::showPrivacyRequest() const { return privacy().showPrivacyRequest(); }
void PrivacyFacet::requestPrivacyReview() const { privacy().requestReview(); }

QMetaObject::Connection PrivacyFacet::onShowPrivacyRequestChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&privacy(), &PrivacyPartState::showPrivacyRequestChanged, context, std::move(slot));
}

void PrivacyFacet::previewFinding(double start, double end) const
{
    if (SessionPlayback* shown = playback())
        shown->previewFinding(start, end);
}

SettingsStore& PrivacyFacet::settings() const { return *services().settings; }

} // namespace vido

#pragma once

#include "editor/session/SessionFacet.h"

namespace vido {

class PrivacyPart;
class SettingsStore;

// The privacy review's face of the editor session: how far a scan and a
// tracking are, the review's notice, a finding played in the preview and
// the settings the review keeps its rules in.
class PrivacyFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    const std::optional<double>& privacyProgress() const;
    const std::optional<double>& maskTrackingProgress() const;
    const std::optional<QString>& privacyNotice() const;
    void setPrivacyNotice(std::optional<QString> notice) const;
    // Raised to ask the privacy review to show.
    int showPrivacyRequest() const;
    void requestPrivacyReview() const;
    // Plays a finding's stretch in the preview and stops after it.
    void previewFinding(double start, double end) const;
    SettingsStore& settings() const;
    // The rows the review's work keeps its runs in.
    PrivacyPart& privacy() const;

    QMetaObject::Connection onPrivacyProgressChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onMaskTrackingProgressChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onPrivacyNoticeChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onShowPrivacyRequestChanged(const QObject* context, Slot slot) const;
};

} // namespace vido

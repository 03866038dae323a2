#pragma once

#include "privacy/types/PrivacyFinding.h"

#include <QList>

namespace vido {

// The privacy review of one project: what the latest scan proposes, what
// the user rejected and what was accepted under a cover of the same id.
struct PrivacyReview {
    QList<PrivacyFinding> suggestions{};
    QList<PrivacyFinding> dismissed{};
    QList<PrivacyFinding> accepted{};

    // Folds the findings of a finished scan in: nothing rejected or covered
    // is proposed again, a finding that an open suggestion already names
    // keeps that suggestion's id, and accepted findings whose cover is gone
    // are forgotten.
    void merge(const QList<PrivacyFinding>& found, const QList<CoverRegion>& covers);

    bool operator==(const PrivacyReview&) const = default;

    static PrivacyReview fromJson(const json::Node& node);
    void toJson(json::Writer& writer) const;
};

} // namespace vido

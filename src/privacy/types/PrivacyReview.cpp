#include "privacy/types/PrivacyReview.h"

#include <QSet>
#include <algorithm>

namespace vido {

namespace {

constexpr double knownTolerance = 0.04;
constexpr double suggestedTolerance = 0.18;

} // namespace

void PrivacyReview::merge(const QList<PrivacyFinding>& found, const QList<CoverRegion>& covers)
{
    QSet<Uuid> covered;
    for (const CoverRegion& cover : covers)
        covered.insert(cover.id);
    accepted.removeIf([&](const PrivacyFinding& finding) { return !covered.contains(finding.id); });

    const QList<PrivacyFinding> known = dismissed + accepted;
    // An old suggestion lends its id to its first match only, so no two
    // findings ever share an id.
    QList<PrivacyFinding> unused = suggestions;
    QList<PrivacyFinding> result;
    for (const PrivacyFinding& finding : found) {
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const PrivacyFinding& k) {
            return finding.matches(k, knownTolerance);
        });
        if (isKnown)
            continue;
        PrivacyFinding kept = finding;
        const auto old = std::find_if(unused.begin(), unused.end(), [&](const PrivacyFinding& s) {
            return finding.matches(s, suggestedTolerance);
        });
        if (old != unused.end()) {
            kept.id = old->id;
            unused.erase(old);
        }
        result.append(kept);
    }
    suggestions = result;
}

PrivacyReview PrivacyReview::fromJson(const json::Node& node)
{
    return {
        .suggestions = node.get<QList<PrivacyFinding>>("suggestions"),
        .dismissed = node.get<QList<PrivacyFinding>>("dismissed"),
        .accepted = node.get<QList<PrivacyFinding>>("accepted"),
    };
}

void PrivacyReview::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("suggestions", suggestions);
    writer.field("dismissed", dismissed);
    writer.field("accepted", accepted);
    writer.endObject();
}

} // namespace vido

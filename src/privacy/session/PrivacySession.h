#pragma once

#include "model/types/CoverRegion.h"
#include "platform/ocr/TextRecognizer.h"
#include "privacy/MaskTracker.h"
#include "privacy/session/PrivacyFacet.h"
#include "privacy/types/PrivacyFinding.h"

#include <QCoroTask>
#include <QImage>
#include <QSet>
#include <memory>

namespace vido {

// The privacy review's long work on the editor session: scans, the tracking
// behind accepted findings, and their bookkeeping. Work runs off the main
// thread at low priority; results are stored as one undoable edit, and only
// while their run is still the session's current one for the same movie.
namespace PrivacySession {

// What the work reads text and follows boxes with.
struct Workers {
    std::shared_ptr<ocr::TextRecognizer> recognizer;
    MaskTracker::TrackerFactory tracker;
};
// Tesseract and the template tracker, made on first use.
Workers defaultWorkers();

// Ignored while busy, while a scan or a tracking runs, or without a movie.
void startScan(PrivacyFacet session, Workers workers);
void cancelScan(PrivacyFacet session);
// Follows the open suggestions among `ids` through the movie and moves them
// to the accepted ones with their covers. Ignored while a scan or a tracking
// runs, without a movie, or when no id names an open suggestion.
void acceptFindings(PrivacyFacet session, const QSet<Uuid>& ids, CoverRegion::Style style, Workers workers);
void cancelTracking(PrivacyFacet session);
// Moves an open suggestion to the dismissed ones; it is never proposed again.
void dismissSuggestion(PrivacyFacet session, const Uuid& id);

// The frame in the middle of `finding` (at most 640 × 420) with solid covers
// over `findings`; null when it cannot be read or `stop` is requested.
QCoro::Task<QImage> maskedFrame(QString movie, PrivacyFinding finding, QList<PrivacyFinding> findings,
                                std::stop_token stop);

// Settings keys of the review.
inline const QString autoScanKey = QStringLiteral("AutoPrivacyScan");
inline const QString termsKey = QStringLiteral("PrivacyTerms");
inline const QString patternsKey = QStringLiteral("PrivacyPatterns");

} // namespace PrivacySession

} // namespace vido

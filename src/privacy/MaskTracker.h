#pragma once

#include "platform/ocr/TextRecognizer.h"
#include "privacy/ObjectTracker.h"
#include "privacy/types/PrivacyFinding.h"

#include <QStringList>
#include <functional>
#include <stop_token>

namespace vido {

class SensitiveText;

// Turns a finding into a cover whose keyframes follow its text through every
// decoded frame of its time: a tracker follows the box from the most
// confident sighting backwards and forwards, the text is read again now and
// then to check it, and where it is lost the whole frame is hidden.
namespace MaskTracker {

using TrackerFactory = std::function<std::unique_ptr<ObjectTracker>()>;

// Throws the German read error (no video, the finding outside the movie),
// SensitiveText::RuleError, Cancelled once `stop` is requested.
CoverRegion track(const PrivacyFinding& finding, const QString& movie, CoverRegion::Style style,
                  const QStringList& terms, const QStringList& patterns, ocr::TextRecognizer& recognizer,
                  const TrackerFactory& makeTracker, std::stop_token stop);

// The finding's cover hiding the whole frame over the finding's time.
CoverRegion placeholderCover(const PrivacyFinding& finding, CoverRegion::Style style);

// The nearest finding of `kind` touching `region`, by the distance of its
// centre to `reference`'s; none when two are about as near.
std::optional<QRectF> match(const QList<PrivacyFinding>& findings, SensitiveKind kind, const QRectF& region,
                            const QRectF& reference);

} // namespace MaskTracker

} // namespace vido

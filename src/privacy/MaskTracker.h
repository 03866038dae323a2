#pragma once

#include "platform/ocr/TextRecognizer.h"
#include "privacy/ObjectTracker.h"
#include "privacy/types/PrivacyFinding.h"

#include <functional>
#include <stop_token>

namespace vido {

class SensitiveText;

// Turns a finding into a cover whose keyframes follow its text through every
// decoded frame of its time: a tracker follows the box from the most
// confident sighting backwards and forwards, the text is read again now and
// then to check it, and where it is lost the whole frame is hidden, unless
// it is found again within two seconds. Beyond the finding's time the
// tracker alone follows the text while it is sure of it, also over the
// picture's edge or under a header or status bar standing over the page
// (known from the frames around the text's seed before it is followed);
// text lost as it slides out there keeps its cover, moving on as it went,
// up to that edge, while any of it may still show (two seconds at most).
// The cover starts and ends with the first and last frame its text was seen
// in.
namespace MaskTracker {

using TrackerFactory = std::function<std::unique_ptr<ObjectTracker>()>;

// `detector` is the run's rule set, built once for all its findings. Throws
// the German read error (no video, the finding outside the movie), Cancelled
// once `stop` is requested.
CoverRegion track(const PrivacyFinding& finding, const QString& movie, CoverRegion::Style style,
                  const SensitiveText& detector, ocr::TextRecognizer& recognizer, const TrackerFactory& makeTracker,
                  std::stop_token stop);

// The finding's cover hiding the whole frame over the finding's time.
CoverRegion placeholderCover(const PrivacyFinding& finding, CoverRegion::Style style);

// The keyframes with stretches of uncertain ones covering a place instead of
// the whole frame: between two sure ones at most two seconds apart, both of
// their rectangles; over at most a second before the first or after the last
// sure one, when it stands near the top or bottom of the picture (text
// scrolling out or in), its rectangle stretched to that edge.
QList<MaskKeyframe> bridgedKeyframes(QList<MaskKeyframe> keyframes);
// `rect` reaching the top or bottom of the picture when it stands within
// 0.12 of it, even if it reaches there already (text half scrolled out);
// none when it stands near neither.
std::optional<QRectF> stretchedToEdge(QRectF rect);

// The nearest finding of `kind` touching `region`, by the distance of its
// centre to `reference`'s; none when two are about as near.
std::optional<QRectF> match(const QList<PrivacyFinding>& findings, SensitiveKind kind, const QRectF& region,
                            const QRectF& reference);

} // namespace MaskTracker

} // namespace vido

#include "privacy/MaskTracker.h"

#include "base/Cancelled.h"
#include "composition/EditorError.h"
#include "platform/media/VideoFrameReader.h"
#include "privacy/BandedRecognizer.h"
#include "privacy/FrameSignature.h"
#include "privacy/FrameText.h"
#include "privacy/KeptPicture.h"
#include "privacy/SensitiveText.h"
#include "privacy/StillBands.h"
#include "privacy/UnreadText.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vido::MaskTracker {

namespace {

constexpr double seedWindow = 0.14;
constexpr double seedTolerance = 0.075;
constexpr double chunk = 0.35;
constexpr double trustedConfidence = 0.45;
// A tracker this sure is believed over a check that read nothing, for
// `longestUnreadText` after the text was last read, and while the text is cut
// by the picture's edge; beyond the finding's time it alone is followed.
constexpr double sureConfidence = 0.8;
// Uncertain frames before the first or after the last sure one, over at
// most this long, are covered from there to a near edge of the picture.
constexpr double longestEdgeStretch = 1.0;
// How near the top or bottom of the picture sure text may stand to be taken
// as scrolling out or in there.
constexpr double edgeReach = 0.12;
constexpr double smallestScale = 0.45;
constexpr double largestScale = 2.15;
constexpr double sameTrack = 0.85;
constexpr double ambiguous = 0.025;
constexpr int changedPositions = 20;
constexpr int changedBy = 35;
constexpr double fadeSeconds = 0.12;
// Still bands are learnt from this long around the seed before the text is
// followed: scrolling fast, text is cut by a header in the first frames
// that show the header standing still.
constexpr double bandWindow = 1.0;
const QRectF wholeFrame(0, 0, 1, 1);

struct Frame {
    double time = 0;
    KeptPicture picture;
    ocr::LumaView view() const { return picture.view(); }
};

std::vector<Frame> readFrames(const QString& movie, double from, double to, const std::stop_token& stop)
{
    std::vector<Frame> frames;
    if (!(from < to))
        return frames;
    media::VideoFrameReader reader(movie, from, stop);
    media::LumaFrame frame;
    while (reader.next(frame)) {
        if (frame.time >= to - 1e-6)
            break;
        if (frame.time < from - 1e-6)
            continue;
        frames.push_back({frame.time, KeptPicture({frame.data, frame.width, frame.height, frame.stride})});
    }
    return frames;
}

StillBands bandsAround(const QString& movie, double from, double to, const std::stop_token& stop)
{
    StillBands bands;
    media::VideoFrameReader reader(movie, from, stop);
    media::LumaFrame frame;
    while (reader.next(frame) && frame.time < to - 1e-6) {
        if (frame.time >= from - 1e-6)
            bands.add({frame.data, frame.width, frame.height, frame.stride});
    }
    return bands;
}

QRectF centredOn(const QRectF& found, const QRectF& start)
{
    const double width = std::max(found.width(), start.width());
    const double height = std::max(found.height(), start.height());
    return QRectF(found.center().x() - width / 2, found.center().y() - height / 2, width, height);
}

MaskKeyframe uncertain(double time)
{
    return {time, wholeFrame, true};
}

MaskKeyframe trackedKeyframe(double time, const QRectF& found, const QRectF& start)
{
    const auto padded = paddedCoverRect(centredOn(found, start));
    return padded ? MaskKeyframe{time, *padded, std::nullopt} : uncertain(time);
}

// The last place the tracker was sure of, from which a cover carries on
// where the text slid out of the open rows (over the picture's edge, under a
// header or a status bar): its last place and the way it went there, up to
// the edge it neared, until no row of it can show any more.
struct Sighting {
    double time = 0;
    QRectF box;
    double speed = 0; // of its top, in picture heights a second
    OpenRows open;

    void seen(double at, const QRectF& where, const OpenRows& rows)
    {
        if (std::abs(at - time) > 1e-6)
            speed = (where.top() - box.top()) / (at - time);
        time = at;
        box = where;
        open = rows;
    }

    std::optional<QRectF> carriedTo(double at) const
    {
        const bool nearTop = box.top() < open.top + edgeReach;
        const bool nearBottom = box.bottom() > open.bottom - edgeReach;
        if (std::abs(at - time) > longestUnreadText || !(nearTop || nearBottom))
            return std::nullopt;
        const QRectF moved = box.translated(0, speed * (at - time));
        if (moved.bottom() <= open.top || moved.top() >= open.bottom)
            return std::nullopt;
        QRectF rect = box.united(moved);
        if (nearTop)
            rect.setTop(open.top);
        if (nearBottom)
            rect.setBottom(open.bottom);
        return paddedCoverRect(rect);
    }
};

struct Context {
    const PrivacyFinding& finding;
    const QString& movie;
    const SensitiveText& detector;
    ocr::TextRecognizer& recognizer;
    const TrackerFactory& makeTracker;
    const std::stop_token& stop;

    std::optional<QRectF> redetect(double time, const ocr::LumaView& view, const QRectF& reference) const
    {
        const double dx = std::max(0.8 * reference.width(), 0.1);
        const double dy = std::max(3 * reference.height(), 0.16);
        const QRectF region = reference.adjusted(-dx, -dy, dx, dy).intersected(wholeFrame);
        if (region.isEmpty())
            return std::nullopt;
        const auto near = recognizeFindings(recognizer, view, detector, region, time, stop);
        if (const auto found = match(near, finding.kind, region, reference))
            return found;
        const auto all = recognizeFindings(recognizer, view, detector, std::nullopt, time, stop);
        return match(all, finding.kind, region, reference);
    }

    // Up to `limit` the text is checked by reading; beyond it, up to `reach`,
    // the tracker alone follows it for as long as it is sure of it (text
    // scrolling in or out, or resting cut by the edge, which reading misses).
    // `bands` holds what was seen of still bands before.
    QList<MaskKeyframe> pass(const Frame& seedFrame, bool forward, const QRectF& start, double limit, double reach,
                             StillBands bands) const
    {
        QList<MaskKeyframe> output;
        std::unique_ptr<ObjectTracker> tracker = makeTracker();
        tracker->seed(seedFrame.view(), start);
        QByteArray previous = FrameSignature::sample(seedFrame.view());
        bands.add(seedFrame.view());
        QRectF lastGood = start;
        Sighting sure{seedFrame.time, start, 0, bands.openFor(start)};
        double lastRead = seedFrame.time;
        bool lost = false;
        int counter = 0;
        const bool password = finding.kind == SensitiveKind::passwordField;
        double u = forward ? seedFrame.time + 1e-4 : seedFrame.time;
        if (forward ? !(u < reach) : !(reach < u))
            return output;
        const auto scaleFits = [&](const QRectF& box) {
            const double w = box.width() / std::max(start.width(), 0.001);
            const double h = box.height() / std::max(start.height(), 0.001);
            return w >= smallestScale && w <= largestScale && h >= smallestScale && h <= largestScale;
        };

        // False once the pass ends: beyond `limit` at the first frame the tracker is not sure of.
        const auto follow = [&](double time, const ocr::LumaView& view) {
            throwIfStopped(stop);
            bands.add(view);
            const OpenRows open = bands.openFor(lastGood);
            const auto seenSure = [&](const QRectF& box) {
                sure.seen(time, box, open);
                output.append(trackedKeyframe(time, box, start));
                lastGood = box;
            };
            // Text lost where it was leaving the open rows keeps its cover
            // while any of it may show.
            const auto carry = [&] {
                const auto rect = sure.carriedTo(time);
                if (rect)
                    output.append(MaskKeyframe{time, *rect, std::nullopt});
                return rect.has_value();
            };
            if (forward ? time >= limit - 1e-6 : time < limit - 1e-6) {
                if (lost)
                    return false;
                const auto seen = tracker->track(view, open);
                if (!seen || seen->confidence < sureConfidence || seen->box.isEmpty() || !scaleFits(seen->box))
                    return carry();
                seenSure(seen->box);
                return true;
            }
            const QByteArray current = FrameSignature::sample(view);
            int changes = 0;
            for (qsizetype i = 0; i < std::min(current.size(), previous.size()); ++i)
                changes += std::abs(int(uchar(current[i])) - int(uchar(previous[i]))) >= changedBy;
            previous = current;
            const bool checkDue = counter % 4 == 3;
            ++counter;

            std::optional<QRectF> tracked;
            bool certain = false;
            if (!lost) {
                const auto seen = tracker->track(view, open);
                if (seen && seen->confidence >= trustedConfidence && !seen->box.isEmpty()) {
                    if (scaleFits(seen->box))
                        tracked = seen->box;
                    certain = seen->confidence >= sureConfidence;
                }
                // A changed picture is checked at once unless the tracker is sure of it (scrolling);
                // text it is sure of where an edge cuts it is not read, which would find nothing.
                const bool unreadable = certain && tracked && cutByEdge(*tracked, open);
                const bool verify = !password && !unreadable && (checkDue || (changes >= changedPositions && !certain));
                if (tracked && !verify) {
                    if (certain)
                        sure.seen(time, *tracked, open);
                    output.append(trackedKeyframe(time, *tracked, start));
                    lastGood = *tracked;
                    return true;
                }
                if (!certain && !password && carry())
                    return true;
            }
            if (!tracked && password) {
                output.append(uncertain(time));
                lost = true;
                return true;
            }
            const auto found = redetect(time, view, tracked ? *tracked : lastGood);
            if (!found && tracked && certain
                && (std::abs(time - lastRead) <= longestUnreadText || cutByEdge(*tracked, open))) {
                // Reading misses moving text now and then, and cut text always; the tracker still sees it.
                seenSure(*tracked);
                return true;
            }
            if (!found) {
                output.append(uncertain(time));
                lost = true;
                return true;
            }
            if (lost || !tracked || PrivacyFinding::overlapRatio(*tracked, *found) < sameTrack)
                tracker->seed(view, *found);
            seenSure(*found);
            lastRead = time;
            lost = false;
            return true;
        };

        if (forward) {
            // One reader all the way: each new one would decode again from the key frame before its start.
            media::VideoFrameReader reader(movie, u, stop);
            media::LumaFrame frame;
            while (reader.next(frame) && frame.time < reach - 1e-6) {
                if (frame.time >= u - 1e-6 && !follow(frame.time, {frame.data, frame.width, frame.height, frame.stride}))
                    break;
            }
            return output;
        }
        // Backwards in stretches, each read forwards and turned round.
        for (;;) {
            throwIfStopped(stop);
            const double a = std::max(u - chunk, reach);
            std::vector<Frame> frames = readFrames(movie, a, u, stop);
            std::reverse(frames.begin(), frames.end());
            for (const Frame& frame : frames) {
                if (!follow(frame.time, frame.view()))
                    return output;
            }
            if (!(reach < a))
                return output;
            u = a;
        }
    }
};

} // namespace

std::optional<QRectF> match(const QList<PrivacyFinding>& findings, SensitiveKind kind, const QRectF& region,
                            const QRectF& reference)
{
    struct Candidate {
        QRectF rect;
        double distance;
    };
    QList<Candidate> candidates;
    for (const PrivacyFinding& f : findings) {
        if (f.kind == kind && f.rect.intersects(region)) {
            const QPointF d = f.rect.center() - reference.center();
            candidates.append({f.rect, std::hypot(d.x(), d.y())});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    if (candidates.isEmpty())
        return std::nullopt;
    if (candidates.size() >= 2 && candidates[1].distance - candidates[0].distance < ambiguous)
        return std::nullopt;
    return candidates[0].rect;
}

CoverRegion placeholderCover(const PrivacyFinding& finding, CoverRegion::Style style)
{
    CoverRegion cover = finding.coverRegion(style);
    cover.fade = fadeSeconds;
    cover.followsSourceFrames = true;
    cover.keyframes = QList<MaskKeyframe>{uncertain(finding.start)};
    return cover;
}

CoverRegion track(const PrivacyFinding& finding, const QString& movie, CoverRegion::Style style,
                  const SensitiveText& detector, ocr::TextRecognizer& recognizer, const TrackerFactory& makeTracker,
                  std::stop_token stop)
{
    double trackStart = 0, trackEnd = 0;
    {
        const media::VideoFrameReader reader(movie, 0, stop);
        trackStart = reader.track().start;
        trackEnd = trackStart + reader.track().duration;
    }
    const double rangeStart = std::max(trackStart, finding.start);
    const double rangeEnd = std::min(finding.end, trackEnd);
    if (!(std::isfinite(rangeStart) && std::isfinite(rangeEnd) && rangeStart < rangeEnd))
        throw EditorError(EditorError::Kind::emptyExport);
    // Checks read only the rows that hold text, and unchanged rows once.
    BandedRecognizer banded(recognizer);
    const Context context{finding, movie, detector, banded, makeTracker, stop};

    double seedTime = finding.trackingSeed ? finding.trackingSeed->time : (rangeStart + rangeEnd) / 2;
    seedTime = std::max(std::min(seedTime, rangeEnd - 1e-4), rangeStart);
    std::vector<Frame> seedFrames = readFrames(movie, seedTime, std::min(seedTime + seedWindow, rangeEnd), stop);
    if (seedFrames.empty())
        return placeholderCover(finding, style);
    const Frame seedFrame = std::move(seedFrames.front());
    seedFrames.clear();

    QRectF start;
    if (finding.trackingSeed && std::abs(seedFrame.time - finding.trackingSeed->time) < seedTolerance) {
        start = finding.trackingSeed->rect;
    } else if (finding.kind == SensitiveKind::passwordField) {
        start = finding.rect;
    } else if (const auto found = context.redetect(seedFrame.time, seedFrame.view(), finding.rect)) {
        start = *found;
    } else {
        return placeholderCover(finding, style);
    }

    // A password field's dots are no secret outside the typing.
    const bool beyond = finding.kind != SensitiveKind::passwordField;
    const StillBands bands = bandsAround(movie, std::max(trackStart, seedFrame.time - bandWindow),
                                         std::min(trackEnd, seedFrame.time + bandWindow), stop);
    const QList<MaskKeyframe> backward =
        context.pass(seedFrame, false, start, rangeStart, beyond ? trackStart : rangeStart, bands);
    const QList<MaskKeyframe> forward = context.pass(seedFrame, true, start, rangeEnd, beyond ? trackEnd : rangeEnd, bands);

    CoverRegion cover = finding.coverRegion(style);
    cover.fade = fadeSeconds;
    cover.followsSourceFrames = true;
    QList<MaskKeyframe> keyframes(backward.rbegin(), backward.rend());
    const auto seedRect = paddedCoverRect(start);
    keyframes.append(seedRect ? MaskKeyframe{seedFrame.time, *seedRect, std::nullopt} : uncertain(seedFrame.time));
    keyframes += forward;
    keyframes = bridgedKeyframes(keyframes);
    // The cover lasts from the first to the last frame its text was seen in:
    // the frames before a pop-up opens, or after the text left the picture,
    // are neither covered nor hidden whole.
    const auto sure = [](const MaskKeyframe& k) { return k.obscuresUncertainFrame != true; };
    const auto first = std::find_if(keyframes.cbegin(), keyframes.cend(), sure);
    const auto last = std::find_if(keyframes.crbegin(), keyframes.crend(), sure);
    cover.start = rangeStart;
    cover.end = rangeEnd;
    if (first != keyframes.cend()) {
        if (first != keyframes.cbegin() || first->time < rangeStart)
            cover.start = first->time;
        if (last != keyframes.crbegin() || last->time > rangeEnd)
            cover.end = last->time;
        keyframes = QList<MaskKeyframe>(first, last.base());
    }
    cover.keyframes = keyframes;
    return cover;
}

QList<MaskKeyframe> bridgedKeyframes(QList<MaskKeyframe> keyframes)
{
    const auto flagged = [&](qsizetype i) { return keyframes[i].obscuresUncertainFrame == true; };
    const auto cover = [&](qsizetype from, qsizetype to, const QRectF& rect) {
        for (qsizetype k = from; k < to; ++k)
            keyframes[k] = MaskKeyframe{keyframes[k].time, rect, std::nullopt};
    };
    qsizetype i = 0;
    while (i < keyframes.size()) {
        if (!flagged(i)) {
            ++i;
            continue;
        }
        qsizetype after = i;
        while (after < keyframes.size() && flagged(after))
            ++after;
        const bool first = i == 0;
        const bool last = after == keyframes.size();
        if (!first && !last) {
            if (keyframes[after].time - keyframes[i - 1].time <= longestUnreadText)
                cover(i, after, keyframes[i - 1].rect.united(keyframes[after].rect));
        } else if (first != last) {
            // Text scrolling in or out at an edge is cut there: covered from
            // where it was sure up to the edge.
            const MaskKeyframe& sure = first ? keyframes[after] : keyframes[i - 1];
            const double span = first ? sure.time - keyframes[i].time : keyframes[after - 1].time - sure.time;
            const auto toEdge = stretchedToEdge(sure.rect);
            if (span <= longestEdgeStretch && toEdge)
                cover(i, after, *toEdge);
        }
        i = after;
    }
    return keyframes;
}

std::optional<QRectF> stretchedToEdge(QRectF rect)
{
    const bool nearTop = rect.top() < edgeReach;
    const bool nearBottom = rect.bottom() > 1 - edgeReach;
    if (!nearTop && !nearBottom)
        return std::nullopt;
    if (nearTop)
        rect.setTop(0);
    if (nearBottom)
        rect.setBottom(1);
    return rect;
}

} // namespace vido::MaskTracker

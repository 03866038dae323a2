#include "privacy/PrivacyScanner.h"

#include "base/Cancelled.h"
#include "composition/EditorError.h"
#include "platform/media/VideoFrameReader.h"
#include "privacy/BandedRecognizer.h"
#include "privacy/FrameSignature.h"
#include "privacy/FrameText.h"
#include "privacy/KeptPicture.h"
#include "privacy/ObjectTracker.h"
#include "privacy/SensitiveText.h"
#include "privacy/UnreadText.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace vido::PrivacyScanner {

namespace {

constexpr double gridStep = 0.5;
constexpr double timeSlack = 0.0001;
constexpr double changedFrameGap = 0.1;
constexpr double sameRunOverlap = 0.55;
// A tracker this sure has found the same text again.
constexpr double followedConfidence = 0.75;
constexpr int cachedPictures = 24;
constexpr double progressStep = 1.0;

// The findings of recently read pictures by their digest, oldest first out.
class RecentPictures {
public:
    const QList<PrivacyFinding>* find(const QByteArray& digest) const
    {
        const auto it = entries_.find(digest);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void insert(const QByteArray& digest, const QList<PrivacyFinding>& findings)
    {
        if (entries_.count(digest))
            return;
        if (int(order_.size()) >= cachedPictures) {
            entries_.erase(order_.front());
            order_.pop_front();
        }
        order_.push_back(digest);
        entries_.emplace(digest, findings);
    }

private:
    std::map<QByteArray, QList<PrivacyFinding>> entries_;
    std::deque<QByteArray> order_;
};

} // namespace

void mergeFrame(const QList<PrivacyFinding>& findings, double time, Runs& runs, const Follow& follow)
{
    QList<OpenRun> waiting = runs.open;
    QList<std::optional<QRectF>> followed;
    for (const OpenRun& run : waiting)
        followed.append(follow ? follow(run.lastSeen) : std::nullopt);
    QList<OpenRun> stillOpen;
    for (const PrivacyFinding& finding : findings) {
        const auto sameKindWhere = [&](const auto& near) {
            for (qsizetype i = 0; i < waiting.size(); ++i) {
                if (waiting[i].finding.kind == finding.kind && near(i))
                    return i;
            }
            return qsizetype(-1);
        };
        qsizetype at = sameKindWhere(
            [&](qsizetype i) { return PrivacyFinding::overlapRatio(waiting[i].lastSeen, finding.rect) >= sameRunOverlap; });
        if (at < 0) {
            at = sameKindWhere([&](qsizetype i) {
                return followed[i] && PrivacyFinding::overlapRatio(*followed[i], finding.rect) >= sameRunOverlap;
            });
        }
        if (at >= 0) {
            OpenRun joined = waiting.takeAt(at);
            followed.removeAt(at);
            PrivacyFinding& run = joined.finding;
            run.rect = run.rect.united(finding.rect);
            if (run.confidence < finding.confidence)
                run.trackingSeed = MaskKeyframe{time, finding.rect, std::nullopt};
            run.confidence = std::max(run.confidence, finding.confidence);
            joined.lastSeen = finding.rect;
            joined.lastReadAt = time;
            stillOpen.append(joined);
        } else {
            PrivacyFinding opened = finding;
            opened.start = runs.lastAnalysed;
            opened.trackingSeed = MaskKeyframe{time, finding.rect, std::nullopt};
            stillOpen.append(OpenRun{opened, finding.rect, time});
        }
    }
    for (qsizetype i = 0; i < waiting.size(); ++i) {
        OpenRun& missed = waiting[i];
        if (followed[i] && (time - missed.lastReadAt <= longestUnreadText || cutByEdge(*followed[i]))) {
            missed.lastSeen = *followed[i];
            missed.finding.rect = missed.finding.rect.united(followed[i]->intersected(QRectF(0, 0, 1, 1)));
            stillOpen.append(missed);
        } else {
            missed.finding.end = time;
            runs.closed.append(missed.finding);
        }
    }
    runs.open = stillOpen;
    runs.lastAnalysed = time;
}

QList<PrivacyFinding> closeRuns(double end, Runs& runs)
{
    for (OpenRun& run : runs.open) {
        run.finding.end = end;
        runs.closed.append(run.finding);
    }
    runs.open.clear();
    QList<PrivacyFinding> kept = runs.closed;
    kept.removeIf([](const PrivacyFinding& run) { return !(run.start < run.end); });
    return kept;
}

QList<PrivacyFinding> passwordFieldFindings(const QList<TypingFocus>& focus, double end)
{
    QList<TypingFocus> samples = focus;
    std::stable_sort(samples.begin(), samples.end(),
                     [](const TypingFocus& a, const TypingFocus& b) { return a.seconds < b.seconds; });
    QList<PrivacyFinding> findings;
    for (const TypingFocus& sample : samples) {
        if (sample.isProtected != true || !(sample.height.value_or(0) > 0) || !(sample.width > 0)
            || !(sample.seconds < end))
            continue;
        const double height = *sample.height;
        const QRectF rect = QRectF(sample.x - sample.width / 2, sample.y - height / 2, sample.width, height)
                                .intersected(QRectF(0, 0, 1, 1));
        if (rect.isEmpty())
            continue;
        const PrivacyFinding found{.kind = SensitiveKind::passwordField,
                                   .rect = rect,
                                   .start = std::max(sample.seconds - 0.1, 0.0),
                                   .end = std::min(sample.seconds + 0.14, end),
                                   .confidence = 1,
                                   .trackingSeed = std::nullopt};
        const auto same = std::find_if(findings.rbegin(), findings.rend(),
                                       [&](const PrivacyFinding& f) { return f.matches(found, 0.02); });
        if (same != findings.rend()) {
            same->end = found.end;
            same->rect = same->rect.united(found.rect);
        } else {
            findings.append(found);
        }
    }
    return findings;
}

Result scan(const QString& movie, const QList<TypingFocus>& focus, const QStringList& terms,
            const QStringList& patterns, ocr::TextRecognizer& recognizer, const std::function<void(double)>& progress,
            std::stop_token stop)
{
    const SensitiveText detector(terms, patterns);
    media::VideoFrameReader reader(movie, 0, stop);
    const double trackStart = reader.track().start;
    const double duration = reader.track().duration;
    if (!(duration > 0) || !std::isfinite(duration))
        throw EditorError(EditorError::Kind::noVideo);
    const double trackEnd = trackStart + duration;

    Result result;
    Runs runs;
    RecentPictures recent;
    BandedRecognizer banded(recognizer);
    double nextDue = std::max(trackStart, 0.0);
    QByteArray reference;
    // The last read picture, which open runs are followed from.
    KeptPicture previous;
    double lastReport = -1;
    bool analysedAny = false;
    media::LumaFrame frame;
    while (reader.next(frame)) {
        throwIfStopped(stop);
        const double time = std::max(frame.time, 0.0);
        if (!std::isfinite(time))
            continue;
        ++result.framesInspected;
        const ocr::LumaView picture{frame.data, frame.width, frame.height, frame.stride};
        const QByteArray sample = FrameSignature::sample(picture);
        const bool similar = !sample.isEmpty() && sample.size() == reference.size()
                          && !FrameSignature::differs(sample, reference);
        const bool due = nextDue <= time + timeSlack;
        const bool analyse =
            similar ? due : (due || !analysedAny || time >= runs.lastAnalysed + changedFrameGap);
        if (analyse) {
            const QByteArray digest = FrameSignature::digest(picture);
            QList<PrivacyFinding> findings;
            if (const QList<PrivacyFinding>* known = recent.find(digest)) {
                for (PrivacyFinding copy : *known) {
                    copy.id = Uuid::create();
                    copy.start = time;
                    copy.end = time;
                    findings.append(copy);
                }
            } else {
                ++result.recognitionRuns;
                findings = recognizeFindings(banded, picture, detector, std::nullopt, time, stop);
                recent.insert(digest, findings);
            }
            const Follow follow = [&](const QRectF& last) -> std::optional<QRectF> {
                const std::unique_ptr<ObjectTracker> tracker = makeTemplateTracker();
                tracker->seed(previous.view(), last);
                const auto seen = tracker->track(picture);
                if (!seen || seen->confidence < followedConfidence)
                    return std::nullopt;
                return seen->box;
            };
            mergeFrame(findings, time, runs, previous.luma.empty() ? Follow() : follow);
            previous = KeptPicture(picture);
            result.sampledAt.append(time);
            reference = sample;
            analysedAny = true;
            if (due)
                nextDue = (std::floor(2 * (time + timeSlack)) + 1) * gridStep;
        }
        if (lastReport + progressStep <= time) {
            if (progress)
                progress(std::min((time - trackStart) / duration, 0.99));
            lastReport = time;
        }
    }
    throwIfStopped(stop);
    if (result.framesInspected == 0)
        throw EditorError(EditorError::Kind::noVideo);
    result.findings = closeRuns(trackEnd, runs) + passwordFieldFindings(focus, trackEnd);
    std::stable_sort(result.findings.begin(), result.findings.end(), [](const PrivacyFinding& a, const PrivacyFinding& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.rect.top() < b.rect.top();
    });
    if (progress)
        progress(1);
    return result;
}

} // namespace vido::PrivacyScanner

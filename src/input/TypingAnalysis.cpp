#include "input/TypingAnalysis.h"

#include "input/KeyboardPolicy.h"
#include "base/TimeTolerance.h"

#include <algorithm>
#include <cmath>

namespace vido::TypingAnalysis {

namespace {

// A keystroke 1.2 s or more after the previous one starts a new passage.
constexpr double passageBreak = 1.2;
constexpr double shortestZoomPassage = 1.5;
// A typing zoom begins once typing has gone on this long …
constexpr double zoomDelay = 1.5;
// … and ends this long after the last keystroke.
constexpr double zoomHold = 0.8;
constexpr double shortestFragment = 0.35;
constexpr double speedTrim = 0.3;
constexpr double largestSpeechRate = 1.5;

bool isTypingKey(const RecordedInputEvent& event)
{
    if (event.kind != RecordedInputEvent::Kind::keyDown || !event.code
        || KeyboardPolicy::hasCommandModifier(event.modifiers))
        return false;
    switch (*event.code) {
    case 36: // Return
    case 48: // Tab
    case 51: // Delete
    case 117: // Forward delete
        return true;
    default:
        return !KeyboardPolicy::specialKeyLabels().contains(*event.code);
    }
}

double end(const ZoomSegment& segment) { return segment.start + segment.duration; }

void sortByStart(QList<ZoomSegment>& segments)
{
    std::stable_sort(segments.begin(), segments.end(),
                     [](const ZoomSegment& a, const ZoomSegment& b) { return a.start < b.start; });
}

} // namespace

QList<Passage> passages(const std::optional<InputRecording>& recording, double minimumLength)
{
    QList<Passage> result;
    if (!recording || recording->keyboardMode != KeyboardRecordingMode::all)
        return result;
    QList<double> times;
    for (const RecordedInputEvent& event : recording->events) {
        if (isTypingKey(event) && std::isfinite(event.seconds))
            times.append(event.seconds);
    }
    std::sort(times.begin(), times.end());
    std::optional<Passage> open;
    const auto close = [&] {
        if (open && reaches(open->end - open->start, minimumLength))
            result.append(*open);
    };
    for (double t : times) {
        if (!open || reaches(t - open->end, passageBreak)) {
            close();
            open = Passage{t, t};
        } else {
            open->end = t;
        }
    }
    close();
    return result;
}

std::optional<ZoomSegment> zoom(const Passage& passage, const QList<TypingFocus>& focus,
                                const QList<RecordedClick>& clicks)
{
    const auto sample = std::find_if(focus.begin(), focus.end(), [&](const TypingFocus& f) {
        return passage.start <= f.seconds && f.seconds < passage.end;
    });
    const auto afterStart = std::upper_bound(clicks.begin(), clicks.end(), passage.start,
                                             [](double t, const RecordedClick& click) { return t < click.seconds; });
    ZoomSegment segment;
    if (sample != focus.end()) {
        const double m = sample->width >= 0.01 ? std::max(0.6 / sample->width, 1.5) : 60;
        segment.x = sample->x;
        segment.y = sample->y;
        segment.magnification = std::min(m, 2.5);
    } else if (afterStart != clicks.begin()) {
        const RecordedClick& click = *(afterStart - 1);
        segment.x = click.x;
        segment.y = click.y;
        segment.magnification = 1.75;
    } else {
        return std::nullopt;
    }
    segment.start = passage.start + zoomDelay;
    segment.duration = (passage.end + zoomHold) - (passage.start + zoomDelay);
    segment.enabled = true;
    segment.source = QStringLiteral("keyboard");
    return segment;
}

QList<ZoomSegment> typingZooms(const std::optional<InputRecording>& recording, const QList<RecordedClick>& clicks)
{
    QList<TypingFocus> focus;
    if (recording && recording->focusSamples) {
        for (const TypingFocus& sample : *recording->focusSamples) {
            if (sample.isProtected != true)
                focus.append(sample);
        }
    }
    QList<RecordedClick> sorted = clicks;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RecordedClick& a, const RecordedClick& b) { return a.seconds < b.seconds; });
    QList<ZoomSegment> result;
    for (const Passage& passage : passages(recording, shortestZoomPassage)) {
        if (auto segment = zoom(passage, focus, sorted))
            result.append(std::move(*segment));
    }
    return result;
}

QList<ZoomSegment> cut(const ZoomSegment& segment, const QList<ZoomSegment>& added)
{
    QList<ZoomSegment> fragments{segment};
    for (const ZoomSegment& g : added) {
        QList<ZoomSegment> next;
        for (const ZoomSegment& p : fragments) {
            if (!(g.start < end(p) && p.start < end(g))) {
                next.append(p);
                continue;
            }
            bool leftKept = false;
            if (reaches(g.start - p.start, shortestFragment)) {
                ZoomSegment left = p;
                left.duration = g.start - p.start;
                next.append(left);
                leftKept = true;
            }
            if (reaches(end(p) - end(g), shortestFragment)) {
                ZoomSegment right = p;
                right.start = end(g);
                right.duration = end(p) - end(g);
                if (leftKept)
                    right.id = Uuid::create();
                next.append(right);
            }
        }
        fragments = std::move(next);
    }
    return fragments;
}

QList<ZoomSegment> mergeZooms(const QList<ZoomSegment>& existing, const QList<ZoomSegment>& added)
{
    QList<ZoomSegment> result;
    for (const ZoomSegment& segment : existing)
        result.append(cut(segment, added));
    result.append(added);
    sortByStart(result);
    return result;
}

QList<SpeedSection> speedSuggestions(const std::optional<InputRecording>& recording, const QList<SpeechSpan>& speech,
                                     bool speedUpSpeech, const QList<SpeedSection>& existing,
                                     double minimumLength, double rate)
{
    QList<SpeedSection> result;
    for (const Passage& passage : passages(recording, minimumLength)) {
        const double a = passage.start + speedTrim;
        const double b = passage.end - speedTrim;
        const bool hasSpeech = std::any_of(speech.begin(), speech.end(), [&](const SpeechSpan& span) {
            return span.start < passage.end && passage.start < span.end;
        });
        const bool taken = std::any_of(existing.begin(), existing.end(), [&](const SpeedSection& section) {
            return section.start < b && a < section.end;
        });
        if (a >= b || (hasSpeech && !speedUpSpeech) || taken)
            continue;
        result.append({a, b, hasSpeech && rate > largestSpeechRate ? largestSpeechRate : rate,
                       QStringLiteral("Auto: Tippen")});
    }
    return result;
}

} // namespace vido::TypingAnalysis

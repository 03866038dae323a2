#pragma once

#include "input/types/InputRecording.h"
#include "platform/ocr/TextRecognizer.h"
#include "privacy/types/PrivacyFinding.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <stop_token>

namespace vido {

// Searches a recording's own frames (no effects applied) for sensitive text:
// text is read on a half-second grid and on frames whose picture changed,
// pictures seen recently are not read again, nor bands of a picture read
// before (see BandedRecognizer), and sightings of consecutive
// read frames are joined into findings with a time range, also where the
// text scrolled between them. Typing in
// password fields becomes findings of its own.
namespace PrivacyScanner {

struct Result {
    QList<PrivacyFinding> findings;
    int framesInspected = 0;
    QList<double> sampledAt;
    int recognitionRuns = 0;
};

// A finding still on screen at the last read frame: where it was last read
// or followed to, and when it was last read.
struct OpenRun {
    PrivacyFinding finding;
    QRectF lastSeen;
    double lastReadAt = 0;
};

// Findings of the frames read so far: those still on screen at the last read
// frame, and those that ended.
struct Runs {
    double lastAnalysed = 0;
    QList<OpenRun> open;
    QList<PrivacyFinding> closed;
};

// Where what `last` showed on the frame read before stands on the frame being
// merged; none when the tracker is not sure.
using Follow = std::function<std::optional<QRectF>(const QRectF& last)>;

// Throws SensitiveText::RuleError for a bad pattern before reading the
// movie, the German read error, Cancelled once `stop` is requested.
// `progress` is called on the scanning thread.
Result scan(const QString& movie, const QList<TypingFocus>& focus, const QStringList& terms,
            const QStringList& patterns, ocr::TextRecognizer& recognizer, const std::function<void(double)>& progress,
            std::stop_token stop);

// Folds the findings of the frame read at `time` into the runs. With
// `follow`, a sighting joins the run whose text the tracker followed to it,
// however far it scrolled, and a run the reading missed stays open while the
// tracker still sees it, up to two seconds after it was last read, or for as
// long as its text stays cut by the picture's edge.
void mergeFrame(const QList<PrivacyFinding>& findings, double time, Runs& runs, const Follow& follow = {});
// Ends every open run at `end`; the closed runs that last some time.
QList<PrivacyFinding> closeRuns(double end, Runs& runs);
// One finding per stretch of typing in one password field.
QList<PrivacyFinding> passwordFieldFindings(const QList<TypingFocus>& focus, double end);

} // namespace PrivacyScanner

} // namespace vido

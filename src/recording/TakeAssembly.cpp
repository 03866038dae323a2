#include "recording/TakeAssembly.h"

#include "base/Uuid.h"
#include "composition/EditorError.h"
#include "base/Background.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystemError.h"
#include "platform/media/MovieJoin.h"

#include <QFileInfo>

#include <cmath>

namespace vido {

namespace {

struct Window {
    double start = 0;
    double length = 0;

    // NaN fails both comparisons and is dropped with the rest.
    bool contains(double seconds) const { return seconds >= 0 && seconds < length; }
};

bool suppressesStep(RecordedInputEvent::Kind kind)
{
    using Kind = RecordedInputEvent::Kind;
    return kind == Kind::buttonDown || kind == Kind::keyDown || kind == Kind::typingActivity;
}

bool eitherTrue(const std::optional<bool>& a, const std::optional<bool>& b) { return a == true || b == true; }

void mergeInput(InputRecording& merged, InputRecording copy, const Window& window)
{
    copy.upgradeStepFlag();
    const bool suppress = copy.recordsSteps == false;
    for (RecordedInputEvent event : std::as_const(copy.events)) {
        if (!window.contains(event.seconds))
            continue;
        event.seconds += window.start;
        if (suppress && suppressesStep(event.kind))
            event.stepSuppressed = true;
        merged.events.append(std::move(event));
    }
    for (auto it = copy.cursors.cbegin(); it != copy.cursors.cend(); ++it)
        if (!merged.cursors.contains(it.key()))
            merged.cursors.insert(it.key(), it.value());

    if (merged.recordsSteps != true && copy.recordsSteps)
        merged.recordsSteps = copy.recordsSteps;
    merged.stepTypedText = eitherTrue(merged.stepTypedText, copy.stepTypedText);
    merged.keyboardPermission = eitherTrue(merged.keyboardPermission, copy.keyboardPermission);
    merged.focusPermission = eitherTrue(merged.focusPermission, copy.focusPermission);
    if (copy.keyboardMode)
        merged.keyboardMode = copy.keyboardMode;
    if (copy.focusSamples) {
        QList<TypingFocus> samples = merged.focusSamples.value_or(QList<TypingFocus>{});
        for (TypingFocus sample : std::as_const(*copy.focusSamples)) {
            if (!window.contains(sample.seconds))
                continue;
            sample.seconds += window.start;
            samples.append(sample);
        }
        merged.focusSamples = std::move(samples);
    }
}

} // namespace

TakeTimeline TakeAssembly::timeline(const QList<TakeSegment>& segments)
{
    TakeTimeline result;
    MediaTime total = MediaTime::zero();
    for (const TakeSegment& segment : segments) {
        const Window window{total.seconds(), segment.duration.seconds()};
        if (!result.pointer.isEmpty())
            result.pointer.append(PointerSample{window.start, 0, 0, false, std::nullopt, std::nullopt});
        for (RecordedClick click : segment.clicks)
            if (window.contains(click.seconds)) {
                click.seconds += window.start;
                result.clicks.append(click);
            }
        for (PointerSample sample : segment.pointer)
            if (window.contains(sample.seconds)) {
                sample.seconds += window.start;
                result.pointer.append(std::move(sample));
            }
        if (segment.input) {
            if (!result.input)
                result.input = InputRecording{};
            mergeInput(*result.input, *segment.input, window);
        }
        if (segment.cameraFile)
            result.cameras.append(CameraPlacement::Part{QFileInfo(*segment.cameraFile).fileName(), window.start, segment.cameraOffset,
                                             window.length});
        total = total + segment.duration;
    }
    if (result.input)
        result.input->assignStepEventIDs();
    result.duration = total;
    return result;
}

void TakeAssembly::joinScreen(const QList<TakeSegment>& segments, const QString& destination, FileSystem& fs,
                              std::stop_token stop)
{
    if (segments.isEmpty())
        throw EditorError(EditorError::Kind::noVideo);
    const QString temporary =
        QFileInfo(destination).path() + QStringLiteral("/.take-") + Uuid::create().toString() + QStringLiteral(".mp4");
    try {
        if (segments.size() == 1 && QFileInfo(segments.first().screen).suffix() == QLatin1String("mp4")) {
            const QString& screen = segments.first().screen;
            if (fs.cloneFile(screen, temporary) != 0) {
                fs.unlink(temporary);
                // A failed copy is almost always the write: name the file the user waits for.
                throwIfFailed(fs.copyFile(screen, temporary), "copy", destination);
            }
        } else {
            QList<media::JoinPiece> pieces;
            for (const TakeSegment& segment : segments)
                pieces.append({segment.screen, segment.duration});
            try {
                media::joinMovies(pieces, temporary, stop);
            } catch (const media::PieceWithoutVideo&) {
                throw EditorError(EditorError::Kind::noVideo);
            }
        }
        throwIfFailed(moveWithoutReplacing(fs, temporary, destination), "rename", destination);
    } catch (...) {
        fs.unlink(temporary);
        throw;
    }
}

QCoro::Task<> TakeAssembly::join(const QList<TakeSegment>& segments, const QString& destination, FileSystem& fs)
{
    FileSystem* files = &fs;
    const auto work = [segments, destination, files] { joinScreen(segments, destination, *files); };
    co_await inBackground(work);
}

} // namespace vido
